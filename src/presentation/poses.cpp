/*
 * Turns a sprite's name and its animator's parameters into a Look, the set of pose, scale, tint
 * and motion values for drawing it. poseOf() starts from a default Look, adds the spin of certain
 * families, then runs the rule table from top to bottom. Each matching rule writes just the fields
 * it cares about, so rules for different parameters add up and later ones overwrite earlier ones.
 * The place of a new rule in the table therefore matters. posesGiven() runs the same table without
 * a sprite to collect the pose names.
 */
#include "presentation/poses.h"

#include <algorithm>
#include <cmath>

#include "level/names.h"
#include "platform/presentation.h"
#include "presentation/looks.h"

namespace looks {

namespace {

using sb::Look;

// Tells which of the animator's two parameter maps a rule looks in; a parameter of the same name
// in the other map does not match.
enum class Kind { Int, Float };

// A rule holds when the animator has `param` and its value equals `value`. That number is cut to a
// whole one before comparing, for both kinds, so a fraction in the table would be lost.
struct PoseRule {
    const char* param;
    Kind kind;
    float value;
    const char* family;  // empty: any sprite
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*apply)(Look&);
};

// Clears walking because a speed rule higher in the table may have set it in the same pass;
// defeat() does so for the same reason.
void flatten(Look& l) {
    l.pose = "flat";
    l.scale = {1.35f, 0.35f};
    l.walking = false;
    l.tint = {0.8f, 0.8f, 0.8f, 1};
}
void defeat(Look& l) {
    l.pose = "defeated";
    l.spin = 90;
    l.walking = false;
    l.tint = {0.6f, 0.6f, 0.6f, 1};
}
// Leaves scale and walking as earlier rules set them, unlike flatten().
void broken(Look& l) {
    l.pose = "broken";
    l.tint = {0.7f, 0.65f, 0.6f, 1};
}
void pressedDown(Look& l) { l.pose = "down"; l.scale = {1.05f, 0.55f}; }
// No need to undo the squashed scale of pressedDown(), since poseOf() builds a new Look on each
// call.
void releasedUp(Look& l) { l.pose = "up"; }
void fired(Look& l) { l.pose = "fired"; l.scale = {0.9f, 1.35f}; l.tint = {1.2f, 1.2f, 1.2f, 1}; }
void ready(Look& l) { l.pose = "ready"; }
void lampOff(Look& l) { l.pose = "off"; l.tint = {0.35f, 0.35f, 0.35f, 1}; }
void lampOn(Look& l) { l.pose = "on"; }

// Later rules win where they set the same thing: defeated poses come after
// the walking ones so a stomped walker stops walking.
const PoseRule kRules[] = {
    // The ball.
    {params::pstate, Kind::Int, BallPose::bounce, "", [](Look& l) { l.pose = "bounce"; l.scale = {1.25f, 0.78f}; }},
    {params::pstate, Kind::Int, BallPose::normal, "", [](Look& l) { l.pose = ""; }},
    {params::pstate, Kind::Int, BallPose::pushed, "", [](Look& l) { l.pose = "hurt"; l.tint = {1, 0.5f, 0.5f, 1}; }},
    {params::pstate, Kind::Int, BallPose::recover, "", [](Look& l) { l.pose = "recover"; l.blink = true; }},
    {params::pstate, Kind::Int, BallPose::floating, "", [](Look& l) { l.pose = "float"; l.tint = {0.6f, 0.8f, 1, 1}; }},
    {params::pstate, Kind::Int, BallPose::fall, "", [](Look& l) { l.pose = "fall"; l.scale = {0.85f, 1.2f}; }},
    {params::pstate, Kind::Int, BallPose::dying, "", [](Look& l) { l.pose = "dead"; l.tint = {0.45f, 0.45f, 0.45f, 1}; }},
    // Walkers: -1 walks right, 1 walks left, 0 stands.
    {params::aspeed, Kind::Float, -1, "", [](Look& l) { l.pose = "walk"; l.facing = 1; l.walking = true; }},
    {params::aspeed, Kind::Float, 1, "", [](Look& l) { l.pose = "walk"; l.facing = -1; l.walking = true; }},
    {params::aspeed, Kind::Float, 0, "", [](Look& l) { l.pose = "stand"; l.walking = false; }},
    // Defeated enemies.
    {params::zstate, Kind::Int, 1, "", flatten},
    {params::zstate, Kind::Int, 2, "", defeat},
    {params::state, Kind::Int, 1, "gear", [](Look& l) { l.spinRate = 90; }},
    {params::state, Kind::Int, 2, "gear", [](Look& l) { l.spinRate = -90; }},
    {params::state, Kind::Int, 1, "", flatten},
    {params::nstate, Kind::Int, 1, "", flatten},
    {params::opo, Kind::Int, 1, "", flatten},
    {params::bl1, Kind::Int, 1, "", defeat},
    {params::boss1, Kind::Int, 1, "", defeat},
    {params::zlag, Kind::Int, 1, "", broken},
    {params::hand, Kind::Int, 1, "", broken},
    {params::cr, Kind::Int, 1, "", broken},
    // Level pieces.
    {params::fstate, Kind::Int, 1, "", [](Look& l) { l.pose = "raised"; }},
    {params::bstate, Kind::Int, 1, "", [](Look& l) { l.pose = "blast"; l.pulse = true; l.scale = {1.8f, 1.8f}; }},
    {params::press, Kind::Int, 1, "", pressedDown},
    {params::press, Kind::Int, 0, "", releasedUp},
    {params::pressunpress, Kind::Int, 1, "", pressedDown},
    {params::pressunpress, Kind::Int, 0, "", releasedUp},
    {params::redup, Kind::Int, 1, "", fired},
    {params::redup, Kind::Int, 0, "", ready},
    {params::blueup, Kind::Int, 1, "", fired},
    {params::blueup, Kind::Int, 0, "", ready},
    {params::redoff, Kind::Int, 1, "", lampOff},
    {params::redoff, Kind::Int, 0, "", lampOn},
    {params::greenoff, Kind::Int, 1, "", lampOff},
    {params::greenoff, Kind::Int, 0, "", lampOn},
    {params::life, Kind::Int, 0, "", [](Look& l) { l.pose = "shown"; l.pulse = true; }},
};

}  // namespace

