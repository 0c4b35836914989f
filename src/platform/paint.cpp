/*
 * Turns shapes given as signed-distance functions into smooth-edged RGBA pixels. The shape makers
 * return closures holding their own copies of the parameters, so a shape outlives the call that
 * made it. A Painter starts fully transparent, each fill blends a colour over what is already
 * there, and picture() converts the float pixels to bytes at the end. The widget pictures are
 * layered this way, back to front.
 */
#include "platform/paint.h"

#include <algorithm>
#include <cmath>

namespace sb::paint {

Rgba shade(Rgba c, float k) { return {std::min(1.f, c.r * k), std::min(1.f, c.g * k), std::min(1.f, c.b * k), c.a}; }
Rgba mix(Rgba a, Rgba b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t}; }

// 32-bit FNV-1a, relying on unsigned wrap-around. Reading bytes as unsigned char keeps the hash of
// non-ASCII names the same whether or not plain char is signed.
uint32_t hashOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

Rgba hashColour(const std::string& s) {
    uint32_t h = hashOf(s);
    // Hue runs from 0 up to 6, and x is the channel that rises or falls within each unit. A
    // remainder of 90 gives hue 1.5 and x 0.5, so rgb(0.5, 1, 0).
    float hue = (h % 360) / 60.f;
    float x = 1 - std::fabs(std::fmod(hue, 2.f) - 1);
    Rgba c = hue < 1 ? rgb(1, x, 0) : hue < 2 ? rgb(x, 1, 0) : hue < 3 ? rgb(0, 1, x)
           : hue < 4 ? rgb(0, x, 1) : hue < 5 ? rgb(x, 0, 1) : rgb(1, 0, x);
    return mix(c, rgb(0.6f, 0.6f, 0.6f), 0.35f);
}

float dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float len(P a) { return std::sqrt(dot(a, a)); }

