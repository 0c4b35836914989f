/*
 * Turns contacts into deaths and removals. Area entries, and touches where solid() holds, go
 * through meet, which sends the ball to ballMet and other bodies to otherMet; the subclasses vary
 * the rule by overriding these hooks. Kills go to the level manager looked up at that moment, so
 * nothing dies in a scene without one.
 */
#include "level/hazards.h"

#include "level/gamemanger.h"
#include "level/keys.h"
#include "level/names.h"
#include "platform/world.h"

void hazard::meet(sb::GameObject& other) {
    // A hazard on its way out reacts to nothing more.
    if (gameObject().destroyed()) return;
    if (other.tag == tags::p) ballMet();
    else otherMet(other);
}

void hazard::kill() {
    if (auto* gm = GameManger::find(world())) gm->Die();
}

void hazard::killOnce() {
    if (firsttime) return;
    kill();
    firsttime = true;
}

void tirgger1::otherMet(sb::GameObject& other) {
    if (other.tag != tags::fcircle || firsttime) return;
    gameObject().destroy();
    firsttime = true;
}

void tirgger2::otherMet(sb::GameObject& other) {
    if (other.tag == tags::bcircule) gameObject().destroy();
}

void tirgger3::otherMet(sb::GameObject& other) {
    if (other.tag != tags::bcircule) return;
    if (auto* o = F2.get()) o->show();
    startSequence(removeLater());
}

sb::Seq tirgger3::removeLater() {
    co_await sb::wait(0.5);
    gameObject().destroy();
}

void tirgger4::describe(sb::Describe<tirgger4>& d) {
    d.field("heart", &tirgger4::heart).tagField("Tag", &tirgger4::Tag).field("firsttime", &tirgger4::firsttime)
        .field("nextObject", &tirgger4::nextObject).field("thisobject", &tirgger4::thisobject);
}

void tirgger4::otherMet(sb::GameObject& other) {
    // Without the empty test, an unset Tag would match bodies whose own tag is empty.
    if (Tag.empty() || other.tag != Tag) return;
    if (auto* o = nextObject.get()) o->show();
    sb::Store& store = world().store();
    store.setInt(keys::colorboss, store.getInt(keys::colorboss) + 1);
    if (auto* o = heart.get()) o->destroy();
    if (auto* o = thisobject.get()) o->destroy();
}

void tnew::start() { startSequence(removeLater()); }

// The area stays deadly until it goes, but killOnce lets it call Die a single time.
sb::Seq tnew::removeLater() {
    co_await sb::wait(4.0);
    gameObject().destroy();
}

SB_REGISTER_COMPONENT(tirgger);
SB_REGISTER_COMPONENT(tirgger1);
SB_REGISTER_COMPONENT(tirgger2);
SB_REGISTER_COMPONENT(tirgger3);
SB_REGISTER_COMPONENT(tirgger4);
SB_REGISTER_COMPONENT(tnew);
SB_REGISTER_COMPONENT(DPE);
