/*
 * Turns an animator's current values into the Look a sprite is drawn with. lookFor asks familyOf
 * for the sprite's family, sets the spin that comes from the family alone, then runs down kRules
 * and lets matching rules change the same Look. The table order matters, since a later rule
 * overwrites the fields it shares with an earlier one and leaves the others alone. Nothing is
 * remembered between calls, so a pose lasts as long as the parameter value behind it.
 */
#include "platform/sdl/poses.h"

#include <array>
#include <cctype>
#include <cmath>

#include "platform/presentation.h"

namespace sb::sdl {

namespace {

// Families the painters know, matched as name prefixes (longest first where
// one is the start of another).
constexpr std::array kFamilies = {
    "background", "ball", "blast", "bomb", "boss", "bush", "button", "clock", "cloud", "coin", "crate", "door",
    "explosion", "flag", "gate", "gear", "goal", "ground", "hand", "heart", "key", "leg", "lift", "light", "lives",
    "lock", "log", "orb", "pad", "panel", "pause", "pit", "platform", "post", "rock", "roller", "saw", "sign", "spike", "star", "switch",
    "tile", "tree", "zombie", "zom",
};

// Says which of the animator's two value maps a rule reads. Integers must match exactly, while
// floats are rounded to the nearest whole number first.
enum class Kind { Int, Float };

// `apply` is a plain function pointer, so a lambda in the table cannot capture anything. `value`
// is a float for both kinds and is cast to a whole number before comparing, so fractions in the
// table would be lost.
struct PoseRule {
    const char* param;
    Kind kind;
    float value;
    const char* family;  // empty: any sprite
    void (*apply)(Look&);
};

// Clears `walking` because an "aspeed" rule higher in the table may have set it.
void flatten(Look& l) {
    l.pose = "flat";
    l.scale = {1.35f, 0.35f};
    l.walking = false;
    l.tint = {0.8f, 0.8f, 0.8f, 1};
}
// Leaves `scale` alone, so a squash set by an earlier rule stays under the quarter turn.
void defeat(Look& l) {
    l.pose = "defeated";
    l.spin = 90;
    l.walking = false;
    l.tint = {0.6f, 0.6f, 0.6f, 1};
}
void broken(Look& l) {
    l.pose = "broken";
    l.tint = {0.7f, 0.65f, 0.6f, 1};
}
void pressedDown(Look& l) { l.pose = "down"; l.scale = {1.05f, 0.55f}; }
void releasedUp(Look& l) { l.pose = "up"; }
// A tint above 1 brightens darker colours: 0.5 becomes 0.6, while a full 1 is clamped back to 1
// when drawn.
void fired(Look& l) { l.pose = "fired"; l.scale = {0.9f, 1.35f}; l.tint = {1.2f, 1.2f, 1.2f, 1}; }
void ready(Look& l) { l.pose = "ready"; }
void lampOff(Look& l) { l.pose = "off"; l.tint = {0.35f, 0.35f, 0.35f, 1}; }
void lampOn(Look& l) { l.pose = "on"; }

// Later rules win where they set the same thing: defeated poses come after
// the walking ones so a stomped walker stops walking.
const PoseRule kRules[] = {
    // The ball.
    {"pstate", Kind::Int, 0, "", [](Look& l) { l.pose = "bounce"; l.scale = {1.25f, 0.78f}; }},
    {"pstate", Kind::Int, 1, "", [](Look& l) { l.pose = ""; }},
    {"pstate", Kind::Int, 2, "", [](Look& l) { l.pose = "hurt"; l.tint = {1, 0.5f, 0.5f, 1}; }},
    {"pstate", Kind::Int, 3, "", [](Look& l) { l.pose = "recover"; l.blink = true; }},
    {"pstate", Kind::Int, 4, "", [](Look& l) { l.pose = "float"; l.tint = {0.6f, 0.8f, 1, 1}; }},
    {"pstate", Kind::Int, 5, "", [](Look& l) { l.pose = "fall"; l.scale = {0.85f, 1.2f}; }},
    {"pstate", Kind::Int, 6, "", [](Look& l) { l.pose = "dead"; l.tint = {0.45f, 0.45f, 0.45f, 1}; }},
    // Walkers: -1 walks right, 1 walks left, 0 stands.
    {"aspeed", Kind::Float, -1, "", [](Look& l) { l.pose = "walk"; l.facing = 1; l.walking = true; }},
    {"aspeed", Kind::Float, 1, "", [](Look& l) { l.pose = "walk"; l.facing = -1; l.walking = true; }},
    {"aspeed", Kind::Float, 0, "", [](Look& l) { l.pose = "stand"; l.walking = false; }},
    // Defeated enemies.
    {"zstate", Kind::Int, 1, "", flatten},
    {"zstate", Kind::Int, 2, "", defeat},
    {"state", Kind::Int, 1, "gear", [](Look& l) { l.spinRate = 90; }},
    {"state", Kind::Int, 2, "gear", [](Look& l) { l.spinRate = -90; }},
    {"state", Kind::Int, 1, "", flatten},
    {"nstate", Kind::Int, 1, "", flatten},
    {"opo", Kind::Int, 1, "", flatten},
    {"bl1", Kind::Int, 1, "", defeat},
    {"boss1", Kind::Int, 1, "", defeat},
    {"zlag", Kind::Int, 1, "", broken},
    {"hand", Kind::Int, 1, "", broken},
    {"cr", Kind::Int, 1, "", broken},
    // Level pieces.
    {"fstate", Kind::Int, 1, "", [](Look& l) { l.pose = "raised"; }},
    {"bstate", Kind::Int, 1, "", [](Look& l) { l.pose = "blast"; l.pulse = true; l.scale = {1.8f, 1.8f}; }},
    {"press", Kind::Int, 1, "", pressedDown},
    {"press", Kind::Int, 0, "", releasedUp},
    {"pressunpress", Kind::Int, 1, "", pressedDown},
    {"pressunpress", Kind::Int, 0, "", releasedUp},
    {"redup", Kind::Int, 1, "", fired},
    {"redup", Kind::Int, 0, "", ready},
    {"blueup", Kind::Int, 1, "", fired},
    {"blueup", Kind::Int, 0, "", ready},
    {"redoff", Kind::Int, 1, "", lampOff},
    {"redoff", Kind::Int, 0, "", lampOn},
    {"greenoff", Kind::Int, 1, "", lampOff},
    {"greenoff", Kind::Int, 0, "", lampOn},
    {"life", Kind::Int, 0, "", [](Look& l) { l.pose = "shown"; l.pulse = true; }},
};

}  // namespace

// Gives an empty string when no family fits. "Platform3" is lowered to "platform3", matches
// "platform" and comes back as "lift".
std::string familyOf(const std::string& sprite) {
    std::string lower;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char c : sprite) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string best;
    for (const char* f : kFamilies) {
        std::string fam = f;
        // rfind from position 0 can match only at the start, so this is a prefix test. For
        // "zombie_big" both "zom" and "zombie" fit and the longer one wins.
        if (lower.rfind(fam, 0) == 0 && fam.size() > best.size()) best = fam;
    }
    // These aliases share one family, so a rule's `family` must use the name returned here:
    // "blast", not "explosion".
    if (best == "zom") return "zombie";
    if (best == "explosion") return "blast";
    if (best == "roller") return "log";
    if (best == "platform") return "lift";
    return best;
}

