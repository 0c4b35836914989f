/*
 * Converts JSON values from game data into typed values and writes typed values back as JSON. Each
 * parser tests the JSON type itself before reading, and a value that fits no accepted form ends in
 * a ConfigError. Layer names are looked up in the table behind gameNames(), so the game has to set
 * that table before a layer name is parsed or written. The writers produce the same notations the
 * parsers take.
 */
#include "platform/fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/float_chars.h"
#include "platform/game_names.h"

namespace sb {

namespace {
std::string describe(const nlohmann::json& j) {
    std::string s = j.dump();
    // 37 characters plus the three dots make 40, so a large object quoted in an error stays one
    // short line.
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}
[[noreturn]] void wrong(const char* want, const nlohmann::json& j) {
    throw ConfigError(std::string("expected ") + want + ", got " + describe(j));
}
}  // namespace

const std::vector<std::string>& layerNames() { return gameNames().layers; }

// The first matching index wins. Unnamed numbers are skipped, so an empty name gives -1 and not
// the first gap in the table.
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
        // Unsigned values are compared as uint64_t, because one above the int64_t range would turn
        // negative and pass the signed test. 3000000000 is refused here, not wrapped.
        if (j.is_number_unsigned() ? j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                   : (j.get<int64_t>() > std::numeric_limits<int32_t>::max() ||
                                      j.get<int64_t>() < std::numeric_limits<int32_t>::min()))
            wrong("a 32-bit whole number", j);
        return static_cast<int32_t>(j.get<int64_t>());
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Takes 2.0 as 2 and refuses 2.5. The range test must precede the cast, since converting a
        // double that int32_t cannot hold is undefined.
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
        // The digits are checked before std::stoi sees them, because it would accept a sign or a
        // space and throws exceptions of its own.
        if ((s.size() == 6 || s.size() == 8) && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
            auto byte = [&](std::size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.f; };
            if (s.size() == 6) return {byte(0), byte(2), byte(4), 1};
            // With eight digits alpha comes first: "#80ff0000" gives red 1, green 0, blue 0 and
            // alpha 128/255, about 0.5.
            return {byte(2), byte(4), byte(6), byte(0)};
        }
    }
    // Array components are taken as given, not divided by 255.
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
    if (l < 0 || l > 31) throw ConfigError("layer must be 0..31, got " + describe(j));
    return l;
}

LayerMask parseLayerMask(const nlohmann::json& j) {
    // A number is the bit pattern itself, not a layer index: 5 means layers 0 and 2, and -1 means
    // all 32.
    if (j.is_number()) return {static_cast<uint32_t>(parseInt(j))};
    LayerMask m;
    auto addName = [&](const std::string& n) {
        int l = layerByName(n);
        if (l < 0) throw ConfigError("unknown layer \"" + n + "\"");
        // The shift stays below 32 because setGameNames refuses more than 32 layer names.
        m.bits |= 1u << l;
    };
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        std::size_t start = 0;
        // Equality is allowed so that a trailing '|' yields one last empty part, which is skipped
        // like the one in "a||b".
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
    // Null, 0 and empty text all mean no object. They are tested before the resolver, so a
    // reference can be cleared even where none is given.
    if (j.is_null() || (j.is_number_integer() && j.get<int64_t>() == 0) || (j.is_string() && j.get<std::string>().empty()))
        return nullptr;
    if (!r) throw ConfigError("object references cannot be set here");
    GameObject* o = r->resolve(j);
    if (!o) throw ConfigError("reference " + describe(j) + " does not name an object");
    return o;
}

void checkNumber(const FieldRule& r, double v) {
    if (auto why = r.problem(v); !why.empty()) throw ConfigError(why);
}

void checkText(const FieldRule& r, const std::string& v) {
    if (auto why = r.problem(v); !why.empty()) throw ConfigError(why);
}

nlohmann::json floatJson(float f) {
    char buf[32];
    // Widening 0.1f directly would print as 0.10000000149011612. Going through its shortest text
    // gives the double 0.1.
    auto end = floatToChars(buf, buf + sizeof buf, f).ptr;
    return std::strtod(std::string(buf, end).c_str(), nullptr);
}

nlohmann::json colorJson(Color c) {
    auto byte = [](float f) { return static_cast<unsigned>(std::lround(std::clamp(f, 0.f, 1.f) * 255)); };
    // Exactly '#', eight hex digits and the terminating zero. The clamp in byte() keeps each
    // component at two digits.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.a), byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

nlohmann::json layerMaskJson(LayerMask m) {
    std::string names;
    auto& n = layerNames();
    for (int i = 0; i < 32; ++i) {
        if (!m.contains(i)) continue;
        // One unnamed layer turns the whole mask into a number, as a partial name list would lose
        // bits. The signed cast keeps bit 31 within what parseInt accepts.
        if (static_cast<std::size_t>(i) >= n.size() || n[i].empty()) return static_cast<int32_t>(m.bits);
        names += (names.empty() ? "" : "|") + n[i];
    }
    return names;
}

std::string enumProblem(const std::vector<std::string>& names, const nlohmann::json& got) {
    std::string known;
    for (std::size_t i = 0; i < names.size(); ++i) known += (i ? ", " : "") + names[i] + " (" + std::to_string(i) + ")";
    return "expected one of " + known + ", got " + describe(got);
}

std::string missingComponentMessage(const GameObject& o, const std::string& type) {
    return "object \"" + o.name + "\" has no " + type;
}

}  // namespace sb
