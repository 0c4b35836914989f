/*
 * Holds one registered set of look callbacks and answers the front end's questions through it.
 * Apart from the screen fade, which is handed back as stored, each question goes to its callback
 * if that one is set and otherwise gets a default of its own, so a partly filled set works too.
 */
#include "platform/looks.h"

#include "platform/presentation.h"

namespace sb {

namespace {

Looks registered_;

Picture plainBlock(const std::string& name, int width, int height) {
    paint::Painter pt(width, height);
    pt.outlined(paint::box({0, 0}, pt.halfWidth() - 0.03f, 0.47f, 0.08f), paint::hashColour(name));
    return pt.picture();
}

}  // namespace

// Replaces the whole earlier set. screenFade is kept as a pointer, so its text must outlive the
// registration.
void setLooks(const Looks& looks) { registered_ = looks; }

Look lookFor(const std::string& sprite, const Animator* animator) {
    Look look = registered_.pose ? registered_.pose(sprite, animator) : Look{};
    // Without an animator the registered look keeps its walking and spin.
    if (animator && !animator->isActiveAndEnabled()) {
        look.walking = false;
        look.spinRate = 0;
    }
    return look;
}

Picture spritePicture(const std::string& sprite, const std::string& pose, int frame) {
    return registered_.sprite ? registered_.sprite(sprite, pose, frame) : plainBlock(sprite, 128, 128);
}

SpriteVariant spriteVariant(const std::string& sprite, const std::string& pose, int frame) {
    return registered_.variant ? registered_.variant(sprite, pose, frame) : SpriteVariant{pose, frame};
}

std::vector<SpriteVariant> spriteVariants(const std::string& sprite) {
    return registered_.variants ? registered_.variants(sprite) : std::vector<SpriteVariant>{{"", 0}, {"", 1}};
}

const char* screenFadeTrigger() { return registered_.screenFade; }

Picture tilePicture(int number, bool top) {
    return registered_.tile ? registered_.tile(number, top) : plainBlock("tile" + std::to_string(number), 64, 64);
}

}  // namespace sb
