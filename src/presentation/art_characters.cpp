/*
 * Paints the figures with faces or limbs: balls, walking zombies and bosses, the rolling bomber,
 * the separate hand and leg, and the badges over colour zombies. The pose string selects eyes,
 * mouth and stance, and a pose a painter does not test falls through to its default look. Shapes
 * are laid from back to front, so the order of the calls decides what hides what. The balls,
 * walkers and bomber share eye, which scales its drawing from a centre and a radius.
 */
#include <algorithm>
#include <cmath>

#include "presentation/art.h"
#include "presentation/art_parts.h"

namespace looks::art {

namespace {

// --- faces shared by balls and zombies ---

enum class Eyes { Open, Happy, Squeeze, Sleepy, Wide, Cross };

// The last three arguments matter to some kinds only: look moves the pupil of Open and Wide, lid
// colours the eyelid of Sleepy, and side mirrors Squeeze.
void eye(Painter& pt, P c, float r, Eyes kind, P look, Rgba lid, int side) {
    switch (kind) {
        case Eyes::Open:
        case Eyes::Wide: {
            // Wide enlarges the white by a quarter but shrinks the pupil from 0.5 to 0.3 of r, and
            // that contrast gives the startled stare.
            float er = kind == Eyes::Wide ? r * 1.25f : r;
            // A slightly larger dark disc under the white one leaves a rim of 0.012, whatever the
            // eye's size.
            pt.fill(circle(c, er + 0.012f), kInk);
            pt.fill(circle(c, er), kWhite);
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
            // With side 1 the strokes meet at the right and form ">", with -1 they form "<". The
            // left eye takes 1 and the right eye -1, so both point at the nose.
            float s = static_cast<float>(side);
            pt.fill(segment(c + P{-r * s, r * 0.6f}, c + P{r * 0.8f * s, 0}, 0.03f), kInk);
            pt.fill(segment(c + P{r * 0.8f * s, 0}, c + P{-r * s, -r * 0.6f}, 0.03f), kInk);
            break;
        }
        case Eyes::Sleepy:
            pt.fill(circle(c, r + 0.012f), kInk);
            pt.fill(circle(c, r), kWhite);
            pt.fill(circle(c + P{0, -r * 0.3f}, r * 0.45f), kInk);
            // The lid spans from just below the eye's middle to just above its top and is a little
            // wider than the rim, so it hides the whole upper half. It needs the colour of the
            // surrounding skin to pass for a lid.
            pt.fill(box(c + P{0, r * 0.5f}, r + 0.02f, r * 0.55f), lid);
            pt.fill(segment(c + P{-r, 0}, c + P{r, 0}, 0.02f), kInk);
            break;
        case Eyes::Cross:
            pt.fill(segment(c + P{-r, -r}, c + P{r, r}, 0.035f), kInk);
            pt.fill(segment(c + P{-r, r}, c + P{r, -r}, 0.035f), kInk);
            break;
    }
}

// Draws half a sine wave as eight short strokes. The corners stay at c.y and the middle drops by
// depth: the ball's call has corners at -0.12 and its lowest point at -0.2.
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

}  // namespace

// --- the six balls ---

void paintBall(Painter& pt, int which, const std::string& pose) {
    static const Rgba colours[kBallCount] = {rgb(1, 0.6f, 0.15f), rgb(0.25f, 0.6f, 1), rgb(0.35f, 0.8f, 0.3f),
                                             rgb(0.65f, 0.4f, 0.9f), rgb(0.95f, 0.3f, 0.35f), rgb(1, 0.85f, 0.2f)};
    // Ball numbers start at 1. Numbers out of range take the nearest ball, 0 the first and 9 the
    // sixth, so the table cannot be overrun. Raising kBallCount calls for another colour above.
    int i = std::clamp(which, 1, kBallCount) - 1;
    Rgba base = colours[i];
    const float R = 0.47f;
    pt.fill(circle({0, 0}, R + 0.02f), shade(base, 0.45f));
    pt.fillWith(circle({0, 0}, R), [&](P p) {
        // Brightness falls with distance from a light spot up and left of the centre, at 0.9 per
        // unit. The far edge would reach about 0.52, so the lower limit of 0.6 keeps it from going
        // too dark.
        float light = std::clamp(1.15f - len(p - P{-0.15f, 0.18f}) * 0.9f, 0.6f, 1.2f);
        return shade(base, light);
    });
    // What sets each ball apart.
    switch (i) {
        // The index is one less than the ball number, so this is ball 2; ball 1 has no extra. max
        // keeps the part of the stripe, y -0.33 to -0.23, that lies inside the ball.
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
            pt.outlined(polygon({{-0.2f, 0.3f}, {-0.2f, 0.44f}, {-0.1f, 0.36f}, {0, 0.46f}, {0.1f, 0.36f},
                                 {0.2f, 0.44f}, {0.2f, 0.3f}}),
                        rgb(1, 0.95f, 0.5f), 0.015f);
            break;
        default: break;
    }

    P le{-0.15f, 0.08f}, re{0.15f, 0.08f};
    P look{0.02f, 0};
    // Open eyes, and the smile in the last branch below, are the look for the plain pose and for
    // poses not named here.
    Eyes eyes = Eyes::Open;
    if (pose == "bounce") eyes = Eyes::Happy;
    else if (pose == "hurt") eyes = Eyes::Squeeze;
    else if (pose == "recover") eyes = Eyes::Sleepy;
    else if (pose == "float") { eyes = Eyes::Wide; look = {0, 0.03f}; }
    else if (pose == "fall") eyes = Eyes::Wide;
    else if (pose == "dead") eyes = Eyes::Cross;
    // Painted after the ball's markings, so the face stays on top of them.
    eye(pt, le, 0.085f, eyes, look, base, 1);
    eye(pt, re, 0.085f, eyes, look, base, -1);

    Rgba mouth = rgb(0.55f, 0.1f, 0.12f);
    if (pose == "bounce") {
        // max with p.y + 0.1 keeps the part of the circle below y -0.1, a half disc for the open
        // grin. The smaller red one is cut a little lower, which leaves a dark lip all round.
        pt.fill([&](P p) { return std::max(circle({0, -0.1f}, 0.17f)(p), p.y + 0.1f); }, kInk);
        pt.fill([&](P p) { return std::max(circle({0, -0.1f}, 0.14f)(p), p.y + 0.12f); }, mouth);
    } else if (pose == "hurt" || pose == "fall") {
        float r = pose == "fall" ? 0.09f : 0.06f;
        pt.fill(ellipse({0, -0.18f}, r + 0.015f, r * 1.2f + 0.015f), kInk);
        pt.fill(ellipse({0, -0.18f}, r, r * 1.2f), mouth);
        if (pose == "fall") {
            // The inner ends are higher than the outer ones, so the brows look frightened; the
            // bomber's slope the other way for a scowl.
            pt.fill(segment({-0.24f, 0.25f}, {-0.08f, 0.3f}, 0.025f), kInk);
            pt.fill(segment({0.24f, 0.25f}, {0.08f, 0.3f}, 0.025f), kInk);
        }
    } else if (pose == "recover") {
        P prev{-0.14f, -0.16f};
        for (int k = 1; k <= 8; ++k) {
            // Eight steps of 0.035 carry the line from -0.14 to 0.14, while the sine moves it up
            // and down by at most 0.03, giving a queasy wavy mouth.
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

namespace {

// --- zombies and bosses (drawn facing right) ---

// Ragged bat wings behind the back of a zombie that flies; they beat with the
// walk frames.
void paintWings(Painter& pt, int frame) {
    // Outer points get the full lift and those near the back little or none, so the wings swing
    // from their roots instead of sliding as a whole.
    const float lift = frame % 2 ? 0.06f : -0.02f;
    const Rgba c = rgb(0.3f, 0.25f, 0.35f);
    pt.outlined(polygon({{-0.02f, 0.1f}, {-0.2f, 0.28f + lift}, {-0.44f, 0.3f + lift}, {-0.36f, 0.14f + lift},
                         {-0.3f, 0.02f + lift / 2}, {-0.16f, -0.04f}, {-0.05f, -0.02f}}),
                c, 0.015f);
    pt.outlined(polygon({{0.04f, 0.1f}, {0.14f, 0.3f + lift}, {0.3f, 0.36f + lift}, {0.26f, 0.2f + lift},
                         {0.22f, 0.08f}, {0.1f, 0.0f}}),
                shade(c, 0.8f), 0.015f);
}


}  // namespace

// Paints the far leg and arm before the body and the near arm after it, with the head last. The
// boss flag widens body and head and adds horns and brows. Wings come first, behind everything,
// and are left out once the walker is down.
void paintWalker(Painter& pt, const std::string& pose, int frame, bool boss, Rgba skin, Rgba cloth, bool winged) {
    bool down = pose == "flat" || pose == "defeated";
    bool walking = pose == "walk";
    if (winged && !down) paintWings(pt, frame);
    // The sign swaps the legs: the far foot goes to -stride and the near foot to +stride, so
    // frames 0 and 1 are opposite steps. Other poses stand with feet 0.05 either side.
    float stride = walking ? (frame % 2 ? 0.13f : -0.13f) : 0.05f;
    Rgba legC = shade(cloth, 0.7f);
    pt.fill(segment({-0.04f, -0.16f}, {-stride, -0.44f}, 0.1f), shade(legC, 0.8f));
    pt.fill(segment({0.04f, -0.16f}, {stride, -0.44f}, 0.1f), legC);
    // Shoes sit 0.03 further right than the leg's end, since the figure faces right.
    pt.fill(ellipse({-stride + 0.03f, -0.46f}, 0.07f, 0.035f), kInk);
    pt.fill(ellipse({stride + 0.03f, -0.46f}, 0.07f, 0.035f), kInk);
    // Back arm, body, front arm.
    P handB = walking || boss ? P{0.36f, 0.12f} : P{0.12f, -0.18f};
    // Walkers in stride, and a boss in any pose, reach forward; otherwise the hands hang beside
    // the body.
    P handF = walking || boss ? P{0.38f, 0.02f} : P{0.16f, -0.2f};
    pt.fill(segment({0.0f, 0.07f}, handB, 0.08f), shade(skin, 0.75f));
    pt.outlined(box({0, -0.03f}, boss ? 0.19f : 0.15f, 0.16f, 0.05f), cloth);
    pt.fill(polygon({{-0.15f, -0.19f}, {-0.08f, -0.12f}, {-0.02f, -0.19f}, {0.05f, -0.12f}, {0.12f, -0.19f}}),
            shade(cloth, 0.6f));
    pt.fill(segment({0.02f, 0.05f}, handF, 0.085f), skin);
    pt.fill(circle(handF, 0.05f), shade(skin, 0.9f));
    // Head.
    P head{0.03f, boss ? 0.27f : 0.25f};
    // The face is placed relative to head, so changing that point moves it all. A new radius does
    // not move the eyes, mouth or horns.
    float hr = boss ? 0.2f : 0.17f;
    if (boss) {
        // Horns come before the head circle, which covers their lower corners.
        pt.outlined(polygon({{head.x - 0.16f, head.y + 0.08f}, {head.x - 0.2f, head.y + 0.25f}, {head.x - 0.07f, head.y + 0.14f}}),
                    rgb(0.95f, 0.9f, 0.75f), 0.012f);
        pt.outlined(polygon({{head.x + 0.16f, head.y + 0.08f}, {head.x + 0.2f, head.y + 0.25f}, {head.x + 0.07f, head.y + 0.14f}}),
                    rgb(0.95f, 0.9f, 0.75f), 0.012f);
    }
    pt.outlined(circle(head, hr), skin, 0.02f);
    pt.fill(circle(head + P{-0.08f, 0.08f}, 0.035f), shade(skin, 0.8f));  // a scar patch
    Eyes e = down ? Eyes::Cross : Eyes::Open;
    eye(pt, head + P{0.05f, 0.04f}, 0.055f, e, {0.02f, 0}, skin, 1);
    // The second eye is smaller and both sit right of the head's centre, which turns the face
    // towards the walking direction.
    eye(pt, head + P{0.13f, 0.05f}, 0.04f, e, {0.015f, 0}, skin, 1);
    if (boss && !down) {
        pt.fill(segment(head + P{0.0f, 0.12f}, head + P{0.1f, 0.09f}, 0.025f), kInk);
        pt.fill(segment(head + P{0.1f, 0.11f}, head + P{0.18f, 0.13f}, 0.025f), kInk);
    }
    // Mouth with teeth.
    P m = head + P{0.08f, -0.08f};
    pt.fill(box(m, 0.07f, 0.025f, 0.01f), kInk);
    for (int t = 0; t < 3; ++t) pt.fill(box(m + P{-0.045f + t * 0.045f, 0.01f}, 0.012f, 0.012f), kWhite);
    // A tongue tells "defeated" from "flat", which shares its crossed eyes.
    if (pose == "defeated") pt.fill(ellipse(m + P{0.02f, -0.04f}, 0.025f, 0.04f), rgb(0.85f, 0.3f, 0.4f));
    if (pose == "broken") pt.fill(segment(head + P{-0.1f, 0.1f}, head + P{0.05f, -0.1f}, 0.02f), kInk);
}

void paintHand(Painter& pt, Rgba skin, bool broken) {
    pt.outlined(ellipse({0, -0.12f}, 0.3f, 0.26f), skin);
    for (int i = 0; i < 4; ++i) {
        float x = -0.22f + i * 0.145f;
        // Finger tips follow the distance from the hand's middle: 0.33 for the outer two and 0.39
        // for the inner two. When broken, the fingers with odd index, 1 and 3, end at 0.05 as
        // stumps.
        float tip = broken && i % 2 ? 0.05f : 0.42f - std::fabs(i - 1.5f) * 0.06f;
        pt.outlined(segment({x, 0.0f}, {x, tip}, 0.1f), skin, 0.015f);
    }
    if (broken) pt.fill(polygon({{-0.2f, -0.1f}, {0, 0.05f}, {0.05f, -0.2f}, {0.2f, -0.05f}, {0.22f, -0.02f}, {0.04f, -0.14f}, {-0.01f, 0.1f}}), kInk);
}

void paintLeg(Painter& pt, Rgba skin, bool broken) {
    // The broken leg is a short stump with a jagged dark edge at y -0.12, and it returns before
    // the foot is drawn.
    if (broken) {
        pt.outlined(box({0, -0.3f}, 0.15f, 0.18f, 0.04f), skin);
        pt.fill(polygon({{-0.15f, -0.12f}, {-0.07f, -0.05f}, {0, -0.12f}, {0.08f, -0.04f}, {0.15f, -0.12f}}), kInk);
        return;
    }
    pt.outlined(box({0, 0.02f}, 0.15f, 0.44f, 0.06f), skin);
    pt.outlined(ellipse({0.08f, -0.42f}, 0.24f, 0.07f), shade(skin, 0.7f));
}

// The rolling bomber: a round armoured brute in pale plates (so its tint after
// each hit shows), studded all round, with a scowl; drawn face on, since it rolls.
void paintBomber(Painter& pt, const std::string& pose) {
    const bool down = pose == "flat" || pose == "defeated";
    const Rgba plate = rgb(0.93f, 0.92f, 0.9f), rim = rgb(0.55f, 0.55f, 0.6f);
    // Ten spikes, 36 degrees apart. Their feet lie at radius 0.4, just inside the body's 0.41, so
    // the disc painted next hides the joints.
    for (int i = 0; i < 10; ++i) {
        const float a = i * 0.6283f;
        const P out{0.49f * std::cos(a), 0.49f * std::sin(a)};
        const P l{0.4f * std::cos(a - 0.16f), 0.4f * std::sin(a - 0.16f)};
        const P r{0.4f * std::cos(a + 0.16f), 0.4f * std::sin(a + 0.16f)};
        pt.outlined(polygon({l, out, r}), rim, 0.012f);
    }
    pt.outlined(circle({0, 0}, 0.41f), plate, 0.025f);
    pt.fill(ring({0, 0}, 0.33f, 0.012f), shade(plate, 0.85f));
    for (int i = 0; i < 6; ++i) {
        // Six studds start at 30 degrees and follow every 60, on the plate outside the inner ring.
        const float a = 0.5236f + i * 1.0472f;
        pt.fill(circle({0.37f * std::cos(a), 0.37f * std::sin(a)}, 0.022f), rim);
    }
    const Eyes e = down ? Eyes::Cross : Eyes::Open;
    eye(pt, {-0.13f, 0.07f}, 0.085f, e, {0, -0.01f}, plate, -1);
    eye(pt, {0.13f, 0.07f}, 0.085f, e, {0, -0.01f}, plate, 1);
    if (!down) {
        pt.fill(segment({-0.25f, 0.2f}, {-0.05f, 0.13f}, 0.03f), kInk);
        pt.fill(segment({0.25f, 0.2f}, {0.05f, 0.13f}, 0.03f), kInk);
    }
    pt.fill(box({0, -0.15f}, 0.16f, 0.05f, 0.02f), kInk);
    // Five teeth hang from the mouth's upper edge at y -0.1, 0.065 apart.
    for (int t = 0; t < 5; ++t)
        pt.fill(polygon({{-0.15f + t * 0.065f, -0.1f}, {-0.12f + t * 0.065f, -0.16f}, {-0.09f + t * 0.065f, -0.1f}}),
                kWhite);
}

// Badges over a colour zombie's head, one a colour it still wears.
void paintColourBadges(Painter& pt, const std::vector<Rgba>& colours) {
    // Centres the row: three badges start at -0.14 and two at -0.07. The size becomes a float
    // before 1 is subtracted, because an empty list would otherwise wrap round to a huge unsigned
    // number. The 0.03 added below matches the head's offset in paintWalker.
    const float step = 0.14f, x0 = -step * (static_cast<float>(colours.size()) - 1) / 2;
    for (std::size_t i = 0; i < colours.size(); ++i)
        pt.outlined(circle({x0 + step * static_cast<float>(i) + 0.03f, 0.47f}, 0.055f), colours[i], 0.015f);
}

}  // namespace looks::art
