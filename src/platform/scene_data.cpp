/*
 * Reads scene and prefab JSON within limits, fetches typed values from it and writes configured
 * fields into components. A file passes the size check, then the nesting check, then the parser.
 * Errors gain detail on the way up: a ConfigError tells what is wrong with a value, setField()
 * adds the component and field, and applyPending() adds the file and object and rethrows it as a
 * SceneError.
 */
#include "platform/scene_data.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/fields.h"
#include "platform/json_text.h"
#include "platform/scene_loader.h"

namespace sb {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Lists and objects nested deeper than any scene or prefab needs are refused
// before parsing, so nothing that walks a value afterwards (copies, messages,
// group layers, child objects) can recurse without bound.
void checkNesting(const std::string& text, const fs::path& path) {
    // Only brackets outside strings count, so the scan follows quotes as well as depth.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string and expose
            // brackets in the text after it.
            if (ch == '\\') ++i;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > kMaxDataNesting)
                throw SceneError(path.string() + ": lists and objects nest deeper than " + std::to_string(kMaxDataNesting) +
                                 " levels (line " + std::to_string(std::count(text.begin(), text.begin() + i, '\n') + 1) + ")");
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
}
}  // namespace

json readJson(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) throw SceneError(path.string() + ": cannot be read (" + ec.message() + ")");
    // Checked before the buffer of that size is allocated.
    if (size > kMaxFileBytes) throw SceneError(path.string() + ": file is too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SceneError(path.string() + ": cannot be opened");
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // The read may deliver fewer bytes than the size reported earlier; without this the rest of
    // the buffer would reach the parser as zero bytes.
    text.resize(static_cast<std::size_t>(in.gcount()));
    checkNesting(text, path);
    try {
        return parseJsonText(text);
    } catch (const JsonTextError& e) {
        throw SceneError(path.string() + ": not valid JSON: " + e.what());
    }
}

// The fallback is for a missing key only. A key present with another type, null included, is an
// error.
std::string textOf(const json& o, std::string_view key, const std::string& fallback) {
    auto v = o.find(key);
    if (v == o.end()) return fallback;
    if (!v->is_string()) throw ConfigError(std::string(key) + " must be text");
    return v->get<std::string>();
}

bool flagOf(const json& o, std::string_view key, bool fallback) {
    auto v = o.find(key);
    if (v == o.end()) return fallback;
    if (!v->is_boolean()) throw ConfigError(std::string(key) + " must be true or false");
    return v->get<bool>();
}

double num(const json& o, std::string_view key, double fallback) {
    auto found = o.find(key);
    if (found == o.end()) return fallback;
    const json& v = *found;
    if (!v.is_number()) throw ConfigError(std::string(key) + " must be a number");
    double d = v.get<double>();
    // Both limits are inclusive: 1e8 passes and 1.1e8 does not. Whatever passes also fits a 32-bit
    // int.
    if (!std::isfinite(d) || std::fabs(d) > 1e8) throw ConfigError(std::string(key) + " is out of range");
    return d;
}

// Takes either {"ref": "path"} or a bare string. An empty path or "." means the root itself; other
// kinds of value, or a missing root, give nullptr.
GameObject* TreeResolver::resolve(const json& v) {
    std::string path;
    if (v.is_object() && v.contains("ref") && v["ref"].is_string()) path = v["ref"].get<std::string>();
    else if (v.is_string()) path = v.get<std::string>();
    else return nullptr;
    if (path.empty() || path == ".") return root;
    return root ? root->find(path) : nullptr;
}

void setField(Component& c, const std::string& field, const json& value, RefResolver* r) {
    // Handled before the field table because it goes through setEnabled() rather than a field
    // description.
    if (field == "enabled") {
        c.setEnabled(parseBool(value));
        return;
    }
    const FieldDesc* f = c.type().field(field);
    if (!f) throw ConfigError(c.typeName() + " has no field " + inQuotes(field));
    try {
        f->set(c, value, r);
    } catch (const ConfigError& e) {
        // Puts the place in front of the reason, in the form "Camera.halfHeight: ...".
        throw ConfigError(c.typeName() + "." + field + ": " + e.what());
    }
}

// Reports only the first problem, since the throw ends the load there.
void checkOperations(const Component& c, const std::string& where) {
    auto problems = c.type().operationProblems(c);
    if (!problems.empty()) throw SceneError(where + ": " + problems.front());
}

// Each entry's component, config and file name are reached through pointers, so they must still
// exist when this runs.
void applyPending(std::vector<PendingFields>& pending) {
    for (auto& p : pending) {
        TreeResolver r;
        // References are looked up from the entry's own root, so the same path in two entries can
        // lead to different objects.
        r.root = p.root;
        for (auto& [k, v] : p.config->items()) {
            if (k == "type" || k == "shapeFromMap") continue;  // what to make, not fields
            try {
                setField(*p.component, k, v, &r);
            } catch (const ConfigError& e) {
                throw SceneError(*p.file + ": object " + inQuotes(p.component->gameObject().name) + ": " + e.what());
            }
        }
    }
    // Operation targets are other components: check once every field is set.
    for (auto& p : pending)
        checkOperations(*p.component, *p.file + ": object " + inQuotes(p.component->gameObject().name));
}

}  // namespace sb
