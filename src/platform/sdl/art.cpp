/*
 * Paints the game's pictures in code. A shape is a function from a point to a signed distance, and
 * Painter turns it into smooth-edged pixels laid over what is already there. The paint functions
 * stack such shapes from back to front, so the order of their calls decides what covers what.
 * paintSprite picks a canvas size and a paint function from the sprite's family, and passes
 * buttons to paintUiShape and tiles to paintTile, which make their own canvases. Nothing is
 * random: colours and speckles that vary come from a hash, so they repeat from run to run.
 */
#include "platform/sdl/art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/sdl/poses.h"

namespace sb::sdl {

namespace {

// Channels run from 0 to 1 with straight alpha: colour is not multiplied by a. Values are clamped
// to that range for good only in Painter::picture.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
constexpr Rgba rgb(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
// Below 1, k darkens; above 1 it brightens, with each channel capped at 1, so a strong k shifts
// the hue towards white or yellow. Alpha is kept.
Rgba shade(Rgba c, float k) { return {std::min(1.f, c.r * k), std::min(1.f, c.g * k), std::min(1.f, c.b * k), c.a}; }
// t = 0 gives a and t = 1 gives b, alpha included. t is not clamped.
Rgba mix(Rgba a, Rgba b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t}; }

const Rgba kInk = rgb(0.12f, 0.1f, 0.1f);
const Rgba kWhite = rgb(1, 1, 1);

// A point or an offset in picture units, y upwards.
struct P {
    float x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
float dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float len(P a) { return std::sqrt(dot(a, a)); }

using Sdf = std::function<float(P)>;

// Signed distances: negative inside.
Sdf circle(P c, float r) { return [=](P p) { return len(p - c) - r; }; }
Sdf ellipse(P c, float rx, float ry) {
    return [=](P p) {
        P q{(p.x - c.x) / rx, (p.y - c.y) / ry};
        return (len(q) - 1) * std::min(rx, ry);
    };
}
// hx and hy are half sizes and already include the rounding: corners are cut, the box does not
// grow. Keep round no larger than the smaller half size, or the shape outgrows them.
Sdf box(P c, float hx, float hy, float round = 0) {
    return [=](P p) {
        // Measures from a core box smaller by round on each side, and the last step of the return
        // adds round back. With hx 0.15 and round 0.05, a point 0.2 to the right of the centre
        // gives qx = 0.1, and the result is 0.1 - 0.05 = 0.05.
        float qx = std::fabs(p.x - c.x) - hx + round, qy = std::fabs(p.y - c.y) - hy + round;
        float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - round;
    };
}
// A line of full width w with round ends that reach w / 2 past a and b.
Sdf segment(P a, P b, float w) {
    return [=](P p) {
        P pa = p - a, ba = b - a;
        // h is the place of the nearest point along the line, 0 at a and 1 at b; the clamp makes
        // the round ends. The lower bound on the divisor avoids 0 / 0 when a equals b, which then
        // gives a dot.
        float h = std::clamp(dot(pa, ba) / std::max(1e-6f, dot(ba, ba)), 0.f, 1.f);
        return len(pa - P{ba.x * h, ba.y * h}) - w / 2;
    };
}
// Takes the corners in either winding order and closes the last one to the first. At least one
// corner is required, since v[0] is read straight away.
Sdf polygon(std::vector<P> v) {
    return [v = std::move(v)](P p) {
        // d holds a squared distance through the loop, so one square root at the end is enough.
        float d = dot(p - v[0], p - v[0]);
        float s = 1;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            P e = v[j] - v[i], w = p - v[i];
            float h = std::clamp(dot(w, e) / std::max(1e-9f, dot(e, e)), 0.f, 1.f);
            P b = w - P{e.x * h, e.y * h};
            d = std::min(d, dot(b, b));
            // Counts the edges crossed by a ray going right from p: each crossing flips the sign,
            // so an odd count means inside. Pairing >= with < counts a corner shared by two edges
            // once; using the same comparison for both would leave streaks at corner height.
            bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
// r is the middle of the band and w its full width: r 0.25 with w 0.03 covers radii 0.235 to
// 0.265.
Sdf ring(P c, float r, float w) { return [=](P p) { return std::fabs(len(p - c) - r) - w / 2; }; }
// Alternates outer and inner corners, beginning with a tip at the top. Five points give ten
// corners, 36 degrees apart. turn is in radians, counterclockwise.
Sdf starShape(P c, float outer, float inner, int points, float turn = 0) {
    std::vector<P> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = 3.14159265f / 2 + turn + i * 3.14159265f / points;
        float r = i % 2 ? inner : outer;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return polygon(std::move(v));
}

// A picture being painted. Coordinates: y from -0.5 (bottom) to 0.5 (top),
// x centred, one unit is the picture's height.
class Painter {
public:
    // Starts fully transparent, so whatever no shape covers stays see-through. Both sizes must be
    // above 0.
    Painter(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), Rgba{0, 0, 0, 0}) {}
    // The x range depends on the shape of the canvas: 0.5 for a square, 2 for 256 by 64. Painters
    // meant for wide pictures size themselves by this instead of 0.5.
    float halfWidth() const { return 0.5f * w_ / h_; }

    void fill(const Sdf& sdf, Rgba c) { fillWith(sdf, [c](P) { return c; }); }
    // Tests each pixel of the canvas against the shape, so the cost of a call depends on the
    // canvas and not on how small the shape is. The colour function gets the same point as the
    // shape, which is how gradients are made.
    void fillWith(const Sdf& sdf, const std::function<Rgba(P)>& colour) {
        const float pix = 1.f / h_;
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                // Samples at the pixel's centre. Rows count downwards while y grows upwards, hence
                // the subtraction: the top left pixel of a 128 by 128 canvas lies at about
                // (-0.496, 0.496).
                P p{(x + 0.5f) / h_ - halfWidth(), 0.5f - (y + 0.5f) / h_};
                float d = sdf(p);
                if (d > pix) continue;
                // Fades the edge over one pixel: half a pixel inside gives full cover, the rim
                // itself 0.5, half a pixel outside 0. The skip above drops pixels whose cover
                // would be 0 anyway, before their colour is worked out.
                float cover = std::clamp(0.5f - d / pix, 0.f, 1.f);
                Rgba c = colour(p);
                blend(px_[static_cast<std::size_t>(y * w_ + x)], c, c.a * cover);
            }
        }
    }
    // A shape with a dark outline.
    void outlined(const Sdf& sdf, Rgba c, float line = 0.025f) {
        // Subtracting from a distance grows the shape, so this lays a larger dark copy and the
        // next call covers its middle. The outline lies wholly outside the shape: a circle of 0.46
        // with the default line reaches 0.485, and anything past 0.5 is cut off by the canvas.
        fill([&](P p) { return sdf(p) - line; }, shade(c, 0.45f));
        fill(sdf, c);
    }

