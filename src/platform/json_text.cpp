/*
 * Parses JSON text in one pass by recursive descent. document() starts value(), which picks a
 * parser from the first character; objects and arrays call value() again with a growing nesting
 * count. The parsers share the cursor p_: each begins on the first character of its item and
 * leaves p_ just past the last one, and callers skip the white space between items. A failure
 * throws at once, and its line and column are worked out from where p_ stands, so the cursor must
 * be on the offending character before fail() is called.
 */
#include "platform/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <string>

#include "platform/float_chars.h"

namespace sb {

using nlohmann::json;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool validUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        uint32_t cp = 0, least = 0;
        // The lead byte gives the number of continuation bytes, its own payload bits, and the
        // smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        if ((c & 0xE0) == 0xC0) more = 1, cp = c & 0x1F, least = 0x80;
        else if ((c & 0xF0) == 0xE0) more = 2, cp = c & 0x0F, least = 0x800;
        else if ((c & 0xF8) == 0xF0) more = 3, cp = c & 0x07, least = 0x10000;
        else return false;
        // The sequence needs more + 1 bytes. With E2 82 at the very end, two bytes remain and more
        // is 2, so it is refused before p[2] is read.
        if (end - p <= more) return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = cp << 6 | (p[i] & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        p += more + 1;
    }
    return true;
}

// Expects a code point up to 0x10FFFF that is no surrogate, which string() ensures. U+20AC takes
// the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& s, uint32_t cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | cp >> 6);
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | cp >> 12);
        s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | cp >> 18);
        s += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
        s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Holds only pointers into the caller's text, which must stay alive while document() runs. The
