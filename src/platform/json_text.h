#pragma once
// JSON text into a value, for the data files (maps, prefabs, the build list).
// Several times faster than the JSON library's own parser on large maps,
// which is most of a big scene's load, and bounded in nesting so hostile
// input cannot exhaust the stack. Accepts exactly the JSON standard (UTF-8,
// an optional byte-order mark); the values are those the library's parser
// gives: whole numbers as unsigned or signed integers, the rest as doubles,
// a repeated key keeping its last value.
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sb {

// "line 3, column 14: expected ',' or '}'"
struct JsonTextError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr int kMaxJsonNesting = 256;

// Throws JsonTextError.
nlohmann::json parseJsonText(std::string_view text, int maxNesting = kMaxJsonNesting);

}  // namespace sb