Sdf circle(P c, float r) { return [=](P p) { return len(p - c) - r; }; }
// Measures where the ellipse is a unit circle, then scales by the smaller radius, so the value
// never changes faster than the point moves. It can fall short of the true distance: with radii
// 0.4 and 0.2, the point (0.6, 0) gives 0.1, not 0.2. Both radii must be non-zero.
Sdf ellipse(P c, float rx, float ry) {
    return [=](P p) {
        P q{(p.x - c.x) / rx, (p.y - c.y) / ry};
        return (len(q) - 1) * std::min(rx, ry);
    };
}
Sdf box(P c, float hx, float hy, float round) {
    return [=](P p) {
        float qx = std::fabs(p.x - c.x) - hx + round, qy = std::fabs(p.y - c.y) - hy + round;
        float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - round;
    };
}
Sdf segment(P a, P b, float w) {
    return [=](P p) {
        P pa = p - a, ba = b - a;
        // The lower bound avoids dividing by zero when both ends coincide; the shape is then a
        // disc of diameter w.
        float h = std::clamp(dot(pa, ba) / std::max(1e-6f, dot(ba, ba)), 0.f, 1.f);
        return len(pa - P{ba.x * h, ba.y * h}) - w / 2;
    };
}
Sdf polygon(std::vector<P> v) {
    return [v = std::move(v)](P p) {
        float d = dot(p - v[0], p - v[0]);
        float s = 1;
        // Keeps the smallest squared distance to an edge and flips the sign at each edge crossed
        // by a ray towards +x, so either winding works. The half-open y test counts a corner
        // shared by two edges once. At least one point is required.
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            P e = v[j] - v[i], w = p - v[i];
            float h = std::clamp(dot(w, e) / std::max(1e-9f, dot(e, e)), 0.f, 1.f);
            P b = w - P{e.x * h, e.y * h};
            d = std::min(d, dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
Sdf ring(P c, float r, float w) { return [=](P p) { return std::fabs(len(p - c) - r) - w / 2; }; }
// Corners alternate between the two radii, the first at the top when turn (radians) is 0. Five
// points make ten corners, 36 degrees apart.
Sdf starShape(P c, float outer, float inner, int points, float turn) {
    std::vector<P> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = 3.14159265f / 2 + turn + i * 3.14159265f / points;
        float r = i % 2 ? inner : outer;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return polygon(std::move(v));
}

namespace {
// Source-over for straight alpha; a replaces src.a, as it already includes the edge coverage.
// Dividing by outA keeps a half-covered pixel over an empty one in the full source colour, and the
// early return avoids 0/0.
void blend(Rgba& dst, Rgba src, float a) {
    float outA = a + dst.a * (1 - a);
    if (outA <= 0) return;
    dst.r = (src.r * a + dst.r * dst.a * (1 - a)) / outA;
    dst.g = (src.g * a + dst.g * dst.a * (1 - a)) / outA;
    dst.b = (src.b * a + dst.b * dst.a * (1 - a)) / outA;
    dst.a = outA;
}
}  // namespace

Painter::Painter(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), Rgba{0, 0, 0, 0}) {}

void Painter::fill(const Sdf& sdf, Rgba c) { fillWith(sdf, [c](P) { return c; }); }

// A shape's distance changes at most twice as fast as the point moves (see
// Sdf), so a block of pixels whose centre lies outside the shape by more than
// twice the block's half-diagonal and a pixel is skipped whole, and one as far
// inside is covered whole.
void Painter::fillWith(const Sdf& sdf, const std::function<Rgba(P)>& colour) {
    constexpr int kBlock = 8;
    const float pix = 1.f / h_;
    // About 12.3 pixels: one, plus twice the 5.66-pixel half-diagonal of a block.
    const float margin = pix + 2 * (kBlock * 0.7072f * pix);
    auto at = [&](float x, float y) { return P{x / h_ - halfWidth(), 0.5f - y / h_}; };
    for (int by = 0; by < h_; by += kBlock) {
        const int ey = std::min(h_, by + kBlock);
        for (int bx = 0; bx < w_; bx += kBlock) {
            const int ex = std::min(w_, bx + kBlock);
            const float centre = sdf(at((bx + ex) * 0.5f, (by + ey) * 0.5f));
            if (centre > margin) continue;
            const bool inside = centre < -margin;
            for (int y = by; y < ey; ++y) {
                for (int x = bx; x < ex; ++x) {
                    P p = at(x + 0.5f, y + 0.5f);
                    float cover = 1;
                    if (!inside) {
                        float d = sdf(p);
                        if (d > pix) continue;
                        // Coverage falls from 1 at half a pixel inside the edge to 0 at half a
                        // pixel outside; on the edge it is 0.5.
                        cover = std::clamp(0.5f - d / pix, 0.f, 1.f);
                    }
                    Rgba c = colour(p);
                    blend(px_[static_cast<std::size_t>(y * w_ + x)], c, c.a * cover);
                }
            }
        }
    }
}

void Painter::outlined(const Sdf& sdf, Rgba c, float line) {
    fill([&](P p) { return sdf(p) - line; }, shade(c, 0.45f));
    fill(sdf, c);
}

Picture Painter::picture() const {
    Picture out{w_, h_, std::vector<uint8_t>(static_cast<std::size_t>(w_ * h_ * 4))};
    for (std::size_t i = 0; i < px_.size(); ++i) {
        const Rgba& c = px_[i];
        out.rgba[i * 4 + 0] = static_cast<uint8_t>(std::clamp(c.r, 0.f, 1.f) * 255 + 0.5f);
        out.rgba[i * 4 + 1] = static_cast<uint8_t>(std::clamp(c.g, 0.f, 1.f) * 255 + 0.5f);
        out.rgba[i * 4 + 2] = static_cast<uint8_t>(std::clamp(c.b, 0.f, 1.f) * 255 + 0.5f);
        out.rgba[i * 4 + 3] = static_cast<uint8_t>(std::clamp(c.a, 0.f, 1.f) * 255 + 0.5f);
    }
    return out;
}

}  // namespace sb::paint

namespace sb {

using namespace paint;

Picture paintUiShape(const std::string& name) {
    const Rgba white = rgb(1, 1, 1);
    if (name == "roundrect") {
        Painter pt(128, 64);
        pt.fill(box({0, 0}, pt.halfWidth() - 0.01f, 0.49f, 0.16f), rgb(0.55f, 0.55f, 0.55f));
        // The face sits slightly high, leaving a grey rim of 0.07 below and 0.03 above.
        pt.fill(box({0, 0.02f}, pt.halfWidth() - 0.04f, 0.44f, 0.14f), white);
        pt.fill(box({0, 0.22f}, pt.halfWidth() - 0.1f, 0.12f, 0.1f), rgb(1, 1, 1, 0.5f));
        return pt.picture();
    }
    Painter pt(128, 128);
    if (name == "disc") {
        pt.fill(circle({0, 0}, 0.49f), white);
        return pt.picture();
    }
    if (name == "close") {
        pt.fill(circle({0, 0}, 0.48f), rgb(0.9f, 0.9f, 0.9f));
        pt.fill(circle({0, 0}, 0.42f), rgb(0.2f, 0.2f, 0.22f));
        pt.fill(segment({-0.18f, -0.18f}, {0.18f, 0.18f}, 0.09f), white);
        pt.fill(segment({-0.18f, 0.18f}, {0.18f, -0.18f}, 0.09f), white);
        return pt.picture();
    }
    // Touch buttons: a ring with an arrow.
    pt.fill(circle({0, 0}, 0.48f), rgb(1, 1, 1, 0.35f));
    pt.fill(ring({0, 0}, 0.45f, 0.05f), rgb(1, 1, 1, 0.9f));
    // The right-pointing arrow is the default, so an unrecognised name also gets this button.
    std::vector<P> arrow = {{-0.17f, 0.22f}, {0.2f, 0}, {-0.17f, -0.22f}};
    if (name == "control_left") arrow = {{0.17f, 0.22f}, {-0.2f, 0}, {0.17f, -0.22f}};
    if (name == "control_jump") arrow = {{-0.22f, -0.15f}, {0, 0.22f}, {0.22f, -0.15f}};
    Sdf shape = polygon(arrow);
    pt.fill([&](P p) { return shape(p) - 0.03f; }, rgb(0.15f, 0.15f, 0.2f, 0.6f));
    pt.fill(shape, white);
    return pt.picture();
}

}  // namespace sb
