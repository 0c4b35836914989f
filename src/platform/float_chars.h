#pragma once
// Float text conversion as std::to_chars and std::from_chars do it. The web
// build's standard library has them for integers only; there the shortest
// text that reads back the same value is found with printf and strtod.
#include <charconv>
#include <system_error>
#if defined(__EMSCRIPTEN__)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#endif

namespace sb {

#if !defined(__EMSCRIPTEN__)
inline std::to_chars_result floatToChars(char* first, char* last, float v) { return std::to_chars(first, last, v); }
inline std::from_chars_result doubleFromChars(const char* first, const char* last, double& v) {
    return std::from_chars(first, last, v);
}
#else
inline std::to_chars_result floatToChars(char* first, char* last, float v) {
    char buf[32];
    int n = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buf[i];
    return {first + n, std::errc()};
}
inline std::from_chars_result doubleFromChars(const char* first, const char* last, double& v) {
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* next = first + (end - text.c_str());
    if (errno == ERANGE) return {next, std::errc::result_out_of_range};
    v = d;
    return {next, std::errc()};
}
#endif

}  // namespace sb
