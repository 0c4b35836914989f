/*
 * Turns a sprite name, pose and frame into a picture. paintSprite reduces the name to a family,
 * takes the canvas size from it and hands a Painter to that family's paint function, which lays
 * its shapes from back to front. Shapes are distance functions, negative inside, in a space
 * centred on 0 with y pointing up and the frame's top and bottom at 0.5 and -0.5. variantOf
 * repeats, family by family, which poses and frames the painters read, so a change to a painter's
 * use of pose or frame needs the same change there. variantsOf builds its list on that.
 */
#include "presentation/art.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include "presentation/art_parts.h"
#include "presentation/looks.h"
#include "presentation/poses.h"

namespace looks {

using namespace art;

namespace art {

// Matches substrings in table order, not in the order of the name: a name holding both "blue" and
// "red" gives red, because red stands first. A name without a colour word gets a colour hashed
// from the whole name.
Rgba nameColour(const std::string& name) {
    struct Word { const char* w; Rgba c; };
    static const Word words[] = {{"red", rgb(0.9f, 0.2f, 0.2f)},   {"blue", rgb(0.2f, 0.45f, 0.95f)},
                                 {"green", rgb(0.25f, 0.8f, 0.3f)}, {"orange", rgb(1, 0.55f, 0.1f)},
                                 {"yellow", rgb(1, 0.85f, 0.15f)}, {"purple", rgb(0.6f, 0.3f, 0.85f)}};
    for (auto& w : words)
        if (name.find(w.w) != std::string::npos) return w.c;
    return hashColour(name);
}

// Lists the colours in the order they stand in the name: "yellow_blue" finds yellow at 0 and blue
// at 7 and returns yellow, then blue. A word that occurs twice counts once, since find stops at
// the first hit. No colour word gives an empty list, which callers must handle.
std::vector<Rgba> colourWords(const std::string& name) {
    static const char* const words[] = {"blue", "red", "yellow"};
    std::vector<std::pair<std::size_t, Rgba>> found;
    for (const char* w : words)
        if (auto at = name.find(w); at != std::string::npos) found.push_back({at, nameColour(w)});
    // The loop above finds words in table order, so sorting by position is what makes the first
    // colour in the name come out first.
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Rgba> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

// Reads the digits at the very end of the name: "ball3" gives 3, "tile07" gives 7, "star" gives
// the fallback.
int trailingNumber(const std::string& s, int fallback) {
    // Walks back over the digits. The cast matters because isdigit is undefined for negative char
    // values, which non-ASCII bytes can have.
    std::size_t i = s.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
    // Six digits is at most 999999, which fits an int, so stoi below can neither overflow nor meet
    // an empty string.
    if (i == s.size() || s.size() - i > 6) return fallback;
    return std::stoi(s.substr(i));
}

}  // namespace art

namespace {

// --- level pieces ---

void paintStar(Painter& pt, Rgba c) {
    pt.outlined(starShape({0, -0.02f}, 0.48f, 0.21f, 5), c, 0.03f);
    // A smaller, lighter star shifted up and left, leaving a darker rim below and to the right
    // that reads as thickness.
    pt.fill(starShape({-0.02f, 0.0f}, 0.3f, 0.13f, 5), shade(c, 1.15f));
    pt.fill(ellipse({-0.08f, 0.12f}, 0.05f, 0.08f), rgb(1, 1, 1, 0.8f));
}

void paintFlag(Painter& pt, bool raised) {
    pt.fill(box({0, -0.46f}, 0.2f, 0.04f, 0.02f), rgb(0.35f, 0.35f, 0.4f));
    pt.fill(segment({-0.12f, -0.44f}, {-0.12f, 0.42f}, 0.05f), rgb(0.6f, 0.6f, 0.65f));
    pt.fill(circle({-0.12f, 0.44f}, 0.04f), rgb(1, 0.85f, 0.2f));
    // The cloth hangs 0.28 down from here, so it spans 0.12 to 0.4 when raised and -0.33 to -0.05
    // when lowered; its other points are relative to top.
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
    // Frames differ only in the spark's outer radius, 0.08 or 0.1, which makes the fuse flicker.
    pt.fill(starShape({0.32f, 0.4f}, frame % 2 ? 0.1f : 0.08f, 0.04f, 6), rgb(1, 0.8f, 0.1f));
}

void paintBlast(Painter& pt, int frame) {
    // Odd frames pass 0.3 to the outer star and -0.3 to the inner one, so the two layers shift
    // against each other instead of moving as one shape.
    float t = frame % 2 ? 0.3f : 0;
    pt.fill(starShape({0, 0}, 0.5f, 0.3f, 12, t), rgb(0.95f, 0.35f, 0.1f));
    pt.fill(starShape({0, 0}, 0.36f, 0.22f, 10, -t), rgb(1, 0.7f, 0.1f));
    pt.fill(circle({0, 0}, 0.16f), rgb(1, 0.95f, 0.7f));
}

void paintDoor(Painter& pt, Rgba c) {
    pt.outlined(box({0, 0}, 0.46f, 0.48f, 0.04f), shade(c, 0.9f));
    // Planks at x -0.3, 0 and 0.3, shaded 0.65, 0.75 and 0.85. They are 0.22 wide, so 0.08 of the
    // body painted before shows between neighbours as a groove.
    for (int i = -1; i <= 1; ++i) pt.fill(box({i * 0.3f, 0}, 0.11f, 0.44f, 0.02f), shade(c, 0.75f + 0.1f * i));
    pt.fill(box({0, 0.28f}, 0.44f, 0.035f), rgb(0.45f, 0.45f, 0.5f));
    pt.fill(box({0, -0.28f}, 0.44f, 0.035f), rgb(0.45f, 0.45f, 0.5f));
    pt.fill(circle({0.3f, 0}, 0.05f), rgb(0.95f, 0.8f, 0.2f));
}

// A spring pad filling its frame: a base, the spring, the top plate; pressed
// the plate sits low, fired it shoots up.
void paintPad(Painter& pt, Rgba c, const std::string& pose) {
    // Height of the spring's upper end; spring and plate are both built from it. At 0.38 the
    // plate's upper edge is 0.38 + 0.02 + 0.1 = 0.5, the top of the frame, so a higher value would
    // cut it off.
    const float top = pose == "down" ? -0.12f : pose == "fired" ? 0.38f : 0.2f;
    pt.fill(box({0, -0.4f}, 0.47f, 0.1f, 0.04f), rgb(0.3f, 0.3f, 0.35f));
    P prev{-0.3f, -0.3f};
    for (int i = 1; i <= 6; ++i) {
        // Divides the distance from the base to top into six equal rises, so the zigzag squeezes
        // or stretches with the pose: 0.03 a step when down, about 0.083 at rest and 0.113 when
        // fired. The sixth point lands exactly on top.
        const float y = -0.3f + (top + 0.3f) * i / 6.f;
        const P q{i % 2 ? 0.3f : -0.3f, y};
        pt.fill(segment(prev, q, 0.07f), rgb(0.8f, 0.8f, 0.85f));
        prev = q;
    }
    // Painted after the spring so that the plate covers its upper end.
    pt.outlined(box({0, top + 0.02f}, 0.48f, 0.1f, 0.04f), c, 0.035f);
}

// Pressed and unpressed differ in shape as well as colour: a thin bar against a dome.
void paintSwitch(Painter& pt, bool down) {
    pt.fill(box({0, -0.4f}, 0.46f, 0.1f, 0.03f), rgb(0.35f, 0.35f, 0.4f));
    if (down) pt.outlined(box({0, -0.27f}, 0.36f, 0.04f, 0.02f), rgb(0.25f, 0.8f, 0.3f));
    else pt.outlined(ellipse({0, -0.28f}, 0.34f, 0.2f), rgb(0.9f, 0.25f, 0.2f));
}

void paintLight(Painter& pt, Rgba c, bool off) {
    pt.fill(segment({0, -0.46f}, {0, 0.05f}, 0.06f), rgb(0.3f, 0.3f, 0.35f));
    // The translucent glow goes on before the lamp, so the lamp's own colour stays solid in the
    // middle. An unlit lamp loses both glow and highlight.
    if (!off) pt.fill(circle({0, 0.2f}, 0.3f), Rgba{c.r, c.g, c.b, 0.3f});
    pt.outlined(circle({0, 0.2f}, 0.18f), off ? shade(c, 0.3f) : shade(c, 1.2f));
    if (!off) pt.fill(circle({-0.06f, 0.26f}, 0.05f), rgb(1, 1, 1, 0.8f));
}

void paintGear(Painter& pt) {
    Sdf teeth = starShape({0, 0}, 0.48f, 0.36f, 10);
    // max with a negated shape cuts that shape out. At the centre the circle gives -0.12, negated
    // 0.12, which counts as outside, so the hub is a real hole that shows what lies behind.
    pt.outlined([&](P p) { return std::max(teeth(p), -circle({0, 0}, 0.12f)(p)); }, rgb(0.6f, 0.6f, 0.65f));
    pt.fill(ring({0, 0}, 0.25f, 0.03f), rgb(0.4f, 0.4f, 0.45f));
}

void paintPost(Painter& pt, bool broken) {
    Rgba wood = rgb(0.6f, 0.4f, 0.2f);
    if (!broken) {
        pt.outlined(box({0, 0}, 0.16f, 0.48f, 0.03f), wood);
        return;
    }
    // The stump's jagged edge peaks at 0.02 and the loose upper piece starts at 0.1, which leaves
    // a visible gap at the break.
    pt.outlined(polygon({{-0.16f, -0.48f}, {0.16f, -0.48f}, {0.16f, -0.05f}, {0.04f, 0.02f}, {-0.06f, -0.08f}, {-0.16f, 0.0f}}), wood);
    pt.outlined(polygon({{-0.1f, 0.12f}, {0.02f, 0.18f}, {0.2f, 0.1f}, {0.26f, 0.45f}, {-0.04f, 0.48f}}), shade(wood, 0.85f));
}

void paintHeart(Painter& pt, Rgba c) {
    Sdf a = circle({-0.18f, 0.1f}, 0.22f), b = circle({0.18f, 0.1f}, 0.22f);
    // The upper corners lie almost on the two circles' edges (about 0.224 from a centre, radius
    // 0.22), so the sides run into the lobes without a step. Move or resize the circles and these
    // corners must follow.
    Sdf t = polygon({{-0.385f, 0.01f}, {0.385f, 0.01f}, {0, -0.42f}});
    // min joins the three shapes into one, so outlined draws a single contour without inner lines.
    // The shapes are captured by copy, which keeps h independent of the locals.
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

void paintOrb(Painter& pt, Rgba c, int frame) {
    // The halo alternates between radius 0.44 and 0.48 with the frame, while the core stays put,
    // which gives a pulse.
    pt.fill(circle({0, 0}, frame % 2 ? 0.48f : 0.44f), Rgba{c.r, c.g, c.b, 0.3f});
    pt.fill(circle({0, 0}, 0.3f), c);
    pt.fill(circle({-0.08f, 0.08f}, 0.1f), rgb(1, 1, 1, 0.8f));
}

void paintSpikes(Painter& pt) {
    for (int i = 0; i < 4; ++i) {
        // Centres at -0.375, -0.125, 0.125 and 0.375. With a half width of 0.12 the spikes fill
        // the frame's width and leave 0.01 between neighbours.
        float x = -0.375f + i * 0.25f;
        pt.outlined(polygon({{x - 0.12f, -0.48f}, {x, 0.45f}, {x + 0.12f, -0.48f}}), rgb(0.7f, 0.7f, 0.75f), 0.015f);
    }
}

// A round blade with hooked teeth around a red hub.
void paintSaw(Painter& pt) {
    std::vector<P> teeth;
    constexpr int kTeeth = 14;
    for (int i = 0; i < kTeeth; ++i) {
        // A tooth takes 1/14 of the circle. Its edge climbs from radius 0.37 to 0.49 over 80
        // percent of that angle and drops back in the last 20 percent; this uneven split makes the
        // hook and gives the blade a direction.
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
    // Negative below the wave, whose height runs between 0.24 and 0.36.
    Sdf surface = [](P p) { return p.y - (0.3f + 0.06f * std::sin(p.x * 18.f)); };
    // The area under the wave has no lower or side limit, so max with the box clips it to the
    // frame.
    pt.fill([=](P p) { return std::max(surface(p), box({0, 0}, 0.5f, 0.5f)(p)); }, bog);
    // The absolute value turns the surface into a band: it is negative where surface(p) lies
    // between -0.06 and 0, a lighter strip 0.06 deep just under the wave.
    pt.fill([=](P p) { return std::max(std::fabs(surface(p) + 0.03f) - 0.03f, box({0, 0}, 0.5f, 0.5f)(p)); },
            shade(bog, 1.6f));
    for (P b : {P{-0.3f, 0.05f}, P{0.1f, -0.15f}, P{0.34f, 0.12f}, P{-0.08f, 0.2f}})
        pt.fill(ring(b, 0.05f, 0.02f), shade(bog, 1.9f));
}

// A countdown dial: the whole picture turns, so the hand sweeps.
void paintClock(Painter& pt) {
    // The hand is the one part that is not round about the centre. Numerals or tick marks added
    // here would turn along with it.
    pt.outlined(circle({0, 0}, 0.44f), rgb(0.95f, 0.95f, 0.9f), 0.04f);
    pt.fill(ring({0, 0}, 0.36f, 0.05f), rgb(0.9f, 0.25f, 0.2f));
    pt.fill(segment({0, 0}, {0, 0.3f}, 0.07f), kInk);
    pt.fill(circle({0, 0}, 0.07f), kInk);
}

void paintLog(Painter& pt) {
    pt.outlined(circle({0, 0}, 0.47f), rgb(0.55f, 0.35f, 0.18f));
    for (float r : {0.33f, 0.2f, 0.08f}) pt.fill(ring({0, 0}, r, 0.02f), rgb(0.4f, 0.25f, 0.12f));
}

void paintSlab(Painter& pt, Rgba c) {
    // The width follows halfWidth() because the lift's canvas is 256 by 64; a fixed 0.5 would
    // leave the ends unpainted.
    pt.outlined(box({0, 0}, pt.halfWidth() - 0.03f, 0.46f, 0.08f), c);
    pt.fill(box({0, 0.22f}, pt.halfWidth() - 0.1f, 0.08f, 0.04f), shade(c, 1.15f));
}

void paintCloud(Painter& pt) {
    // Three circles make the puffs and the rounded box fills the hollows between them, giving a
    // nearly flat underside at about -0.26. Joined by min, they paint as one shape, so the slight
    // transparency does not double where they overlap.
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

// Paints from far to near: sky, sun or moon, far hills, near hills, clouds. Horizontal places are
// fractions of the half width, so the layout follows the canvas shape.
void paintBackground(Painter& pt, int number) {
    static const Rgba skies[4][2] = {{rgb(0.45f, 0.75f, 0.98f), rgb(0.85f, 0.95f, 1)},
                                     {rgb(0.98f, 0.6f, 0.35f), rgb(1, 0.9f, 0.7f)},
                                     {rgb(0.12f, 0.15f, 0.35f), rgb(0.35f, 0.3f, 0.55f)},
                                     {rgb(0.55f, 0.85f, 0.75f), rgb(0.9f, 1, 0.95f)}};
    // Numbers start at 1 and repeat after four: 1 and 5 use the first pair, while zero and
    // negative numbers are raised to 1.
    const Rgba* sky = skies[(std::max(number, 1) - 1) % 4];
    float hw = pt.halfWidth();
    // p.y + 0.5 runs from 0 at the bottom to 1 at the top, blending from the pair's second colour
    // up to its first. The box reaches past the frame so no border pixel stays half covered.
    pt.fillWith(box({0, 0}, hw + 0.01f, 0.51f), [&](P p) { return mix(sky[1], sky[0], p.y + 0.5f); });
    // A remainder of 3 selects the dark third pair, index 2 in skies, so the disc turns pale there
    // like a moon. Reordering the skies means changing this test too.
    pt.fill(circle({hw * 0.6f, 0.3f}, 0.09f), number % 4 == 3 ? rgb(0.95f, 0.95f, 0.85f) : rgb(1, 0.95f, 0.6f));
    // Both hill colours start from the sky's upper colour; the far range takes less green than the
    // near one (0.6 against 0.85), so it fades into the distance.
    Rgba far = mix(sky[0], rgb(0.3f, 0.55f, 0.4f), 0.6f);
    Rgba near = mix(sky[0], rgb(0.2f, 0.55f, 0.25f), 0.85f);
    // Everything below the curve is filled down to the bottom edge. Far crests lie between -0.2
    // and -0.04 and near ones between -0.37 and -0.23, so the near range, painted second, leaves a
    // strip of the far one visible.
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
    // A full ring, painted first: the body's upper edge at 0.07 hides its lower part and leaves an
    // arch.
    pt.fill(ring({0, 0.1f}, 0.17f, 0.07f), rgb(0.6f, 0.6f, 0.65f));
    pt.outlined(box({0, -0.15f}, 0.28f, 0.22f, 0.05f), rgb(0.95f, 0.75f, 0.2f));
    pt.fill(circle({0, -0.12f}, 0.05f), kInk);
    pt.fill(box({0, -0.22f}, 0.02f, 0.06f), kInk);
}

void paintPanel(Painter& pt, Rgba c) {
    pt.outlined(box({0, 0}, pt.halfWidth() - 0.02f, 0.48f, 0.08f), c, 0.015f);
}

// A cube zombie: a rounded block with a face; flat and defeated show crossed eyes.
void paintCube(Painter& pt, Rgba c, const std::string& pose) {
    pt.outlined(box({0, 0}, 0.44f, 0.44f, 0.12f), c, 0.035f);
    pt.fill(box({0, 0.3f}, 0.34f, 0.06f, 0.04f), shade(c, 1.15f));
    // Both beaten poses get the same face; any other pose, known or not, gets open eyes.
    const bool beaten = pose == "flat" || pose == "defeated";
    for (float x : {-0.17f, 0.17f}) {
        if (beaten) {
            pt.fill(segment({x - 0.07f, 0.05f}, {x + 0.07f, 0.19f}, 0.03f), kInk);
            pt.fill(segment({x - 0.07f, 0.19f}, {x + 0.07f, 0.05f}, 0.03f), kInk);
        } else {
            pt.fill(circle({x, 0.12f}, 0.09f), kWhite);
            // Both pupils shift the same way, right and down, so the eyes look in one direction.
            pt.fill(circle({x + 0.02f, 0.1f}, 0.045f), kInk);
        }
    }
    // The upper edge zigzags between -0.2 and -0.13 and the lower edge is straight, which reads as
    // a toothed mouth in a single polygon.
    pt.fill(polygon({{-0.2f, -0.2f}, {-0.1f, -0.13f}, {0, -0.2f}, {0.1f, -0.13f}, {0.2f, -0.2f}, {0.2f, -0.26f},
                     {-0.2f, -0.26f}}), kInk);
}

// A hit counter's pip: a red one is square, a green one round, so they tell
// apart without their colour.
void paintPip(Painter& pt, bool green) {
    if (green) pt.outlined(circle({0, 0}, 0.4f), rgb(0.25f, 0.85f, 0.3f), 0.08f);
    else pt.outlined(box({0, 0}, 0.36f, 0.36f, 0.04f), rgb(0.9f, 0.2f, 0.2f), 0.08f);
}

// A signal lamp: red is an octagon with a bar across (stop), green a circle
// with an arrow pointing on (go).
void paintSignal(Painter& pt, bool green) {
    pt.outlined(box({0, 0}, 0.47f, 0.47f, 0.1f), rgb(0.2f, 0.2f, 0.24f), 0.03f);
    if (green) {
        pt.fill(circle({0, 0}, 0.44f), rgb(0.25f, 0.9f, 0.35f, 0.3f));
        pt.outlined(circle({0, 0}, 0.36f), rgb(0.25f, 0.85f, 0.3f), 0.03f);
        // The arrow's shaft and head are one polygon, listed around its edge; the tip is at x
        // 0.24.
        pt.fill(polygon({{-0.2f, 0.08f}, {0.04f, 0.08f}, {0.04f, 0.2f}, {0.24f, 0}, {0.04f, -0.2f}, {0.04f, -0.08f},
                         {-0.2f, -0.08f}}), kWhite);
        return;
    }
    std::vector<P> oct;
    for (int i = 0; i < 8; ++i) {
        // The half step puts corners at 22.5, 67.5 degrees and so on, so the octagon rests on a
        // flat side like a stop sign instead of standing on a corner.
        const float a = (i + 0.5f) * 3.14159265f / 4;
        oct.push_back({0.38f * std::cos(a), 0.38f * std::sin(a)});
    }
    pt.outlined(polygon(std::move(oct)), rgb(0.9f, 0.2f, 0.2f), 0.03f);
    pt.fill(box({0, 0}, 0.22f, 0.06f, 0.02f), kWhite);
}

// A crack with a plaster across it: the mark of a cube zombie that was hit.
void paintMark(Painter& pt) {
    const Rgba dark = rgb(0.2f, 0.15f, 0.15f);
    pt.fill(segment({-0.3f, 0.35f}, {-0.05f, 0.1f}, 0.04f), dark);
    pt.fill(segment({-0.05f, 0.1f}, {-0.15f, -0.1f}, 0.04f), dark);
    pt.fill(segment({-0.15f, -0.1f}, {0.2f, -0.35f}, 0.04f), dark);
    // Painted last so that the plaster lies over the crack.
    pt.outlined(polygon({{-0.28f, -0.1f}, {-0.18f, -0.24f}, {0.28f, 0.1f}, {0.18f, 0.24f}}), rgb(0.95f, 0.85f, 0.7f), 0.02f);
}

// Where an invisible block stands: a faint outline.
void paintGhost(Painter& pt) {
    // Mostly transparent, with an alpha of 0.18, so the scene behind stays readable.
    pt.fill(box({0, 0}, pt.halfWidth() - 0.04f, 0.46f, 0.08f), rgb(0.8f, 0.85f, 1, 0.18f));
    pt.fill(ring({0, 0}, 0.3f, 0.02f), rgb(0.8f, 0.85f, 1, 0.5f));
}

// Also the fallback for families without a painter: colour words or the name's hash keep such
// blocks apart.
void paintBlock(Painter& pt, const std::string& name) {
    Rgba c = nameColour(name);
    pt.outlined(box({0, 0}, pt.halfWidth() - 0.03f, 0.47f, 0.08f), c);
    pt.fill(box({0, 0.25f}, pt.halfWidth() - 0.1f, 0.08f, 0.05f), shade(c, 1.2f));
}


}  // namespace

// Dispatches on the family; the full sprite name is still passed on where it carries a colour, a
// number or a word such as "empty" or "glider". Most painters draw on pt, but buttons and tiles
// return a picture made elsewhere and leave pt unused.
sb::Picture paintSprite(const std::string& sprite, const std::string& pose, int frame) {
    const std::string family = familyOf(sprite);
    // Canvas width and height in pixels. A family not listed here gets 128 by 128, so a new wide
    // or flat sprite needs an entry in both lines, and its painter should then size itself from
    // halfWidth().
    const int wide = family == "background" ? 512 : family == "lift" || family == "panel" ? 256 : family == "mover" || family == "paddle" ? 192 : family == "target" ? 64 : 128;
    const int high = family == "background" ? 288 : family == "lift" || family == "panel" ? 64 : family == "paddle" ? 48 : 128;
    Painter pt(wide, high);
    const Rgba zombieSkin = rgb(0.45f, 0.75f, 0.35f), zombieCloth = rgb(0.35f, 0.3f, 0.55f);
    if (family == "ball") paintBall(pt, trailingNumber(sprite, 1), pose);
    else if (family == "zombie") {
        // Two or more colour words, or the prefix "zombie_colour" (rfind at position 0 tests just
        // the start), make a colour zombie. A single colour word without that prefix merely tints
        // the skin of an ordinary one.
        const std::vector<Rgba> colours = colourWords(sprite);
        if (colours.size() > 1 || sprite.rfind("zombie_colour", 0) == 0) {
            // A colour zombie: dressed in its first colour, a badge a colour it still has.
            paintWalker(pt, pose, frame, false, zombieSkin, colours.empty() ? zombieCloth : colours[0]);
            // With no colours left the list is empty: the zombie falls back to the usual cloth and
            // gets no badges.
            paintColourBadges(pt, colours);
        } else {
            // The skin moves 35 percent towards the name's colour, so kinds of zombie can be told
            // apart yet still look greenish. The two plain names skip this, as their hashed colour
            // would tint them as well.
            Rgba skin = sprite == "zombie" || sprite == "zom" ? zombieSkin : mix(zombieSkin, nameColour(sprite), 0.35f);
            paintWalker(pt, pose, frame, false, skin, zombieCloth, sprite.find("glider") != std::string::npos);
        }
    } else if (family == "bossball") paintBomber(pt, pose);
    else if (family == "boss") paintWalker(pt, pose, frame, true, rgb(0.75f, 0.35f, 0.55f), rgb(0.25f, 0.2f, 0.25f));
    else if (family == "star") paintStar(pt, sprite.find("empty") != std::string::npos ? rgb(0.5f, 0.5f, 0.5f) : rgb(1, 0.82f, 0.1f));
    else if (family == "flag") paintFlag(pt, pose == "raised");
    else if (family == "bomb") {
        // A bomb changes into the explosion by pose, sharing its painter with the separate blast
        // family.
        if (pose == "blast") paintBlast(pt, frame);
        else paintBomb(pt, frame);
    } else if (family == "blast") paintBlast(pt, frame);
    else if (family == "door") paintDoor(pt, sprite == "door" ? rgb(0.55f, 0.38f, 0.22f) : nameColour(sprite));
    else if (family == "pad") paintPad(pt, sprite == "pad" ? rgb(0.95f, 0.55f, 0.15f) : nameColour(sprite), pose);
    else if (family == "gate") paintGate(pt, sprite);
    else if (family == "target") paintTarget(pt, sprite);
    else if (family == "token") paintToken(pt, sprite);
    else if (family == "switch") paintSwitch(pt, pose == "down");
    else if (family == "button") return sb::paintUiShape("roundrect");
    else if (family == "sign") {
        pt.fill(box({0, -0.3f}, 0.05f, 0.2f), rgb(0.45f, 0.3f, 0.15f));
        pt.outlined(box({0, 0.1f}, 0.42f, 0.24f, 0.04f), rgb(0.75f, 0.55f, 0.3f));
        pt.fill(polygon({{-0.2f, 0.06f}, {0.12f, 0.06f}, {0.12f, 0.0f}, {0.26f, 0.12f}, {0.12f, 0.24f}, {0.12f, 0.18f}, {-0.2f, 0.18f}}),
                rgb(0.4f, 0.25f, 0.1f));
    } else if (family == "goal") {
        pt.fill(segment({-0.4f, -0.48f}, {-0.4f, 0.44f}, 0.06f), rgb(0.6f, 0.6f, 0.65f));
        pt.fill(segment({0.4f, -0.48f}, {0.4f, 0.44f}, 0.06f), rgb(0.6f, 0.6f, 0.65f));
        // Two rows of eight squares with centres from -0.35 to 0.35. They are 0.1 wide, so they
        // touch and span -0.4 to 0.4, from post to post; the parity of row plus column alternates
        // the colours.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 8; ++c)
                pt.fill(box({-0.35f + c * 0.1f, 0.38f - r * 0.1f}, 0.05f, 0.05f), (r + c) % 2 ? kInk : kWhite);
    }
    else if (family == "light") paintLight(pt, nameColour(sprite), pose == "off");
    else if (family == "cube") {
        // White and grey are tested first because nameColour has no entry for them and would
        // return a hashed colour.
        Rgba c = sprite.find("white") != std::string::npos ? rgb(0.95f, 0.95f, 0.95f)
                 : sprite.find("grey") != std::string::npos ? rgb(0.6f, 0.62f, 0.66f)
                 : sprite == "cubezombie" ? zombieSkin : nameColour(sprite);
        paintCube(pt, c, pose);
    }
    else if (family == "pip") paintPip(pt, sprite.find("green") != std::string::npos);
    else if (family == "signal") paintSignal(pt, sprite.find("green") != std::string::npos);
    else if (family == "mark") paintMark(pt);
    else if (family == "ghost") paintGhost(pt);
    else if (family == "gear") paintGear(pt);
    else if (family == "post") paintPost(pt, pose == "broken");
    else if (family == "hand") paintHand(pt, rgb(0.75f, 0.35f, 0.55f), pose == "broken");
    else if (family == "leg") paintLeg(pt, rgb(0.75f, 0.35f, 0.55f), pose == "broken");
    else if (family == "heart" || family == "lives") paintHeart(pt, rgb(0.92f, 0.2f, 0.3f));
    else if (family == "crate") paintCrate(pt);
    else if (family == "key") paintKey(pt, sprite);
    else if (family == "arrow") paintArrow(pt);
    else if (family == "mover") paintMover(pt, sprite == "mover" ? rgb(0.55f, 0.6f, 0.7f) : nameColour(sprite), sprite.find("up") != std::string::npos);
    else if (family == "wheel") paintWheel(pt);
    else if (family == "lever") paintLever(pt, sprite.find("down") == std::string::npos);
    else if (family == "paddle") paintPaddle(pt, sprite == "paddle" ? rgb(0.75f, 0.5f, 0.3f) : nameColour(sprite));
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


// Reduces a request to what changes the picture, so requests that look alike share one variant. A
// pose or frame that a painter reads but this function drops is replaced by the plain one. For
// example, a switch asked for "walk" with frame 1 becomes the plain pose with frame 0.
sb::SpriteVariant variantOf(const std::string& sprite, const std::string& pose, int frame) {
    const std::string family = familyOf(sprite);
    // Returns the pose if it is among those the family reads, otherwise the empty plain pose.
    auto shown = [&](std::initializer_list<const char*> read) {
        for (const char* p : read)
            if (pose == p) return pose;
        return std::string();
    };
    // The painters test frame % 2, so frames 1, 3 and 5 are the same picture and share one
    // variant.
    frame %= 2;
    if (family == "ball") return {shown({"bounce", "hurt", "recover", "float", "fall", "dead"}), 0};
    if (family == "zombie" || family == "boss") {
        // "broken" belongs here because paintWalker draws a crack across the head for it.
        std::string p = shown({"walk", "flat", "defeated", "broken"});
        // A beaten glider is painted without wings, so its frame no longer matters and drops to 0.
        const bool down = p == "flat" || p == "defeated";
        const bool flaps = sprite.find("glider") != std::string::npos && !down;  // its wings beat in every pose
        return {p, p == "walk" || flaps ? frame : 0};
    }
    if (family == "bossball" || family == "cube") return {shown({"flat", "defeated"}), 0};
    if (family == "flag") return {shown({"raised"}), 0};
    // The frame counts in both poses: it moves the spark on the fuse and the stars of the blast.
    if (family == "bomb") return {shown({"blast"}), frame};
    // These ignore the pose but change with the frame.
    if (family == "blast" || family == "orb") return {"", frame};
    if (family == "pad") return {shown({"down", "fired"}), 0};
    if (family == "switch") return {shown({"down"}), 0};
    if (family == "light") return {shown({"off"}), 0};
    if (family == "post" || family == "hand" || family == "leg") return {shown({"broken"}), 0};
    // The remaining families look the same in any pose; differences such as a lever's position
    // come from the sprite name.
    return {"", 0};
}

// Runs the known poses with both frames through variantOf and keeps the distinct results in the
// order first seen. A family that reads neither pose nor frame collapses to one entry. A pose
// missing from posesGiven() does not appear in the list, even if a painter reads it.
std::vector<sb::SpriteVariant> variantsOf(const std::string& sprite) {
    std::vector<sb::SpriteVariant> all;
    for (const std::string& pose : posesGiven())
        for (int frame : {0, 1}) {
            sb::SpriteVariant v = variantOf(sprite, pose, frame);
            if (std::find(all.begin(), all.end(), v) == all.end()) all.push_back(std::move(v));
        }
    return all;
}

sb::Picture paintTile(int number, bool top) {
    Painter pt(64, 64);
    struct Material { Rgba body, edge; };
    static const Material materials[] = {
        {rgb(0.6f, 0.4f, 0.22f), rgb(0.3f, 0.75f, 0.25f)},   // earth with grass
        {rgb(0.55f, 0.55f, 0.6f), rgb(0.7f, 0.7f, 0.75f)},   // stone
        {rgb(0.9f, 0.8f, 0.5f), rgb(0.95f, 0.88f, 0.6f)},    // sand
        {rgb(0.7f, 0.88f, 0.98f), rgb(0.92f, 0.97f, 1)},     // ice
    };
    // Materials repeat after four: 1 and 5 are earth, 2 and 6 stone. Zero and negative numbers
    // count as 1.
    const Material& m = materials[(std::max(number, 1) - 1) % 4];
    // Slightly larger than the tile, so its border pixels are fully covered and neighbouring tiles
    // meet without a seam. Brightness rises from 0.9 at the bottom to 1.05 at the top.
    pt.fillWith(box({0, 0}, 0.51f, 0.51f), [&](P p) { return shade(m.body, 0.9f + 0.15f * (p.y + 0.5f)); });
    // Seeded by the tile number, so a tile looks the same whenever it is painted, while tiles 1
    // and 5 share a material but get different speckles.
    uint32_t h = hashOf("tile" + std::to_string(number));
    for (int i = 0; i < 4; ++i) {
        // Takes different bits of the one hash for each speckle. After the scaling below, x stays
        // within 0.4 of the centre and y between -0.42 and about 0.27, which keeps whole speckles
        // inside the tile.
        float x = ((h >> (i * 5)) % 100) / 100.f - 0.5f, y = ((h >> (i * 3 + 7)) % 100) / 100.f - 0.6f;
        pt.fill(ellipse({x * 0.8f, y * 0.7f}, 0.07f, 0.045f), shade(m.body, 0.75f));
    }
    // A remainder of 2 is the stone material, index 1 above; the lines split it into blocks.
    if (number % 4 == 2) {
        pt.fill(box({0, 0}, 0.51f, 0.012f), shade(m.body, 0.7f));
        pt.fill(box({0, 0}, 0.012f, 0.25f), shade(m.body, 0.7f));
    }
    if (top) {
        // Makes a shape that is solid from a wavy lower edge up to the tile's top. The factor 25
        // gives almost exactly four waves across the tile (25 / 6.283 = 3.98), so the fringe lines
        // up with the next tile's.
        auto band = [](float from) {
            return [from](P p) { return std::max(from + 0.04f * std::sin(p.x * 25.f) - p.y, p.y - 0.5f); };
        };
        // The bands start higher one after another and cover each other, leaving a dark fringe
        // about 0.06 deep, then the edge colour, then a bright strip from about 0.44. Painted in
        // another order, the tallest band would hide the rest.
        pt.fill(band(0.2f), shade(m.edge, 0.7f));
        pt.fill(band(0.26f), m.edge);
        pt.fill(band(0.44f), shade(m.edge, 1.2f));
    }
    return pt.picture();
}

}  // namespace looks
