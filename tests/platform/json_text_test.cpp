// The data files' JSON reader reads what the JSON library's parser reads,
// with the same values and number kinds, and refuses what it refuses.
#include <gtest/gtest.h>

#include <string>

#include "platform/json_text.h"

using namespace sb;
using nlohmann::json;

namespace {

// Same value and, all the way down, the same kinds of number.
void expectSame(const json& a, const json& b, const std::string& text) {
    // The library's == treats 1 and 1.0 as equal, so the kind is compared first. An ASSERT here
    // leaves only this call of the helper, and the calling test goes on to its next text.
    ASSERT_EQ(a.type(), b.type()) << text;
    if (a.is_object()) {
        ASSERT_EQ(a.size(), b.size()) << text;
        for (auto& [k, v] : a.items()) {
            // Checked before b.at(k), which would throw on a missing key and hide which text
            // failed. With equal sizes, finding each key of a in b means b has no extra ones.
            ASSERT_TRUE(b.contains(k)) << text;
            expectSame(v, b.at(k), text);
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << text;
        for (std::size_t i = 0; i < a.size(); ++i) expectSame(a[i], b[i], text);
    } else {
        EXPECT_EQ(a, b) << text;
    }
}

}  // namespace

TEST(JsonText, ReadsWhatTheLibraryReads) {
    // The long integers sit on the edges of the 64-bit kinds: 18446744073709551615 still fits
    // unsigned and one more becomes a float, as does one below -9223372036854775808. A repeated
    // key keeps its last value, so "a" ends as 2.
    for (std::string text : {
             "0", "-0", "7", "-7", "18446744073709551615", "18446744073709551616", "-9223372036854775808",
             "-9223372036854775809", "1.5", "-0.25", "1e3", "1E-3", "2.5e+2", "1e-400", "123456789.123456789",
             "true", "false", "null", "\"\"", "\"plain\"", R"("a\"b\\c\/d\b\f\n\r\t")", R"("\u00e9\u4e2d\ud83d\ude00")",
             "\"\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\"", "[]", "{}", " [ 1 , [ 2 , [ ] ] , { } ] ",
             R"({"a": 1, "b": [true, null, {"c": "d"}], "a": 2})", "\xEF\xBB\xBF{\"bom\": 1}",
             "{\"type\": \"map\",\n \"layers\": [{\"data\": [0, 1, 2147483648], \"x\": 64.0}]}\r\n"}) {
        expectSame(parseJsonText(text), json::parse(text), text);
    }
}

TEST(JsonText, RefusesWhatTheLibraryRefusesAndSaysWhere) {
    for (std::string text : {"", " ", "{", "[1,]", "[1 2]", "{\"a\" 1}", "{\"a\": 1,}", "{1: 2}", "01", "1.", ".5",
                             "-", "1e", "+1", "tru", "nul", "\"open", "\"tab\there\"", R"("\x")", R"("\u12")",
                             R"("\udc00")", R"("\ud800")", R"("\ud800\u0041")", "\"\xff\"", "\"\xc0\xaf\"",
                             "\"\xed\xa0\x80\"", "1e400", "[1] 2", "NaN", "// no comments\n1"}) {
        // Asks the library first, so a text that it accepts cannot stay in this list unnoticed.
        EXPECT_ANY_THROW([[maybe_unused]] auto parsed = json::parse(text)) << text;
        EXPECT_THROW(parseJsonText(text), JsonTextError) << text;
    }
    try {
        parseJsonText("{\"a\": [1,\n  2,,]}");
        FAIL();
    } catch (const JsonTextError& e) {
        // Columns count from 1 and start again after the newline: two spaces, the 2 in column 3,
        // its comma in 4, the stray comma in 5.
        EXPECT_STREQ(e.what(), "line 2, column 5: unexpected character");
    }
}

TEST(JsonText, NestingPastTheLimitIsRefusedNotFollowed) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_NO_THROW(parseJsonText(nested(kMaxJsonNesting)));
    try {
        parseJsonText(nested(1'000'000));
        FAIL();
    } catch (const JsonTextError& e) {
        // The 256 is spelled out here while the other checks use kMaxJsonNesting, so a new limit
        // needs this text changed too.
        EXPECT_NE(std::string(e.what()).find("nested deeper than 256 levels"), std::string::npos);
    }
    std::string objects;
    // The <= opens one object more than the limit, and the closing braces match, so depth is the
    // only thing wrong with the text.
    for (int i = 0; i <= kMaxJsonNesting; ++i) objects += "{\"a\":";
    EXPECT_THROW(parseJsonText(objects + "1" + std::string(kMaxJsonNesting + 1, '}')), JsonTextError);
}