    // Gives four bytes per pixel in the order red, green, blue, alpha, top row first. Adding 0.5
    // rounds to the nearest: a channel of 0.5 becomes 128.
    Picture picture() const {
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

private:
    // Lays src over dst with strength a. Dividing by the new alpha keeps the colour straight:
    // white at 0.5 over an empty pixel gives colour 1 with alpha 0.5, so soft edges do not pick up
    // black from the empty canvas.
    static void blend(Rgba& dst, Rgba src, float a) {
        float outA = a + dst.a * (1 - a);
        // Both layers are empty here, and the division below would be 0 / 0.
        if (outA <= 0) return;
        dst.r = (src.r * a + dst.r * dst.a * (1 - a)) / outA;
        dst.g = (src.g * a + dst.g * dst.a * (1 - a)) / outA;
        dst.b = (src.b * a + dst.b * dst.a * (1 - a)) / outA;
        // Set last, because the three colour lines still need the old alpha.
        dst.a = outA;
    }
    int w_, h_;
    std::vector<Rgba> px_;
};

// This is 32-bit FNV-1a. Unlike std::hash, it gives the same value on every platform, and reading
// unsigned bytes keeps that true for characters above 127. Changing it changes the colours of
// names without a colour word and the speckles of tiles.
uint32_t hashOf(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Picks a hue from the hash, then greys it a little so it sits with the painted colours. A
// remainder of 90 gives hue 1.5 and x = 0.5, so (0.5, 1, 0); mixed 35% towards 0.6 grey that is
// (0.535, 0.86, 0.21).
Rgba hashColour(const std::string& s) {
    uint32_t h = hashOf(s);
    float hue = (h % 360) / 60.f;
    float x = 1 - std::fabs(std::fmod(hue, 2.f) - 1);
    Rgba c = hue < 1 ? rgb(1, x, 0) : hue < 2 ? rgb(x, 1, 0) : hue < 3 ? rgb(0, 1, x)
           : hue < 4 ? rgb(0, x, 1) : hue < 5 ? rgb(x, 0, 1) : rgb(1, 0, x);
    return mix(c, rgb(0.6f, 0.6f, 0.6f), 0.35f);
}

// Colour words in a name ("redgate", "bluekey"), else a colour of its own.
Rgba nameColour(const std::string& name) {
    struct Word { const char* w; Rgba c; };
    static const Word words[] = {{"red", rgb(0.9f, 0.2f, 0.2f)},   {"blue", rgb(0.2f, 0.45f, 0.95f)},
                                 {"green", rgb(0.25f, 0.8f, 0.3f)}, {"orange", rgb(1, 0.55f, 0.1f)},
                                 {"yellow", rgb(1, 0.85f, 0.15f)}, {"purple", rgb(0.6f, 0.3f, 0.85f)}};
    // A word counts anywhere in the name, and the table's order settles a name with two: "bluered"
    // is red because red is listed first.
    for (auto& w : words)
        if (name.find(w.w) != std::string::npos) return w.c;
    return hashColour(name);
}

// Reads the digits at the end of a name: "ball3" gives 3, "ball" gives the fallback.
int trailingNumber(const std::string& s, int fallback) {
    std::size_t i = s.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
    // More than six digits also gives the fallback, so stoi cannot overflow.
    if (i == s.size() || s.size() - i > 6) return fallback;
    return std::stoi(s.substr(i));
}

// --- faces shared by balls and zombies ---

enum class Eyes { Open, Happy, Squeeze, Sleepy, Wide, Cross };

// Not every argument matters to every kind: look moves the pupil of open and wide eyes, lid
// colours the eyelid of sleepy ones, and side turns the squeezed ones.
void eye(Painter& pt, P c, float r, Eyes kind, P look, Rgba lid, int side) {
    switch (kind) {
        case Eyes::Open:
        case Eyes::Wide: {
            float er = kind == Eyes::Wide ? r * 1.25f : r;
            pt.fill(circle(c, er + 0.012f), kInk);
            pt.fill(circle(c, er), kWhite);
            // A wide eye has a larger white and a smaller pupil: for r 0.085 the pupil shrinks
            // from 0.0425 to 0.0255.
            float pr = kind == Eyes::Wide ? r * 0.3f : r * 0.5f;
            pt.fill(circle(c + look, pr), kInk);
            pt.fill(circle(c + look + P{pr * 0.35f, pr * 0.35f}, pr * 0.3f), kWhite);
            break;
        }
        case Eyes::Happy:
            pt.fill(segment(c + P{-r, -r * 0.3f}, c + P{0, r * 0.5f}, 0.03f), kInk);
            pt.fill(segment(c + P{0, r * 0.5f}, c + P{r, -r * 0.3f}, 0.03f), kInk);
            break;
        case Eyes::Squeeze: {
            // side is 1 for the left eye and -1 for the right, so the two angles both point at the
            // nose, as in > <.
            float s = static_cast<float>(side);
            pt.fill(segment(c + P{-r * s, r * 0.6f}, c + P{r * 0.8f * s, 0}, 0.03f), kInk);
            pt.fill(segment(c + P{r * 0.8f * s, 0}, c + P{-r * s, -r * 0.6f}, 0.03f), kInk);
            break;
        }
        case Eyes::Sleepy:
            pt.fill(circle(c, r + 0.012f), kInk);
            pt.fill(circle(c, r), kWhite);
            pt.fill(circle(c + P{0, -r * 0.3f}, r * 0.45f), kInk);
            // Painted after the pupil to hide the eye's upper half. It reaches from just below the
            // middle to just above the rim, so lid should be the colour of the face around it.
            pt.fill(box(c + P{0, r * 0.5f}, r + 0.02f, r * 0.55f), lid);
            pt.fill(segment(c + P{-r, 0}, c + P{r, 0}, 0.02f), kInk);
            break;
        case Eyes::Cross:
            pt.fill(segment(c + P{-r, -r}, c + P{r, r}, 0.035f), kInk);
            pt.fill(segment(c + P{-r, r}, c + P{r, -r}, 0.035f), kInk);
            break;
    }
}

// Draws half a sine wave as eight short lines. c is the middle of the line between the corners, w
// reaches to each side of it, and the lowest point is depth below c.
void smile(Painter& pt, P c, float w, float depth) {
    P prev{c.x - w, c.y};
    for (int i = 1; i <= 8; ++i) {
        float t = i / 8.f;
        float x = c.x - w + 2 * w * t;
        float y = c.y - depth * std::sin(t * 3.14159265f);
        pt.fill(segment(prev, {x, y}, 0.028f), kInk);
        prev = {x, y};
    }
}

// --- the six balls ---

void paintBall(Painter& pt, int which, const std::string& pose) {
    static const Rgba colours[kBallCount] = {rgb(1, 0.6f, 0.15f), rgb(0.25f, 0.6f, 1), rgb(0.35f, 0.8f, 0.3f),
                                             rgb(0.65f, 0.4f, 0.9f), rgb(0.95f, 0.3f, 0.35f), rgb(1, 0.85f, 0.2f)};
    // Balls are numbered from 1 but the table from 0. The clamp keeps any number inside the table,
    // so 0 paints ball 1.
    int i = std::clamp(which, 1, kBallCount) - 1;
    Rgba base = colours[i];
    const float R = 0.47f;
    pt.fill(circle({0, 0}, R + 0.02f), shade(base, 0.45f));
    // Lights the ball from the upper left. Brightness is 1.15 at the bright spot and falls with
    // distance; at the lower right rim, about 0.70 away, it would be 0.52 and is held at 0.6.
    pt.fillWith(circle({0, 0}, R), [&](P p) {
        float light = std::clamp(1.15f - len(p - P{-0.15f, 0.18f}) * 0.9f, 0.6f, 1.2f);
        return shade(base, light);
    });
    // What sets each ball apart.
    switch (i) {
        // Cases use the index from 0, so this is ball 2, and ball 1 has no mark. The larger of two
        // distances is the overlap of two shapes: here a band from y -0.33 to -0.23 is cut to the
        // ball's outline.
        case 1: pt.fill([&](P p) { return std::max(circle({0, 0}, R)(p), std::fabs(p.y + 0.28f) - 0.05f); }, kWhite); break;
        case 2:
            pt.fill(ellipse({0.05f, 0.4f}, 0.12f, 0.05f), rgb(0.2f, 0.55f, 0.15f));
            pt.fill(segment({0, 0.36f}, {0.0f, 0.46f}, 0.03f), rgb(0.4f, 0.25f, 0.1f));
            break;
        case 3:
            pt.outlined(polygon({{-0.36f, 0.22f}, {-0.3f, 0.47f}, {-0.14f, 0.38f}}), shade(base, 0.8f), 0.015f);
            pt.outlined(polygon({{0.36f, 0.22f}, {0.3f, 0.47f}, {0.14f, 0.38f}}), shade(base, 0.8f), 0.015f);
            break;
        case 4:
            for (P s : {P{-0.28f, -0.2f}, P{0.25f, -0.25f}, P{-0.05f, -0.33f}, P{0.32f, 0.05f}})
                pt.fill(circle(s, 0.04f), shade(base, 0.7f));
            break;
        case 5:
            // A crown with three peaks; its outline is painted over the ball's upper part.
            pt.outlined(polygon({{-0.2f, 0.3f}, {-0.2f, 0.44f}, {-0.1f, 0.36f}, {0, 0.46f}, {0.1f, 0.36f},
                                 {0.2f, 0.44f}, {0.2f, 0.3f}}),
                        rgb(1, 0.95f, 0.5f), 0.015f);
            break;
        default: break;
    }

    P le{-0.15f, 0.08f}, re{0.15f, 0.08f};
    P look{0.02f, 0};
    Eyes eyes = Eyes::Open;
    // A pose without a branch here or below keeps the open eyes and the smile, so a new pose name
    // shows the resting face until it gets its own.
    if (pose == "bounce") eyes = Eyes::Happy;
    else if (pose == "hurt") eyes = Eyes::Squeeze;
    else if (pose == "recover") eyes = Eyes::Sleepy;
    else if (pose == "float") { eyes = Eyes::Wide; look = {0, 0.03f}; }
    else if (pose == "fall") eyes = Eyes::Wide;
    else if (pose == "dead") eyes = Eyes::Cross;
    eye(pt, le, 0.085f, eyes, look, base, 1);
    eye(pt, re, 0.085f, eyes, look, base, -1);

    Rgba mouth = rgb(0.55f, 0.1f, 0.12f);
    if (pose == "bounce") {
        // Keeps the part of a circle below y = -0.1, which makes an open mouth with a flat top.
        // The red one on top is smaller and starts 0.02 lower, leaving a dark rim all round.
        pt.fill([&](P p) { return std::max(circle({0, -0.1f}, 0.17f)(p), p.y + 0.1f); }, kInk);
        pt.fill([&](P p) { return std::max(circle({0, -0.1f}, 0.14f)(p), p.y + 0.12f); }, mouth);
    } else if (pose == "hurt" || pose == "fall") {
        float r = pose == "fall" ? 0.09f : 0.06f;
        pt.fill(ellipse({0, -0.18f}, r + 0.015f, r * 1.2f + 0.015f), kInk);
        pt.fill(ellipse({0, -0.18f}, r, r * 1.2f), mouth);
        if (pose == "fall") {
            pt.fill(segment({-0.24f, 0.25f}, {-0.08f, 0.3f}, 0.025f), kInk);
            pt.fill(segment({0.24f, 0.25f}, {0.08f, 0.3f}, 0.025f), kInk);
        }
    } else if (pose == "recover") {
        P prev{-0.14f, -0.16f};
        // A wobbly mouth: eight steps of 0.035 run from x -0.14 to 0.14 while the sine moves each
        // joint by up to 0.03.
        for (int k = 1; k <= 8; ++k) {
            P q{-0.14f + 0.035f * k, -0.16f + 0.03f * std::sin(k * 1.6f)};
            pt.fill(segment(prev, q, 0.025f), kInk);
            prev = q;
        }
    } else if (pose == "float") {
        pt.fill(circle({0, -0.17f}, 0.05f), kInk);
        pt.fill(ring({0.3f, 0.3f}, 0.06f, 0.015f), rgb(0.85f, 0.95f, 1, 0.9f));
        pt.fill(ring({0.38f, 0.42f}, 0.035f, 0.012f), rgb(0.85f, 0.95f, 1, 0.9f));
    } else if (pose == "dead") {
        pt.fill(segment({-0.12f, -0.17f}, {0.12f, -0.17f}, 0.03f), kInk);
    } else {
        smile(pt, {0, -0.12f}, 0.15f, 0.08f);
    }
}

// --- zombies and bosses (drawn facing right) ---

// Ragged bat wings behind the back of a zombie that flies; they beat with the
// walk frames.
void paintWings(Painter& pt, int frame) {
    // Only the outer corners take the lift; those next to the body stay put, so a beating wing
    // does not come loose from the back.
    const float lift = frame % 2 ? 0.06f : -0.02f;
    const Rgba c = rgb(0.3f, 0.25f, 0.35f);
    pt.outlined(polygon({{-0.02f, 0.1f}, {-0.2f, 0.28f + lift}, {-0.44f, 0.3f + lift}, {-0.36f, 0.14f + lift},
                         {-0.3f, 0.02f + lift / 2}, {-0.16f, -0.04f}, {-0.05f, -0.02f}}),
                c, 0.015f);
    pt.outlined(polygon({{0.04f, 0.1f}, {0.14f, 0.3f + lift}, {0.3f, 0.36f + lift}, {0.26f, 0.2f + lift},
                         {0.22f, 0.08f}, {0.1f, 0.0f}}),
                shade(c, 0.8f), 0.015f);
}

// Paints from back to front: wings, legs, back arm, body, front arm, head, face. Zombies and
// bosses share it, and boss selects a wider body, a larger head, horns and brows. frame changes
// the legs in the walk pose and the wings, so other poses look the same in each frame unless
// winged.
void paintWalker(Painter& pt, const std::string& pose, int frame, bool boss, Rgba skin, Rgba cloth, bool winged = false) {
    // A downed walker gets crossed eyes and loses its wings and brows. "broken" does not count as
    // down: it keeps open eyes and gets a crack across the head.
    bool down = pose == "flat" || pose == "defeated";
    bool walking = pose == "walk";
    if (winged && !down) paintWings(pt, frame);
    // Odd and even frames swap the legs, which gives a two-frame walk; standing legs are slightly
    // apart.
    float stride = walking ? (frame % 2 ? 0.13f : -0.13f) : 0.05f;
    Rgba legC = shade(cloth, 0.7f);
    pt.fill(segment({-0.04f, -0.16f}, {-stride, -0.44f}, 0.1f), shade(legC, 0.8f));
    pt.fill(segment({0.04f, -0.16f}, {stride, -0.44f}, 0.1f), legC);
    // The feet sit 0.03 ahead of the leg ends, which makes the figure face right.
    pt.fill(ellipse({-stride + 0.03f, -0.46f}, 0.07f, 0.035f), kInk);
    pt.fill(ellipse({stride + 0.03f, -0.46f}, 0.07f, 0.035f), kInk);
    // Back arm, body, front arm.
    P handB = walking || boss ? P{0.36f, 0.12f} : P{0.12f, -0.18f};
    // Arms reach forward while walking, and for a boss in every pose; otherwise they hang.
    P handF = walking || boss ? P{0.38f, 0.02f} : P{0.16f, -0.2f};
    pt.fill(segment({0.0f, 0.07f}, handB, 0.08f), shade(skin, 0.75f));
    pt.outlined(box({0, -0.03f}, boss ? 0.19f : 0.15f, 0.16f, 0.05f), cloth);
    pt.fill(polygon({{-0.15f, -0.19f}, {-0.08f, -0.12f}, {-0.02f, -0.19f}, {0.05f, -0.12f}, {0.12f, -0.19f}}),
            shade(cloth, 0.6f));
    pt.fill(segment({0.02f, 0.05f}, handF, 0.085f), skin);
    pt.fill(circle(handF, 0.05f), shade(skin, 0.9f));
    // Head.
    P head{0.03f, boss ? 0.27f : 0.25f};
    float hr = boss ? 0.2f : 0.17f;
    if (boss) {
        // The horns come before the head so that its circle hides their lower ends.
        pt.outlined(polygon({{head.x - 0.16f, head.y + 0.08f}, {head.x - 0.2f, head.y + 0.25f}, {head.x - 0.07f, head.y + 0.14f}}),
                    rgb(0.95f, 0.9f, 0.75f), 0.012f);
        pt.outlined(polygon({{head.x + 0.16f, head.y + 0.08f}, {head.x + 0.2f, head.y + 0.25f}, {head.x + 0.07f, head.y + 0.14f}}),
                    rgb(0.95f, 0.9f, 0.75f), 0.012f);
    }
    pt.outlined(circle(head, hr), skin, 0.02f);
    pt.fill(circle(head + P{-0.08f, 0.08f}, 0.035f), shade(skin, 0.8f));  // a scar patch
    Eyes e = down ? Eyes::Cross : Eyes::Open;
    eye(pt, head + P{0.05f, 0.04f}, 0.055f, e, {0.02f, 0}, skin, 1);
    // The farther eye is smaller and set forward, which turns the face to the right.
    eye(pt, head + P{0.13f, 0.05f}, 0.04f, e, {0.015f, 0}, skin, 1);
    if (boss && !down) {
        pt.fill(segment(head + P{0.0f, 0.12f}, head + P{0.1f, 0.09f}, 0.025f), kInk);
        pt.fill(segment(head + P{0.1f, 0.11f}, head + P{0.18f, 0.13f}, 0.025f), kInk);
    }
    // Mouth with teeth.
    P m = head + P{0.08f, -0.08f};
    pt.fill(box(m, 0.07f, 0.025f, 0.01f), kInk);
    for (int t = 0; t < 3; ++t) pt.fill(box(m + P{-0.045f + t * 0.045f, 0.01f}, 0.012f, 0.012f), kWhite);
    if (pose == "defeated") pt.fill(ellipse(m + P{0.02f, -0.04f}, 0.025f, 0.04f), rgb(0.85f, 0.3f, 0.4f));
    if (pose == "broken") pt.fill(segment(head + P{-0.1f, 0.1f}, head + P{0.05f, -0.1f}, 0.02f), kInk);
}

// --- level pieces ---

void paintStar(Painter& pt, Rgba c) {
    pt.outlined(starShape({0, -0.02f}, 0.48f, 0.21f, 5), c, 0.03f);
    pt.fill(starShape({-0.02f, 0.0f}, 0.3f, 0.13f, 5), shade(c, 1.15f));
    pt.fill(ellipse({-0.08f, 0.12f}, 0.05f, 0.08f), rgb(1, 1, 1, 0.8f));
}

// Raising moves the pennant up the pole by 0.45, turns it from red to green and adds a star.
void paintFlag(Painter& pt, bool raised) {
    pt.fill(box({0, -0.46f}, 0.2f, 0.04f, 0.02f), rgb(0.35f, 0.35f, 0.4f));
    pt.fill(segment({-0.12f, -0.44f}, {-0.12f, 0.42f}, 0.05f), rgb(0.6f, 0.6f, 0.65f));
    pt.fill(circle({-0.12f, 0.44f}, 0.04f), rgb(1, 0.85f, 0.2f));
    float top = raised ? 0.4f : -0.05f;
    Rgba cloth = raised ? rgb(0.2f, 0.8f, 0.3f) : rgb(0.85f, 0.25f, 0.2f);
    pt.outlined(polygon({{-0.1f, top}, {0.34f, top - 0.13f}, {-0.1f, top - 0.28f}}), cloth, 0.015f);
    if (raised) pt.fill(starShape({0.04f, top - 0.14f}, 0.07f, 0.03f, 5), rgb(1, 1, 0.6f));
}

void paintBomb(Painter& pt, int frame) {
    pt.outlined(circle({-0.03f, -0.08f}, 0.36f), rgb(0.18f, 0.18f, 0.22f), 0.02f);
    pt.fill(ellipse({-0.15f, 0.05f}, 0.08f, 0.12f), rgb(0.5f, 0.5f, 0.6f, 0.7f));
    pt.fill(box({0.17f, 0.22f}, 0.07f, 0.05f, 0.01f), rgb(0.4f, 0.4f, 0.45f));
    pt.fill(segment({0.2f, 0.26f}, {0.3f, 0.38f}, 0.03f), rgb(0.75f, 0.6f, 0.35f));
    // Odd frames have longer tips, so the spark flickers when frames alternate.
    pt.fill(starShape({0.32f, 0.4f}, frame % 2 ? 0.1f : 0.08f, 0.04f, 6), rgb(1, 0.8f, 0.1f));
}

void paintBlast(Painter& pt, int frame) {
    // The two stars turn opposite ways by 0.3 radians. The turn must not be a whole tip spacing,
    // 0.52 for twelve points, or both frames would look alike.
    float t = frame % 2 ? 0.3f : 0;
    pt.fill(starShape({0, 0}, 0.5f, 0.3f, 12, t), rgb(0.95f, 0.35f, 0.1f));
    pt.fill(starShape({0, 0}, 0.36f, 0.22f, 10, -t), rgb(1, 0.7f, 0.1f));
    pt.fill(circle({0, 0}, 0.16f), rgb(1, 0.95f, 0.7f));
}

void paintDoor(Painter& pt, Rgba c) {
    pt.outlined(box({0, 0}, 0.46f, 0.48f, 0.04f), shade(c, 0.9f));
    // The three planks get brighter from left to right: 0.65, 0.75 and 0.85 of the colour.
    for (int i = -1; i <= 1; ++i) pt.fill(box({i * 0.3f, 0}, 0.11f, 0.44f, 0.02f), shade(c, 0.75f + 0.1f * i));
    pt.fill(box({0, 0.28f}, 0.44f, 0.035f), rgb(0.45f, 0.45f, 0.5f));
    pt.fill(box({0, -0.28f}, 0.44f, 0.035f), rgb(0.45f, 0.45f, 0.5f));
    pt.fill(circle({0.3f, 0}, 0.05f), rgb(0.95f, 0.8f, 0.2f));
}

void paintPad(Painter& pt, Rgba c, const std::string& pose) {
    // top is where the spring ends, and the plate is placed from it: squeezed at -0.2, at rest
    // 0.05, fired 0.3.
    float top = pose == "down" ? -0.2f : pose == "fired" ? 0.3f : 0.05f;
    pt.fill(box({0, -0.42f}, 0.46f, 0.08f, 0.03f), rgb(0.3f, 0.3f, 0.35f));
    P prev{-0.2f, -0.34f};
    for (int i = 1; i <= 6; ++i) {
        // Six zigzag steps always fill the height from the base to top, so the spring stretches
        // without changing its number of turns: steps are about 0.023 when squeezed and 0.107 when
        // fired.
        float y = -0.34f + (top + 0.34f) * i / 6.f;
        P q{i % 2 ? 0.2f : -0.2f, y};
        pt.fill(segment(prev, q, 0.05f), rgb(0.75f, 0.75f, 0.8f));
        prev = q;
    }
    pt.outlined(box({0, top + 0.05f}, 0.46f, 0.07f, 0.03f), c);
    if (pose == "fired")
        for (float x : {-0.25f, 0.25f})
            pt.fill(polygon({{x - 0.08f, top + 0.2f}, {x, top + 0.32f}, {x + 0.08f, top + 0.2f}}), rgb(1, 1, 1, 0.9f));
}

void paintGate(Painter& pt, Rgba c) {
    pt.outlined(box({0, 0}, 0.46f, 0.48f, 0.03f), rgb(0.35f, 0.35f, 0.4f));
    pt.fill(box({0, 0}, 0.38f, 0.4f), rgb(0.15f, 0.15f, 0.2f));
    for (int i = -2; i <= 2; ++i) pt.fill(box({i * 0.15f, 0}, 0.04f, 0.4f), c);
    pt.fill(circle({0, 0}, 0.1f), shade(c, 1.2f));
}

// Pressed is a flat green plate, released a red dome that stands higher, so the state shows by
// shape as well as by colour.
void paintSwitch(Painter& pt, bool down) {
    pt.fill(box({0, -0.4f}, 0.46f, 0.1f, 0.03f), rgb(0.35f, 0.35f, 0.4f));
    if (down) pt.outlined(box({0, -0.27f}, 0.36f, 0.04f, 0.02f), rgb(0.25f, 0.8f, 0.3f));
    else pt.outlined(ellipse({0, -0.28f}, 0.34f, 0.2f), rgb(0.9f, 0.25f, 0.2f));
}

void paintLight(Painter& pt, Rgba c, bool off) {
    pt.fill(segment({0, -0.46f}, {0, 0.05f}, 0.06f), rgb(0.3f, 0.3f, 0.35f));
    // The glow goes under the lamp at 0.3 alpha. When off, the glow and the highlight are left out
    // and the lamp is darkened.
    if (!off) pt.fill(circle({0, 0.2f}, 0.3f), Rgba{c.r, c.g, c.b, 0.3f});
    pt.outlined(circle({0, 0.2f}, 0.18f), off ? shade(c, 0.3f) : shade(c, 1.2f));
    if (!off) pt.fill(circle({-0.06f, 0.26f}, 0.05f), rgb(1, 1, 1, 0.8f));
}

void paintGear(Painter& pt) {
    Sdf teeth = starShape({0, 0}, 0.48f, 0.36f, 10);
    // Negating a distance swaps inside and outside, so the larger of the two cuts the hole out. At
    // the centre the circle gives -0.12, negated 0.12, which is outside. The hole stays
    // transparent, and its edge gets an outline too.
    pt.outlined([&](P p) { return std::max(teeth(p), -circle({0, 0}, 0.12f)(p)); }, rgb(0.6f, 0.6f, 0.65f));
    pt.fill(ring({0, 0}, 0.25f, 0.03f), rgb(0.4f, 0.4f, 0.45f));
}

void paintPost(Painter& pt, bool broken) {
    Rgba wood = rgb(0.6f, 0.4f, 0.2f);
    if (!broken) {
        pt.outlined(box({0, 0}, 0.16f, 0.48f, 0.03f), wood);
        return;
    }
    pt.outlined(polygon({{-0.16f, -0.48f}, {0.16f, -0.48f}, {0.16f, -0.05f}, {0.04f, 0.02f}, {-0.06f, -0.08f}, {-0.16f, 0.0f}}), wood);
    pt.outlined(polygon({{-0.1f, 0.12f}, {0.02f, 0.18f}, {0.2f, 0.1f}, {0.26f, 0.45f}, {-0.04f, 0.48f}}), shade(wood, 0.85f));
}

void paintHand(Painter& pt, Rgba skin, bool broken) {
    pt.outlined(ellipse({0, -0.12f}, 0.3f, 0.26f), skin);
    for (int i = 0; i < 4; ++i) {
        float x = -0.22f + i * 0.145f;
        // The tips form an arc: 0.33, 0.39, 0.39, 0.33. On a broken hand the second and fourth
        // fingers stop at 0.05.
        float tip = broken && i % 2 ? 0.05f : 0.42f - std::fabs(i - 1.5f) * 0.06f;
        pt.outlined(segment({x, 0.0f}, {x, tip}, 0.1f), skin, 0.015f);
    }
    if (broken) pt.fill(polygon({{-0.2f, -0.1f}, {0, 0.05f}, {0.05f, -0.2f}, {0.2f, -0.05f}, {0.22f, -0.02f}, {0.04f, -0.14f}, {-0.01f, 0.1f}}), kInk);
}

// Broken leaves a stump with a jagged dark top and no foot.
void paintLeg(Painter& pt, Rgba skin, bool broken) {
    if (broken) {
        pt.outlined(box({0, -0.3f}, 0.15f, 0.18f, 0.04f), skin);
        pt.fill(polygon({{-0.15f, -0.12f}, {-0.07f, -0.05f}, {0, -0.12f}, {0.08f, -0.04f}, {0.15f, -0.12f}}), kInk);
        return;
    }
    pt.outlined(box({0, 0.02f}, 0.15f, 0.44f, 0.06f), skin);
    pt.outlined(ellipse({0.08f, -0.42f}, 0.24f, 0.07f), shade(skin, 0.7f));
}

void paintHeart(Painter& pt, Rgba c) {
    Sdf a = circle({-0.18f, 0.1f}, 0.22f), b = circle({0.18f, 0.1f}, 0.22f);
    Sdf t = polygon({{-0.385f, 0.01f}, {0.385f, 0.01f}, {0, -0.42f}});
    // The smallest of several distances is their union. Joining the two lobes and the point before
    // outlining gives one outline around the whole heart, with no lines where the parts meet. The
    // parts are captured by value.
    Sdf h = [=](P p) { return std::min({a(p), b(p), t(p)}); };
    pt.outlined(h, c);
    pt.fill(ellipse({-0.2f, 0.18f}, 0.06f, 0.04f), rgb(1, 1, 1, 0.7f));
}

void paintCrate(Painter& pt) {
    Rgba wood = rgb(0.75f, 0.5f, 0.25f);
    pt.outlined(box({0, 0}, 0.47f, 0.47f, 0.02f), wood);
    pt.fill(box({0, 0}, 0.36f, 0.36f), shade(wood, 0.85f));
    pt.fill(segment({-0.36f, -0.36f}, {0.36f, 0.36f}, 0.12f), wood);
    pt.fill(segment({-0.36f, 0.36f}, {0.36f, -0.36f}, 0.07f), shade(wood, 0.95f));
}

void paintKey(Painter& pt, Rgba c) {
    pt.outlined(ring({-0.22f, 0}, 0.14f, 0.08f), c, 0.015f);
    pt.outlined(box({0.12f, 0}, 0.22f, 0.04f), c, 0.015f);
    pt.outlined(box({0.26f, -0.08f}, 0.03f, 0.07f), c, 0.015f);
    pt.outlined(box({0.16f, -0.07f}, 0.03f, 0.05f), c, 0.015f);
}

void paintOrb(Painter& pt, Rgba c, int frame) {
    // The halo grows and shrinks between even and odd frames while the core stays the same.
    pt.fill(circle({0, 0}, frame % 2 ? 0.48f : 0.44f), Rgba{c.r, c.g, c.b, 0.3f});
    pt.fill(circle({0, 0}, 0.3f), c);
    pt.fill(circle({-0.08f, 0.08f}, 0.1f), rgb(1, 1, 1, 0.8f));
}

void paintSpikes(Painter& pt) {
    for (int i = 0; i < 4; ++i) {
        // The spacing of 0.25 is a quarter of the picture, with half of it left at either end, so
        // pictures placed side by side continue the row evenly.
        float x = -0.375f + i * 0.25f;
        pt.outlined(polygon({{x - 0.12f, -0.48f}, {x, 0.45f}, {x + 0.12f, -0.48f}}), rgb(0.7f, 0.7f, 0.75f), 0.015f);
    }
}

// A round blade with hooked teeth around a red hub.
void paintSaw(Painter& pt) {
    std::vector<P> teeth;
    constexpr int kTeeth = 14;
    for (int i = 0; i < kTeeth; ++i) {
        // Each tooth climbs from radius 0.37 to 0.49 over 0.8 of its share of the circle and drops
        // back over the last 0.2. With 14 teeth that is about 20.6 degrees up and 5.1 down, which
        // gives the hooked look.
        float a = i * 2 * 3.14159265f / kTeeth, b = a + 0.8f * 2 * 3.14159265f / kTeeth;
        teeth.push_back({0.37f * std::cos(a), 0.37f * std::sin(a)});
        teeth.push_back({0.49f * std::cos(b), 0.49f * std::sin(b)});
    }
    pt.outlined(polygon(std::move(teeth)), rgb(0.78f, 0.8f, 0.85f), 0.015f);
    pt.fill(ring({0, 0}, 0.27f, 0.03f), rgb(0.55f, 0.57f, 0.62f));
    pt.outlined(circle({0, 0}, 0.12f), rgb(0.85f, 0.2f, 0.2f), 0.015f);
    pt.fill(circle({0, 0}, 0.035f), kInk);
}

// The deadly bottom of a gap: dark bog with a wavy top and rising bubbles,
// so a gap that kills never looks like ground.
void paintPit(Painter& pt) {
    const Rgba bog = rgb(0.28f, 0.16f, 0.34f);
    // Height above the wave, not a true distance: negative below a surface that runs between y
    // 0.24 and 0.36. That is close enough for an edge this gentle.
    Sdf surface = [](P p) { return p.y - (0.3f + 0.06f * std::sin(p.x * 18.f)); };
    pt.fill([=](P p) { return std::max(surface(p), box({0, 0}, 0.5f, 0.5f)(p)); }, bog);
    // Picks the points from 0 to 0.06 below the surface, a brighter strip that follows the wave.
    pt.fill([=](P p) { return std::max(std::fabs(surface(p) + 0.03f) - 0.03f, box({0, 0}, 0.5f, 0.5f)(p)); },
            shade(bog, 1.6f));
    for (P b : {P{-0.3f, 0.05f}, P{0.1f, -0.15f}, P{0.34f, 0.12f}, P{-0.08f, 0.2f}})
        pt.fill(ring(b, 0.05f, 0.02f), shade(bog, 1.9f));
}

// A countdown dial: the whole picture turns, so the hand sweeps.
void paintClock(Painter& pt) {
    pt.outlined(circle({0, 0}, 0.44f), rgb(0.95f, 0.95f, 0.9f), 0.04f);
    pt.fill(ring({0, 0}, 0.36f, 0.05f), rgb(0.9f, 0.25f, 0.2f));
    pt.fill(segment({0, 0}, {0, 0.3f}, 0.07f), kInk);
    pt.fill(circle({0, 0}, 0.07f), kInk);
}

void paintLog(Painter& pt) {
    pt.outlined(circle({0, 0}, 0.47f), rgb(0.55f, 0.35f, 0.18f));
    for (float r : {0.33f, 0.2f, 0.08f}) pt.fill(ring({0, 0}, r, 0.02f), rgb(0.4f, 0.25f, 0.12f));
}

// Sized from halfWidth, so on the 256 by 64 lift picture it spans nearly the full width of 4
// units.
void paintSlab(Painter& pt, Rgba c) {
    pt.outlined(box({0, 0}, pt.halfWidth() - 0.03f, 0.46f, 0.08f), c);
    pt.fill(box({0, 0.22f}, pt.halfWidth() - 0.1f, 0.08f, 0.04f), shade(c, 1.15f));
}

void paintCloud(Painter& pt) {
    // A union of three circles and a rounded box, filled in one go: separate fills at alpha 0.95
    // would show where they overlap.
    Sdf c = [](P p) {
        return std::min({circle({-0.22f, -0.05f}, 0.2f)(p), circle({0.02f, 0.08f}, 0.27f)(p),
                         circle({0.25f, -0.06f}, 0.2f)(p), box({0, -0.14f}, 0.4f, 0.12f, 0.1f)(p)});
    };
    pt.fill(c, rgb(1, 1, 1, 0.95f));
}

void paintTree(Painter& pt) {
    pt.fill(box({0, -0.3f}, 0.07f, 0.2f, 0.02f), rgb(0.45f, 0.3f, 0.15f));
    pt.outlined([](P p) { return std::min({circle({0, 0.12f}, 0.3f)(p), circle({-0.2f, -0.02f}, 0.2f)(p), circle({0.2f, -0.02f}, 0.2f)(p)}); },
                rgb(0.2f, 0.6f, 0.25f));
}

void paintBush(Painter& pt) {
    pt.outlined([](P p) { return std::min({circle({-0.2f, -0.25f}, 0.22f)(p), circle({0.05f, -0.15f}, 0.28f)(p), circle({0.26f, -0.28f}, 0.2f)(p)}); },
                rgb(0.25f, 0.65f, 0.25f));
}

void paintBackground(Painter& pt, int number) {
    static const Rgba skies[4][2] = {{rgb(0.45f, 0.75f, 0.98f), rgb(0.85f, 0.95f, 1)},
                                     {rgb(0.98f, 0.6f, 0.35f), rgb(1, 0.9f, 0.7f)},
                                     {rgb(0.12f, 0.15f, 0.35f), rgb(0.35f, 0.3f, 0.55f)},
                                     {rgb(0.55f, 0.85f, 0.75f), rgb(0.9f, 1, 0.95f)}};
    // Four skies repeat, so background 5 looks like 1; numbers below 1 use the first.
    const Rgba* sky = skies[(std::max(number, 1) - 1) % 4];
    float hw = pt.halfWidth();
    // Blends from the second colour at the bottom to the first at the top. The box reaches past
    // the canvas, so the border pixels get full cover.
    pt.fillWith(box({0, 0}, hw + 0.01f, 0.51f), [&](P p) { return mix(sky[1], sky[0], p.y + 0.5f); });
    // Numbers 3, 7 and so on have the dark sky and get a paler disc to match.
    pt.fill(circle({hw * 0.6f, 0.3f}, 0.09f), number % 4 == 3 ? rgb(0.95f, 0.95f, 0.85f) : rgb(1, 0.95f, 0.6f));
    Rgba far = mix(sky[0], rgb(0.3f, 0.55f, 0.4f), 0.6f);
    Rgba near = mix(sky[0], rgb(0.2f, 0.55f, 0.25f), 0.85f);
    // Everything below the curve is filled, and the canvas ends it at the bottom. The far hills
    // must come before the near ones, which overlap them.
    pt.fill([&](P p) { return p.y - (-0.12f + 0.08f * std::sin(p.x * 7.f + 1.f)); }, far);
    pt.fill([&](P p) { return p.y - (-0.3f + 0.07f * std::sin(p.x * 11.f)); }, near);
    for (P c : {P{-hw * 0.6f, 0.28f}, P{-hw * 0.1f, 0.36f}, P{hw * 0.25f, 0.2f}}) {
        pt.fill(ellipse(c, 0.12f, 0.04f), rgb(1, 1, 1, 0.85f));
        pt.fill(ellipse(c + P{0.04f, 0.025f}, 0.06f, 0.035f), rgb(1, 1, 1, 0.85f));
    }
}

void paintPause(Painter& pt) {
    pt.outlined(circle({0, 0}, 0.46f), rgb(0.95f, 0.75f, 0.2f));
    pt.fill(box({-0.11f, 0}, 0.06f, 0.2f, 0.02f), kWhite);
    pt.fill(box({0.11f, 0}, 0.06f, 0.2f, 0.02f), kWhite);
}

void paintLock(Painter& pt) {
    // The ring is painted first, so the body covers its lower part and leaves only the arch.
    pt.fill(ring({0, 0.1f}, 0.17f, 0.07f), rgb(0.6f, 0.6f, 0.65f));
    pt.outlined(box({0, -0.15f}, 0.28f, 0.22f, 0.05f), rgb(0.95f, 0.75f, 0.2f));
    pt.fill(circle({0, -0.12f}, 0.05f), kInk);
    pt.fill(box({0, -0.22f}, 0.02f, 0.06f), kInk);
}

void paintPanel(Painter& pt, Rgba c) {
    pt.outlined(box({0, 0}, pt.halfWidth() - 0.02f, 0.48f, 0.08f), c, 0.015f);
}

// What paintSprite falls back on for a family it has no painter for. The colour comes from the
// name, so unknown sprites can usually be told apart.
void paintBlock(Painter& pt, const std::string& name) {
    Rgba c = nameColour(name);
    pt.outlined(box({0, 0}, pt.halfWidth() - 0.03f, 0.47f, 0.08f), c);
    pt.fill(box({0, 0.25f}, pt.halfWidth() - 0.1f, 0.08f, 0.05f), shade(c, 1.2f));
}

}  // namespace

// An unknown family paints a block instead of failing, so a missing drawing still shows in the
// game. Poses and frames are passed only to the painters that vary with them.
Picture paintSprite(const std::string& sprite, const std::string& pose, int frame) {
    const std::string family = familyOf(sprite);
    // Wide canvases change halfWidth, not the height of one unit: a background spans x from -0.89
    // to 0.89, a lift or panel -2 to 2, the others -0.5 to 0.5. Buttons and tiles return from
    // their branches with sizes of their own, so this canvas goes unused for them.
    const int wide = family == "background" ? 512 : family == "lift" || family == "panel" ? 256 : 128;
    const int high = family == "background" ? 288 : family == "lift" || family == "panel" ? 64 : 128;
    Painter pt(wide, high);
    const Rgba zombieSkin = rgb(0.45f, 0.75f, 0.35f), zombieCloth = rgb(0.35f, 0.3f, 0.55f);
    if (family == "ball") paintBall(pt, trailingNumber(sprite, 1), pose);
    else if (family == "zombie") {
        // The two plain names keep the base skin. Others are tinted 35% towards their name's
        // colour, so kinds differ but still look like zombies.
        Rgba skin = sprite == "zombie" || sprite == "zom" ? zombieSkin : mix(zombieSkin, nameColour(sprite), 0.35f);
        paintWalker(pt, pose, frame, false, skin, zombieCloth, sprite.find("glider") != std::string::npos);
    } else if (family == "boss") paintWalker(pt, pose, frame, true, rgb(0.75f, 0.35f, 0.55f), rgb(0.25f, 0.2f, 0.25f));
    else if (family == "star") paintStar(pt, sprite.find("empty") != std::string::npos ? rgb(0.5f, 0.5f, 0.5f) : rgb(1, 0.82f, 0.1f));
    else if (family == "flag") paintFlag(pt, pose == "raised");
    else if (family == "bomb") {
        // A bomb can go off by pose alone, showing the same picture as the blast family.
        if (pose == "blast") paintBlast(pt, frame);
        else paintBomb(pt, frame);
    } else if (family == "blast") paintBlast(pt, frame);
    else if (family == "door") paintDoor(pt, sprite == "door" ? rgb(0.55f, 0.38f, 0.22f) : nameColour(sprite));
    else if (family == "pad") paintPad(pt, sprite == "pad" ? rgb(0.95f, 0.55f, 0.15f) : nameColour(sprite), pose);
    else if (family == "gate") paintGate(pt, nameColour(sprite));
    else if (family == "switch") paintSwitch(pt, pose == "down");
    else if (family == "button") return paintUiShape("roundrect");
    else if (family == "sign") {
        pt.fill(box({0, -0.3f}, 0.05f, 0.2f), rgb(0.45f, 0.3f, 0.15f));
        pt.outlined(box({0, 0.1f}, 0.42f, 0.24f, 0.04f), rgb(0.75f, 0.55f, 0.3f));
        pt.fill(polygon({{-0.2f, 0.06f}, {0.12f, 0.06f}, {0.12f, 0.0f}, {0.26f, 0.12f}, {0.12f, 0.24f}, {0.12f, 0.18f}, {-0.2f, 0.18f}}),
                rgb(0.4f, 0.25f, 0.1f));
    } else if (family == "goal") {
        pt.fill(segment({-0.4f, -0.48f}, {-0.4f, 0.44f}, 0.06f), rgb(0.6f, 0.6f, 0.65f));
        pt.fill(segment({0.4f, -0.48f}, {0.4f, 0.44f}, 0.06f), rgb(0.6f, 0.6f, 0.65f));
        // Two rows of eight squares, each 0.1 wide, run from post to post; adding row and column
        // makes the colours alternate both ways.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 8; ++c)
                pt.fill(box({-0.35f + c * 0.1f, 0.38f - r * 0.1f}, 0.05f, 0.05f), (r + c) % 2 ? kInk : kWhite);
    }
    else if (family == "light") paintLight(pt, nameColour(sprite), pose == "off");
    else if (family == "gear") paintGear(pt);
    else if (family == "post") paintPost(pt, pose == "broken");
    else if (family == "hand") paintHand(pt, rgb(0.75f, 0.35f, 0.55f), pose == "broken");
    else if (family == "leg") paintLeg(pt, rgb(0.75f, 0.35f, 0.55f), pose == "broken");
    else if (family == "heart" || family == "lives") paintHeart(pt, rgb(0.92f, 0.2f, 0.3f));
    else if (family == "crate") paintCrate(pt);
    else if (family == "key") paintKey(pt, nameColour(sprite));
    else if (family == "orb") paintOrb(pt, sprite == "orb" ? rgb(0.7f, 0.35f, 0.95f) : nameColour(sprite), frame);
    else if (family == "coin") {
        pt.outlined(circle({0, 0}, 0.44f), rgb(1, 0.78f, 0.15f));
        pt.fill(ring({0, 0}, 0.3f, 0.04f), rgb(0.9f, 0.62f, 0.1f));
    } else if (family == "rock") {
        pt.outlined(polygon({{-0.46f, -0.4f}, {-0.38f, 0.1f}, {-0.12f, 0.38f}, {0.22f, 0.34f}, {0.44f, 0.05f}, {0.46f, -0.4f}}),
                    rgb(0.55f, 0.52f, 0.5f));
        pt.fill(ellipse({-0.12f, 0.12f}, 0.12f, 0.07f), rgb(0.7f, 0.68f, 0.66f));
    }
    else if (family == "spike") paintSpikes(pt);
    else if (family == "pit") paintPit(pt);
    else if (family == "log") paintLog(pt);
    else if (family == "clock") paintClock(pt);
    else if (family == "saw") paintSaw(pt);
    else if (family == "lift") paintSlab(pt, rgb(0.6f, 0.6f, 0.65f));
    else if (family == "cloud") paintCloud(pt);
    else if (family == "tree") paintTree(pt);
    else if (family == "bush") paintBush(pt);
    else if (family == "background") paintBackground(pt, trailingNumber(sprite, 1));
    else if (family == "pause") paintPause(pt);
    else if (family == "lock") paintLock(pt);
    else if (family == "panel") paintPanel(pt, rgb(0.2f, 0.25f, 0.4f, 0.92f));
    else if (family == "tile" || family == "ground") return paintTile(trailingNumber(sprite, 1), true);
    else paintBlock(pt, sprite);
    return pt.picture();
}

// Names other than roundrect, disc and close fall through to a touch button, and one without an
// arrow of its own points right.
Picture paintUiShape(const std::string& name) {
    if (name == "roundrect") {
        Painter pt(128, 64);
        pt.fill(box({0, 0}, pt.halfWidth() - 0.01f, 0.49f, 0.16f), rgb(0.55f, 0.55f, 0.55f));
        // The white face sits 0.02 above the middle of the grey one, so the grey edge is 0.03
        // thick at the top and 0.07 at the bottom, like a raised key.
        pt.fill(box({0, 0.02f}, pt.halfWidth() - 0.04f, 0.44f, 0.14f), kWhite);
        pt.fill(box({0, 0.22f}, pt.halfWidth() - 0.1f, 0.12f, 0.1f), rgb(1, 1, 1, 0.5f));
        return pt.picture();
    }
    Painter pt(128, 128);
    if (name == "disc") {
        pt.fill(circle({0, 0}, 0.49f), kWhite);
        return pt.picture();
    }
    if (name == "close") {
        pt.fill(circle({0, 0}, 0.48f), rgb(0.9f, 0.9f, 0.9f));
        pt.fill(circle({0, 0}, 0.42f), rgb(0.2f, 0.2f, 0.22f));
        pt.fill(segment({-0.18f, -0.18f}, {0.18f, 0.18f}, 0.09f), kWhite);
        pt.fill(segment({-0.18f, 0.18f}, {0.18f, -0.18f}, 0.09f), kWhite);
        return pt.picture();
    }
    // Touch buttons: a ring with an arrow.
    pt.fill(circle({0, 0}, 0.48f), rgb(1, 1, 1, 0.35f));
    pt.fill(ring({0, 0}, 0.45f, 0.05f), rgb(1, 1, 1, 0.9f));
    // The right arrow is the default; control_left mirrors it and control_jump points up.
    std::vector<P> arrow = {{-0.17f, 0.22f}, {0.2f, 0}, {-0.17f, -0.22f}};
    if (name == "control_left") arrow = {{0.17f, 0.22f}, {-0.2f, 0}, {0.17f, -0.22f}};
    if (name == "control_jump") arrow = {{-0.22f, -0.15f}, {0, 0.22f}, {0.22f, -0.15f}};
    Sdf shape = polygon(arrow);
    // The same arrow grown by 0.03 goes underneath as a dark edge, which keeps the white one
    // visible on bright ground.
    pt.fill([&](P p) { return shape(p) - 0.03f; }, rgb(0.15f, 0.15f, 0.2f, 0.6f));
    pt.fill(shape, kWhite);
    return pt.picture();
}

// number selects one of four materials in turn, so 5 uses the same as 1, and values below 1 use
// the first. top adds the surface layer, meant for a tile with nothing above it.
Picture paintTile(int number, bool top) {
    Painter pt(64, 64);
    struct Material { Rgba body, edge; };
    static const Material materials[] = {
        {rgb(0.6f, 0.4f, 0.22f), rgb(0.3f, 0.75f, 0.25f)},   // earth with grass
        {rgb(0.55f, 0.55f, 0.6f), rgb(0.7f, 0.7f, 0.75f)},   // stone
        {rgb(0.9f, 0.8f, 0.5f), rgb(0.95f, 0.88f, 0.6f)},    // sand
        {rgb(0.7f, 0.88f, 0.98f), rgb(0.92f, 0.97f, 1)},     // ice
    };
    const Material& m = materials[(std::max(number, 1) - 1) % 4];
    // The box is larger than the canvas, so border pixels are opaque and neighbouring tiles meet
    // without gaps. Brightness rises from 0.9 at the bottom to 1.05 at the top.
    pt.fillWith(box({0, 0}, 0.51f, 0.51f), [&](P p) { return shade(m.body, 0.9f + 0.15f * (p.y + 0.5f)); });
    // The speckles come from the number, so a tile looks the same each time it is painted, while 1
    // and 5 share a material but not a pattern.
    uint32_t h = hashOf("tile" + std::to_string(number));
    for (int i = 0; i < 4; ++i) {
        // Takes different bits of the hash for each speckle; the largest shift is 16, well within
        // 32 bits. After scaling, centres lie from -0.4 to 0.39 across and from -0.42 to 0.27 up,
        // so they keep mostly below the surface layer.
        float x = ((h >> (i * 5)) % 100) / 100.f - 0.5f, y = ((h >> (i * 3 + 7)) % 100) / 100.f - 0.6f;
        pt.fill(ellipse({x * 0.8f, y * 0.7f}, 0.07f, 0.045f), shade(m.body, 0.75f));
    }
    // Matches the second material, stone, and draws a joint across the tile and a short one down
    // its middle.
    if (number % 4 == 2) {
        pt.fill(box({0, 0}, 0.51f, 0.012f), shade(m.body, 0.7f));
        pt.fill(box({0, 0}, 0.012f, 0.25f), shade(m.body, 0.7f));
    }
    if (top) {
        // Covers from a wavy lower edge up to the top of the tile. The wave makes 25 / 6.28, or
        // about 3.98, turns across one tile; being so near a whole number, its ends meet those of
        // the next tile within a pixel.
        auto band = [](float from) {
            return [from](P p) { return std::max(from + 0.04f * std::sin(p.x * 25.f) - p.y, p.y - 0.5f); };
        };
        // Each band starts higher and covers the upper part of the one before, which leaves a dark
        // strip about 0.06 high at the bottom and a light one at the top.
        pt.fill(band(0.2f), shade(m.edge, 0.7f));
        pt.fill(band(0.26f), m.edge);
        pt.fill(band(0.44f), shade(m.edge, 1.2f));
    }
    return pt.picture();
}

}  // namespace sb::sdl
