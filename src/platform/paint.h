#pragma once
// Pictures painted in code: straight RGBA pixels, filled from shapes given as
// signed distances, with smooth edges. Pure pixels; no SDL.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sb {

// Straight RGBA pixels, row by row, top row first (bytes R, G, B, A).
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

namespace paint {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};
constexpr Rgba rgb(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
Rgba shade(Rgba c, float k);            // brighter above 1, darker below; alpha kept
Rgba mix(Rgba a, Rgba b, float t);      // a at 0, b at 1
Rgba hashColour(const std::string& s);  // a muted colour of the name's own
uint32_t hashOf(const std::string& s);

// A point of a picture: y from -0.5 (bottom) to 0.5 (top), x centred, one
// unit is the picture's height.
struct P {
    float x, y;
};
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
float dot(P a, P b);
float len(P a);

// Signed distances: negative inside. A fill skips or covers whole blocks of
// pixels by the distance at their centre, so a distance may change at most
// twice as fast as the point moves: true of the shapes below, their unions
// (min), intersections (max) and offsets, not of a shape squeezed more than 2x.
using Sdf = std::function<float(P)>;
Sdf circle(P c, float r);
Sdf ellipse(P c, float rx, float ry);
Sdf box(P c, float hx, float hy, float round = 0);
Sdf segment(P a, P b, float w);
Sdf polygon(std::vector<P> v);
Sdf ring(P c, float r, float w);
Sdf starShape(P c, float outer, float inner, int points, float turn = 0);

// A picture being painted, shapes laid over each other in the order given.
class Painter {
public:
    Painter(int w, int h);
    float halfWidth() const { return 0.5f * w_ / h_; }

    void fill(const Sdf& sdf, Rgba c);
    void fillWith(const Sdf& sdf, const std::function<Rgba(P)>& colour);
    // A shape with a dark outline.
    void outlined(const Sdf& sdf, Rgba c, float line = 0.025f);

    Picture picture() const;

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

}  // namespace paint

// Shapes of the engine's own widgets, in white to be tinted: "roundrect",
// "disc", "control_left", "control_right", "control_jump", "close".
Picture paintUiShape(const std::string& name);

}  // namespace sb