Look poseOf(const std::string& sprite, const sb::Animator* a) {
    Look look;
    const std::string family = familyOf(sprite);
    if (family == "saw") look.spinRate = -540;  // a saw blade always turns
    if (family == "clock") look.spinRate = -360;  // a countdown's hand sweeps while its animator runs
    // Without an animator there are no parameters to match, so the family's spin is all that
    // applies.
    if (!a) return look;
    for (const PoseRule& r : kRules) {
        if (*r.family && family != r.family) continue;
        if (r.kind == Kind::Int) {
            auto it = a->integers().find(r.param);
            // A parameter the animator lacks fails the rule, so a rule for 0, such as the one for
            // press, does not touch sprites without that parameter.
            if (it == a->integers().end() || it->second != static_cast<int>(r.value)) continue;
        } else {
            auto it = a->floats().find(r.param);
            // Rounds to the nearest whole number: a speed of 0.7 matches the rule for 1 and 0.3
            // the rule for 0, while 2 matches none of the walking rules.
            if (it == a->floats().end() || std::lround(it->second) != static_cast<long>(r.value)) continue;
        }
        // Only the first matching rule of a parameter counts ("state" on a gear).
        bool shadowed = false;
        // For a gear with state 1, the gear rule applies its spin, and the general rule for state
        // 1 then finds it higher up and is skipped, so the gear is not flattened. Any other sprite
        // fails the gear rule's family and is flattened.
        for (const PoseRule& e : kRules) {
            if (&e == &r) break;
            if (std::string(e.param) == r.param && e.kind == r.kind && e.value == r.value &&
                (!*e.family || family == e.family))
                shadowed = true;
        }
        if (!shadowed) r.apply(look);
    }
    // A boss whose animator is off has been stopped: it stands frozen, ice blue.
    if (family == "boss" && !a->enabled()) look.tint = {0.55f, 0.75f, 1, 1};
    return look;
}

// The list is built on the first call and kept, so the returned reference stays valid for later
// callers.
const std::vector<std::string>& posesGiven() {
    static const std::vector<std::string> poses = [] {
        std::vector<std::string> all{""};
        for (const PoseRule& r : kRules) {
            // A new Look for each rule, so one that sets no pose, like the gear spins, gives the
            // default pose and not the previous rule's.
            Look l;
            r.apply(l);
            if (std::find(all.begin(), all.end(), l.pose) == all.end()) all.push_back(l.pose);
        }
        return all;
    }();
    return poses;
}

}  // namespace looks
