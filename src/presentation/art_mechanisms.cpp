// Pictures of the pieces that push, carry and lock: the arrow over a pad,
// shuttle blocks and wheels, the lever, the turning paddle, and the colour
// keys and gates, whose colour also has a shape of its own (red round, blue
// square, orange three-cornered) so a player who cannot tell the colours
// apart still matches a key to its gate.
#include <cmath>

#include "presentation/art_parts.h"

namespace looks::art {

namespace {

// The mark of a colour word in a name, at `c` with radius `r`.
Sdf colourMark(const std::string& name, P c, float r) {
    if (name.find("blue") != std::string::npos) return box(c, r * 0.85f, r * 0.85f, r * 0.1f);
    if (name.find("orange") != std::string::npos)
        return polygon({{c.x - r, c.y - r * 0.8f}, {c.x + r, c.y - r * 0.8f}, {c.x, c.y + r}});
    if (name.find("red") != std::string::npos) return circle(c, r);
    return polygon({{c.x, c.y - r}, {c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}});  // other colours: a diamond
}

}  // namespace

// An arrow pointing up: the object turns it to where the pad throws.
void paintArrow(Painter& pt) {
    Sdf head = polygon({{-0.3f, 0.08f}, {0, 0.46f}, {0.3f, 0.08f}});
    Sdf shaft = box({0, -0.16f}, 0.1f, 0.28f, 0.03f);
    pt.outlined([=](P p) { return std::min(head(p), shaft(p)); }, rgb(1, 0.95f, 0.55f, 0.9f), 0.035f);
}

// A heavy block with chevrons on both sides: it goes back and forth.
void paintMover(Painter& pt, Rgba c, bool vertical) {
    const float hw = pt.halfWidth();
    pt.outlined(box({0, 0}, hw - 0.03f, 0.46f, 0.06f), c);
    pt.fill(box({0, 0}, hw - 0.12f, 0.36f, 0.04f), shade(c, 0.8f));
    for (float s : {-1.f, 1.f}) {
        std::vector<P> v = vertical
            ? std::vector<P>{{-0.16f, s * 0.12f}, {0, s * 0.3f}, {0.16f, s * 0.12f}}
            : std::vector<P>{{s * (hw - 0.42f), -0.16f}, {s * (hw - 0.24f), 0}, {s * (hw - 0.42f), 0.16f}};
        pt.fill(polygon(v), rgb(1, 0.9f, 0.3f));
    }
    for (float x : {-hw + 0.12f, hw - 0.12f})
        for (float y : {-0.34f, 0.34f}) pt.fill(circle({x, y}, 0.04f), rgb(0.35f, 0.35f, 0.4f));
}

// A spoked wheel with a tyre.
void paintWheel(Painter& pt) {
    pt.outlined(circle({0, 0}, 0.47f), rgb(0.2f, 0.2f, 0.24f), 0.02f);
    pt.fill(ring({0, 0}, 0.3f, 0.04f), rgb(0.7f, 0.7f, 0.75f));
    for (int k = 0; k < 6; ++k) {
        const float a = k * 3.14159265f / 3;
        pt.fill(segment({0, 0}, {0.3f * std::cos(a), 0.3f * std::sin(a)}, 0.035f), rgb(0.7f, 0.7f, 0.75f));
    }
    pt.fill(circle({0, 0}, 0.08f), rgb(0.95f, 0.75f, 0.2f));
}

// A lever on its base; the arrow on the base says where it sends the lift.
void paintLever(Painter& pt, bool up) {
    const float tip = up ? 0.32f : -0.32f;
    pt.fill(segment({0, -0.3f}, {tip, 0.36f}, 0.05f), rgb(0.55f, 0.55f, 0.6f));
    pt.outlined(circle({tip, 0.38f}, 0.1f), rgb(0.9f, 0.25f, 0.2f));
    pt.outlined(box({0, -0.36f}, 0.42f, 0.12f, 0.04f), rgb(0.4f, 0.4f, 0.45f));
    const float d = up ? 1 : -1;
    pt.fill(polygon({{-0.1f, -0.36f - d * 0.07f}, {0, -0.36f + d * 0.08f}, {0.1f, -0.36f - d * 0.07f}}), rgb(1, 0.9f, 0.3f));
}

// A plank on a hub, turned by its object.
void paintPaddle(Painter& pt, Rgba c) {
    const float hw = pt.halfWidth();
    pt.outlined(box({0, 0}, hw - 0.03f, 0.3f, 0.08f), c);
    pt.fill(box({0, 0}, hw - 0.14f, 0.06f), shade(c, 0.8f));
    pt.outlined(circle({0, 0}, 0.16f), rgb(0.5f, 0.5f, 0.55f));
}

// A key whose bow is the mark of its colour.
void paintKey(Painter& pt, const std::string& name) {
    const Rgba c = nameColour(name);
    Sdf bow = colourMark(name, {-0.22f, 0}, 0.2f);
    pt.outlined([=](P p) { return std::max(bow(p), -colourMark(name, {-0.22f, 0}, 0.08f)(p)); }, c, 0.02f);
    pt.outlined(box({0.14f, 0}, 0.2f, 0.045f), c, 0.015f);
    pt.outlined(box({0.28f, -0.08f}, 0.035f, 0.07f), c, 0.015f);
    pt.outlined(box({0.18f, -0.07f}, 0.035f, 0.05f), c, 0.015f);
}

// A colour target: a pillar of its colour with rings and the mark of its
// colour, on a canvas twice as high as wide.
void paintTarget(Painter& pt, const std::string& name) {
    const Rgba c = nameColour(name);
    pt.outlined(box({0, 0}, 0.22f, 0.48f, 0.06f), shade(c, 0.75f), 0.03f);
    pt.fill(box({-0.12f, 0}, 0.04f, 0.4f, 0.02f), shade(c, 1.25f));
    for (float y : {0.22f, -0.22f}) {
        pt.outlined(circle({0, y}, 0.17f), c, 0.02f);
        pt.fill(ring({0, y}, 0.1f, 0.025f), kWhite);
        pt.outlined(colourMark(name, {0, y}, 0.06f), kWhite, 0.015f);
    }
}

// A mark of a boss's row: one hit still to come. A colour fight's is a badge
// of its target's colour and shape; the bomber's two rows go together as a
// ring ("token_ring") with a bomb over it ("token_bomb"); any other boss's a
// badge with a skull. A "token_socket" is the dim place a spent one leaves.
void paintToken(Painter& pt, const std::string& name) {
    const Rgba dark = rgb(0.16f, 0.14f, 0.2f);
    if (name.find("bomb") != std::string::npos) {
        pt.outlined(circle({-0.03f, -0.05f}, 0.22f), rgb(0.2f, 0.2f, 0.25f), 0.02f);
        pt.fill(segment({0.1f, 0.1f}, {0.2f, 0.24f}, 0.035f), rgb(0.6f, 0.45f, 0.3f));
        pt.fill(circle({0.22f, 0.27f}, 0.06f), rgb(1, 0.6f, 0.1f));
        pt.fill(ellipse({-0.1f, 0.03f}, 0.06f, 0.04f), rgb(1, 1, 1, 0.5f));
        return;
    }
    if (name.find("socket") != std::string::npos) {  // a spent hit's place
        pt.fill(circle({0, 0}, 0.42f), rgb(0.1f, 0.1f, 0.14f, 0.55f));
        pt.fill(ring({0, 0}, 0.38f, 0.03f), rgb(1, 1, 1, 0.25f));
        return;
    }
    const bool plain = name.find("ring") != std::string::npos;
    const bool colour = !colourWords(name).empty();
    const Rgba c = plain ? rgb(1, 0.78f, 0.2f) : colour ? nameColour(name) : rgb(0.85f, 0.25f, 0.35f);
    pt.outlined(circle({0, 0}, 0.46f), dark, 0.03f);
    pt.fill(ring({0, 0}, 0.4f, 0.045f), c);
    if (plain) return;
    if (colour) {
        pt.outlined(colourMark(name, {0, 0}, 0.24f), c, 0.03f);
        return;
    }
    pt.fill(circle({0, 0.04f}, 0.22f), kWhite);
    pt.fill(box({0, -0.17f}, 0.12f, 0.07f, 0.03f), kWhite);
    for (float x : {-0.09f, 0.09f}) pt.fill(circle({x, 0.04f}, 0.065f), dark);
}

// A barred gate with the mark of its colour as the lock in the middle.
void paintGate(Painter& pt, const std::string& name) {
    const Rgba c = nameColour(name);
    pt.outlined(box({0, 0}, 0.46f, 0.48f, 0.03f), rgb(0.35f, 0.35f, 0.4f));
    pt.fill(box({0, 0}, 0.38f, 0.4f), rgb(0.15f, 0.15f, 0.2f));
    for (int i = -2; i <= 2; ++i) pt.fill(box({i * 0.15f, 0}, 0.04f, 0.4f), shade(c, 0.85f));
    pt.outlined(colourMark(name, {0, 0}, 0.28f), c, 0.03f);
    pt.fill(colourMark(name, {0, 0}, 0.1f), kInk);
}

}  // namespace looks::art