Look lookFor(const std::string& sprite, const Animator* a) {
    Look look;
    const std::string family = familyOf(sprite);
    if (family == "saw") look.spinRate = -540;  // a saw blade always turns
    if (family == "clock") look.spinRate = -360;  // a countdown's hand sweeps while its animator runs
    // Without an animator the family spin set above stays, so a plain saw picture still turns.
    if (!a) return look;
    for (const PoseRule& r : kRules) {
        if (*r.family && family != r.family) continue;
        if (r.kind == Kind::Int) {
            auto it = a->integers().find(r.param);
            // A parameter the animator does not have matches no rule, not even one for the value
            // 0.
            if (it == a->integers().end() || it->second != static_cast<int>(r.value)) continue;
        } else {
            auto it = a->floats().find(r.param);
            // lround sends halves away from zero: 0.4 stands, 0.5 walks left and -0.5 walks right.
            // A speed of 2 matches no rule.
            if (it == a->floats().end() || std::lround(it->second) != static_cast<long>(r.value)) continue;
        }
        // Only the first matching rule of a parameter counts ("state" on a gear).
        bool shadowed = false;
        // Looks through the rules above this one for the same parameter, kind and value with a
        // family that fits. With "state" 1 a gear gets its spin and the later flatten is shadowed;
        // on a zombie the gear rule does not fit, so flatten applies.
        for (const PoseRule& e : kRules) {
            if (&e == &r) break;
            // Compared as std::string so the text counts, not the pointers.
            if (std::string(e.param) == r.param && e.kind == r.kind && e.value == r.value &&
                (!*e.family || family == e.family))
                shadowed = true;
        }
        if (!shadowed) r.apply(look);
    }
    // Runs last so that it also stops the saw and clock spin set before the rules. Pose, tint,
    // scale and the fixed `spin` stay.
    if (!a->isActiveAndEnabled()) {
        look.walking = false;
        look.spinRate = 0;
    }
    return look;
}

}  // namespace sb::sdl