// resulting value owns copies of its strings.
class Reader {
public:
    Reader(std::string_view text, int maxNesting)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), maxNesting_(maxNesting) {}

    json document() {
        if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;
        skipSpace();
        json v = value(0);
        skipSpace();
        if (p_ != end_) fail("more after the end of the value");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        int line = 1;
        const char* lineStart = begin_;
        for (const char* q = begin_; q < p_ && q < end_; ++q)
            if (*q == '\n') ++line, lineStart = q + 1;
        throw JsonTextError("line " + std::to_string(line) + ", column " + std::to_string(p_ - lineStart + 1) + ": " +
                            what);
    }

    bool at(char c) const { return p_ < end_ && *p_ == c; }

    void skipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // nesting is the number of containers around this value. With a limit of 1, [1] enters at
    // level 1 and passes, while the inner array of [[1]] enters at level 2 and is refused.
    json value(int nesting) {
        if (p_ == end_) fail("unexpected end of the text");
        switch (*p_) {
            case '{': return object(nesting + 1);
            case '[': return array(nesting + 1);
            case '"': return string();
            case 't': word("true"); return true;
            case 'f': word("false"); return false;
            case 'n': word("null"); return nullptr;
            default: return number();
        }
    }

    void word(std::string_view w) {
        // The length is compared first so the view never reaches past the end. Letters after the
        // word are left to the caller: "truex" passes here and then fails on 'x'.
        if (end_ - p_ < static_cast<std::ptrdiff_t>(w.size()) || std::string_view(p_, w.size()) != w)
            fail("unexpected character");
        p_ += w.size();
    }

    // Called before a container reads its contents, so the recursion stops at the limit however
    // long the text is.
    void enter(int nesting) const {
        if (nesting > maxNesting_) fail("nested deeper than " + std::to_string(maxNesting_) + " levels");
    }

    json object(int nesting) {
        enter(nesting);
        ++p_;
        json out = json::object();
        // Refers to the map inside out, so members are added without going through the json
        // wrapper each time.
        auto& members = out.get_ref<json::object_t&>();
        skipSpace();
        if (at('}')) {
            ++p_;
            return out;
        }
        for (;;) {
            skipSpace();
            if (!at('"')) fail("expected a key in quotes");
            std::string key = string();
            skipSpace();
            if (!at(':')) fail("expected ':' after the key");
            ++p_;
            skipSpace();
            json v = value(nesting);
            // Assigning through operator[] lets a repeated key overwrite the earlier value.
            members[std::move(key)] = std::move(v);
            skipSpace();
            if (at(',')) {
                ++p_;
                // The next round insists on a key, so a comma directly before '}' is an error.
                continue;
            }
            if (at('}')) {
                ++p_;
                return out;
            }
            fail("expected ',' or '}'");
        }
    }

    json array(int nesting) {
        enter(nesting);
        ++p_;
        json out = json::array();
        auto& items = out.get_ref<json::array_t&>();
        skipSpace();
        if (at(']')) {
            ++p_;
            return out;
        }
        for (;;) {
            skipSpace();
            // After a comma this must find a value. In "[1,]" it meets ']', which falls to
            // number() and is refused there.
            items.push_back(value(nesting));
            skipSpace();
            if (at(',')) {
                ++p_;
                continue;
            }
            if (at(']')) {
                ++p_;
                return out;
            }
            fail("expected ',' or ']'");
        }
    }

    uint32_t hex4() {
        if (end_ - p_ < 4) fail("expected four hex digits after \\u");
        uint32_t v = 0;
        auto [next, ec] = std::from_chars(p_, p_ + 4, v, 16);
        // from_chars stops quietly at the first character that is no hex digit, so the end
        // position is checked too: "00G0" stops after two digits.
        if (ec != std::errc() || next != p_ + 4) fail("expected four hex digits after \\u");
        p_ += 4;
        return v;
    }

    // At the opening quote.
    std::string string() {
        ++p_;
        const char* start = p_;
        while (p_ < end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20) ++p_;
        // The run up to the first escape, quote or control character is copied in one step. Text
        // without escapes needs nothing more, and the loop below handles the rest byte by byte.
        std::string s(start, p_);
        while (!at('"')) {
            if (p_ == end_) fail("a text without its closing quote");
            const char c = *p_++;
            // Steps back because the character was already consumed, so the error names its own
            // column.
            if (static_cast<unsigned char>(c) < 0x20) --p_, fail("a control character in a text");
            if (c != '\\') {
                s += c;
                continue;
            }
            if (p_ == end_) fail("a text without its closing quote");
            switch (*p_++) {
                case '"': s += '"'; break;
                case '\\': s += '\\'; break;
                case '/': s += '/'; break;
                case 'b': s += '\b'; break;
                case 'f': s += '\f'; break;
                case 'n': s += '\n'; break;
                case 'r': s += '\r'; break;
                case 't': s += '\t'; break;
                case 'u': {
                    uint32_t cp = hex4();
                    if (cp >= 0xDC00 && cp <= 0xDFFF) fail("a lone low surrogate");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') fail("a high surrogate without its low half");
                        p_ += 2;
                        uint32_t low = hex4();
                        if (low < 0xDC00 || low > 0xDFFF) fail("a high surrogate without its low half");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(s, cp);
                    break;
                }
                default: --p_, fail("an unknown escape");
            }
        }
        ++p_;
        // Checked once over the finished text, after the closing quote, so this error points
        // behind the text and not at the bad byte.
        if (!validUtf8(s)) fail("a text that is not UTF-8");
        return s;
    }

    json number() {
        const char* start = p_;
        const bool negative = at('-');
        if (negative) ++p_;
        if (p_ == end_ || !isDigit(*p_)) fail("unexpected character");
        // A leading zero ends the whole part. In "012" the number is 0, and the caller then fails
        // on the '1'.
        if (*p_ == '0') ++p_;
        else
            while (p_ < end_ && isDigit(*p_)) ++p_;
        bool whole = true;
        if (at('.')) {
            whole = false;
            ++p_;
            if (p_ == end_ || !isDigit(*p_)) fail("expected digits after the decimal point");
            while (p_ < end_ && isDigit(*p_)) ++p_;
        }
        if (at('e') || at('E')) {
            whole = false;
            ++p_;
            if (at('+') || at('-')) ++p_;
            if (p_ == end_ || !isDigit(*p_)) fail("expected digits in the exponent");
            while (p_ < end_ && isDigit(*p_)) ++p_;
        }
        if (whole) {
            // Whole numbers without a sign are stored as unsigned and negative ones as signed. One
            // that does not fit, such as 18446744073709551616, falls through to the double below.
            if (!negative) {
                uint64_t u = 0;
                if (std::from_chars(start, p_, u).ec == std::errc()) return u;
            } else {
                int64_t i = 0;
                if (std::from_chars(start, p_, i).ec == std::errc()) return i;
            }
        }
        // A fraction, or too large for an integer: a double, as the library reads it.
        double d = 0;
        auto [next, ec] = doubleFromChars(start, p_, d);
        if (ec == std::errc::result_out_of_range) {
            // Too small reads as zero; too large is refused.
            const std::string digits(start, p_);
            // The range error does not tell too large from too small, and d was not set. strtod
            // does tell: 1e-400 comes back as 0, while 1e400 becomes infinity and is refused
            // below.
            d = std::strtod(digits.c_str(), nullptr);
        } else if (ec != std::errc() || next != p_) {
            fail("unexpected character");
        }
        if (!std::isfinite(d)) fail("a number out of range");
        return d;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    int maxNesting_;
};

}  // namespace

// Each call has its own Reader, so calls share no state. A maxNesting of 0 still accepts a single
// number, text or word, but no object or array.
json parseJsonText(std::string_view text, int maxNesting) { return Reader(text, maxNesting).document(); }

}  // namespace sb
