/*
 * A contact whose tag equals the subclass's `key()` plays the sound and destroys the block;
 * clearing `block` makes later keys return before the sound.
 */
#include "mechanisms/colour_gates.h"

#include "platform/object.h"
#include "platform/presentation.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(reddestroy);
SB_REGISTER_COMPONENT(bluedestroy);
SB_REGISTER_COMPONENT(orangedestoy);

void ColourGate::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag != key()) return;
    sb::GameObject* b = block.get();
    if (!b) return;  // already open
    if (auto* s = gameObject().get<sb::AudioSource>(); s && !opensound.empty()) s->playOneShot(opensound);
    b->destroy();
    block.reset(nullptr);
}

}  // namespace mechanisms
