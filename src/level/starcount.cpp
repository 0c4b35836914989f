/*
 * Shows the star count as text, such as "7 / 15", and rebuilds it only when the store's revision
 * differs from the last one shown. While the level manager is finishing, the text stays as it was.
 */
#include "level/starcount.h"

#include "level/gamemanger.h"
#include "level/keys.h"
#include "platform/ui.h"
#include "platform/world.h"

void starcount::describe(sb::Describe<starcount>& d) {
    d.field("counttext", &starcount::counttext).field("outof", &starcount::outof, sb::atLeast(1));
}

void starcount::awake() {
    if (!counttext) counttext.reset(gameObject().get<sb::Text>());
}

void starcount::update() {
    const sb::Store& store = world().store();
    const uint64_t r = store.revision();
    if (r == seenRevision_) return;
    // A finished level's cleared count is not the player's.
    if (auto* gm = GameManger::find(world()); gm && gm->finishing()) return;
    // Recorded only after the finishing test, so a revision held back there still counts as unseen
    // on the next frame.
    seenRevision_ = r;
    if (auto* t = counttext.get()) t->text = std::to_string(store.getInt(keys::star)) + " / " + std::to_string(outof);
}

SB_REGISTER_COMPONENT(starcount);
