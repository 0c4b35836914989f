/*
 * Takes a colour zombie from contact to replacement. Collisions and triggers are matched against
 * the strips of the subclass's row, and a match freezes the zombie and starts the sequence that
 * swaps it for its successor.
 */
#include "bosses/colour_zombies.h"

#include "enemies/level_manager_calls.h"
#include "level/names.h"
#include "level/spawners.h"

SB_REGISTER_COMPONENT(blueredyellowzombie);
SB_REGISTER_COMPONENT(bosslevel2);
SB_REGISTER_COMPONENT(blueredjump);
SB_REGISTER_COMPONENT(blueyellowjump);
SB_REGISTER_COMPONENT(redyellow);

// --- ColourZombie ---

// The collider goes off rather than being toggled, as for every zombie: one
// stripped twice stays passable.
sb::Seq ColourZombie::replaceLater(sb::Ref<sb::GameObject> successor, bool stripped) {
    reportKill();
    co_await sb::wait(0.5);
    if (stripped) {
        if (sb::Collider* c = ownCollider()) c->setEnabled(false);
        co_await sb::wait(0.5);
    }
    // The position is read after the waits and before the root is destroyed.
    spawnCopy(successor, transform().position());
    if (auto* root = orgzom.get()) root->destroy();
}

void ColourZombie::makeKinematic() {
    if (auto* b = mybody.get()) b->setKinematic(true);
}

// --- ColourStripper ---

void ColourStripper::awake() {
    takeChaserParts();
    if (row().wakeUp) setChasing(false);
}

void ColourStripper::lookedUp() {
    if (row().wakeUp) startSequence(wakeUp());
}

sb::Seq ColourStripper::wakeUp() {
    co_await sb::wait(2);
    setChasing(true);
}

void ColourStripper::onCollisionEnter(const sb::Contact& c) {
    touched(*c.other);
    pushOnGround(*c.other);
}

void ColourStripper::onTriggerEnter(const sb::Contact& c) { touched(*c.other); }

void ColourStripper::touched(const sb::GameObject& other) {
    // The tags within a row differ, so one contact strips at most one colour.
    for (const ColourStrip& s : row().strips)
        if (s.tag && other.tag == s.tag) strip(s);
}

void ColourStripper::strip(const ColourStrip& s) {
    const sb::Ref<sb::GameObject>* effects[] = {&effect0, &effect1, &effect2};
    const sb::Ref<sb::GameObject>* successors[] = {&successor0, &successor1, &successor2};
    // For blueredyellowzombie, "redt" carries the indices 1 and 2: it shows `geffects` and leaves
    // `yellowblue`.
    if (auto* o = effects[s.effect]->get()) o->show();
    if (row().freezeRotation)
        if (auto* b = mybody.get()) b->setFreezeRotation(true);
    showDeadPose();
    playDeathSound();
    setChasing(false);
    makeKinematic();
    startSequence(replaceLater(*successors[s.successor], true));
}

// replaceLater calls this before its first wait, so the kill is reported ahead of the swap.
void ColourStripper::reportKill() { enemies::tellLevelManager(world(), row().killOp); }
