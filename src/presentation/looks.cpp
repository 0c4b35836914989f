#include "presentation/looks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "level/names.h"
#include "platform/looks.h"
#include "presentation/art.h"
#include "presentation/poses.h"

namespace looks {

namespace {

// Families the painters know, matched as name prefixes (longest first where
// one is the start of another).
constexpr std::array kFamilies = {
    "arrow", "background", "ball", "blast", "bomb", "boss", "bossball", "bush", "button", "clock", "cloud", "coin", "crate", "cube",
    "door", "explosion", "flag", "gate", "gear", "ghost", "goal", "ground", "hand", "heart", "key", "leg", "lever", "lift",
    "light", "lives", "lock", "log", "mark", "mover", "orb", "pad", "paddle", "panel", "pause", "pip", "pit", "platform",
    "post", "rock", "roller", "saw", "sign", "signal", "spike", "star", "switch", "target", "tile", "token", "tree", "wheel", "zombie", "zom",
};

const bool registered = (sb::setLooks({&poseOf, &paintSprite, &paintTile, params::fadeout, &variantOf, &variantsOf}), true);

}  // namespace

// Asked for every sprite drawn in every frame, so it makes no strings on the way.
std::string familyOf(const std::string& sprite) {
    auto startsAs = [&](std::string_view fam) {
        return sprite.size() >= fam.size() &&
               std::equal(fam.begin(), fam.end(), sprite.begin(),
                          [](char f, char c) { return f == std::tolower(static_cast<unsigned char>(c)); });
    };
    std::string_view best;
    for (std::string_view f : kFamilies)
        if (f.size() > best.size() && startsAs(f)) best = f;
    if (best == "zom") return "zombie";
    if (best == "explosion") return "blast";
    if (best == "roller") return "log";
    if (best == "platform") return "lift";
    return std::string(best);
}

}  // namespace looks
