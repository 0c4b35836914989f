#include "platform/fields.h"

#include <cmath>
#include <limits>

namespace sb {

namespace {
std::string describe(const nlohmann::json& j) {
    std::string s = j.dump();
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}
[[noreturn]] void wrong(const char* want, const nlohmann::json& j) {
    throw ConfigError(std::string("expected ") + want + ", got " + describe(j));
}
}  // namespace

const std::vector<std::string>& layerNames() {
    // Index = layer number; empty names are unused layers.
    static const std::vector<std::string> names = {"Default", "TransparentFX", "IgnoreRaycast", "", "Water", "UI",
                                                   "", "", "ground", "player", "zombie", "pickup", "hazard", "trigger"};
    return names;
}

int layerByName(const std::string& name) {
    auto& n = layerNames();
    for (std::size_t i = 0; i < n.size(); ++i)
        if (!n[i].empty() && n[i] == name) return static_cast<int>(i);
    return -1;
}

bool parseBool(const nlohmann::json& j) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) return j.get<int64_t>() == 1;
    wrong("true or false", j);
}

int32_t parseInt(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                   : (j.get<int64_t>() > std::numeric_limits<int32_t>::max() ||
                                      j.get<int64_t>() < std::numeric_limits<int32_t>::min()))
            wrong("a 32-bit whole number", j);
        return static_cast<int32_t>(j.get<int64_t>());
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= 2147483647.0) return static_cast<int32_t>(d);
    }
    wrong("a whole number", j);
}

float parseFloat(const nlohmann::json& j) {
    if (!j.is_number()) wrong("a number", j);
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e9) wrong("a number of sensible size", j);
    return static_cast<float>(d);
}

std::string parseString(const nlohmann::json& j) {
    if (!j.is_string()) wrong("text", j);
    return j.get<std::string>();
}

Vec2 parseVec2(const nlohmann::json& j) {
    if (j.is_array() && j.size() == 2) return {parseFloat(j[0]), parseFloat(j[1])};
    if (j.is_object() && j.contains("x") && j.contains("y")) return {parseFloat(j["x"]), parseFloat(j["y"])};
    wrong("a point [x, y]", j);
}

Color parseColor(const nlohmann::json& j) {
    if (j.is_string()) {
        // "#rrggbb" or the map editor's "#aarrggbb".
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if ((s.size() == 6 || s.size() == 8) && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
            auto byte = [&](std::size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.f; };
            if (s.size() == 6) return {byte(0), byte(2), byte(4), 1};
            return {byte(2), byte(4), byte(6), byte(0)};
        }
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4))
        return {parseFloat(j[0]), parseFloat(j[1]), parseFloat(j[2]), j.size() == 4 ? parseFloat(j[3]) : 1.f};
    wrong("a colour \"#rrggbb\"", j);
}

int parseLayer(const nlohmann::json& j) {
    if (j.is_string()) {
        int l = layerByName(j.get<std::string>());
        if (l < 0) throw ConfigError("unknown layer " + describe(j));
        return l;
    }
    int l = parseInt(j);
    if (l < 0 || l > 15) throw ConfigError("layer must be 0..15, got " + describe(j));
    return l;
}

LayerMask parseLayerMask(const nlohmann::json& j) {
    if (j.is_number()) return {static_cast<uint32_t>(parseInt(j))};
    LayerMask m;
    auto addName = [&](const std::string& n) {
        int l = layerByName(n);
        if (l < 0) throw ConfigError("unknown layer \"" + n + "\"");
        m.bits |= 1u << l;
    };
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        std::size_t start = 0;
        while (start <= s.size()) {
            auto bar = s.find('|', start);
            std::string part = s.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            if (!part.empty()) addName(part);
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        return m;
    }
    if (j.is_array()) {
        for (auto& e : j) m.bits |= 1u << parseLayer(e);
        return m;
    }
    wrong("layer names \"ground|zombie\"", j);
}

GameObject* parseObject(const nlohmann::json& j, RefResolver* r) {
    if (j.is_null() || (j.is_number_integer() && j.get<int64_t>() == 0) || (j.is_string() && j.get<std::string>().empty()))
        return nullptr;
    if (!r) throw ConfigError("object references cannot be set here");
    GameObject* o = r->resolve(j);
    if (!o) throw ConfigError("reference " + describe(j) + " does not name an object");
    return o;
}

std::string missingComponentMessage(const GameObject& o, const std::string& type) {
    return "object \"" + o.name + "\" has no " + type;
}

}  // namespace sb
