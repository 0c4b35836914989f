/*
 * Plain value types for positions and colours, with the arithmetic the rest of the engine builds
 * on. Everything is passed and returned by value, and angles are in degrees, counter-clockwise.
 */
#pragma once
// Small value types shared by the engine and the game.
#include <cmath>

namespace sb {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

// Moves `from` toward `to` by at most `maxStep`.
inline Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep) {
    Vec2 d = to - from;
    float len = d.length();
    // Returns `to` itself, so a caller can test for arrival with ==. Otherwise the step is scaled:
    // from (0, 0) to (3, 4) with maxStep 2 the factor is 2 / 5 and the result (1.2, 1.6).
    if (len <= maxStep || len == 0.f) return to;
    return from + d * (maxStep / len);
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

constexpr float kDegToRad = 3.14159265358979f / 180.f;

// Rotates v by `degrees` counter-clockwise.
inline Vec2 rotate(Vec2 v, float degrees) {
    // Turning (1, 0) by 90 gives (0, 1), up to rounding.
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace sb
