#pragma once
// Shared by the prefab builder, the map builder and the checker: reading data
// files, typed optional entries, and setting component fields from data.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/component.h"
#include "platform/object.h"

namespace sb {

// How deep lists and objects of a data file may nest.
inline constexpr int kMaxDataNesting = 64;

// A JSON file of the data folder; throws SceneError naming the file (also
// when it nests deeper than kMaxDataNesting).
nlohmann::json readJson(const std::filesystem::path& path);

inline std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Optional entries of map files and prefabs, checked for their type; each
// throws ConfigError.
// Keys are views: a lookup measures the key once, not at every comparison.
std::string textOf(const nlohmann::json& o, std::string_view key, const std::string& fallback);
bool flagOf(const nlohmann::json& o, std::string_view key, bool fallback);
double num(const nlohmann::json& o, std::string_view key, double fallback = 0);

// Resolves {"ref": "a/b"} (or a plain path) inside one prefab tree.
struct TreeResolver : RefResolver {
    GameObject* root = nullptr;
    GameObject* resolve(const nlohmann::json& v) override;
};

// A component of a node with the data that configures it: its entry in the
// prefab, read in place (the prefab stays cached while it is built).
struct PendingFields {
    Component* component;
    const nlohmann::json* config;
    GameObject* root;
    const std::string* file;  // for messages, with the component's object
};

// Sets "enabled" or a described field; throws ConfigError "Type.field: why".
void setField(Component& c, const std::string& field, const nlohmann::json& value, RefResolver* r);
// Sets the fields of components made by a prefab build; throws SceneError.
void applyPending(std::vector<PendingFields>& pending);
// Throws SceneError "where: Type.field: why" when an operation reference of
// `c` names an operation its target lacks.
void checkOperations(const Component& c, const std::string& where);

}  // namespace sb
