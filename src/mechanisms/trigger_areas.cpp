/*
 * Answers the entry of one kind of body by showing, copying or destroying other objects. The
 * shared handler filters by tag and, where once() says so, by `used`, then calls entered(), which
 * holds just the effect of that area. Some areas list `used` among their fields as "fristtime" or
 * "mybool", so it can be configured as already spent.
 */
#include "mechanisms/trigger_areas.h"

#include "level/spawners.h"
#include "platform/object.h"
#include "platform/world.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(destroyother);
SB_REGISTER_COMPONENT(desother);
SB_REGISTER_COMPONENT(appearother);
SB_REGISTER_COMPONENT(lestineffect);
SB_REGISTER_COMPONENT(insprf);
SB_REGISTER_COMPONENT(firecircle);
SB_REGISTER_COMPONENT(firecircle1);
SB_REGISTER_COMPONENT(destroyfallowblock);
SB_REGISTER_COMPONENT(fallowb);
SB_REGISTER_COMPONENT(fallowo);
SB_REGISTER_COMPONENT(fallowr);

namespace {

void copyAt(const sb::Ref<sb::GameObject>& original, const sb::Ref<sb::GameObject>& at) {
    // Only the position comes from the point; without a point no copy is made.
    if (const sb::GameObject* point = at.get()) spawnCopy(original, point->transform().position());
}

}  // namespace

void TriggerArea::onTriggerEnter(const sb::Contact& c) {
    // The tag is tested before `used` is touched, so a body of another kind does not spend a
    // one-time area.
    if (c.other->tag != entrant()) return;
    if (once()) {
        if (used) return;
        // Marked before the effect runs, so an entry arriving during entered() already finds the
        // area spent.
        used = true;
    }
    entered();
}

void destroyother::describe(sb::Describe<destroyother>& d) {
    d.field("myobject", &destroyother::myobject).field("dealy", &destroyother::dealy);
}

// A ball riding the object (a platform carries its rider as a child) is let
// go of first, so it stays in the level and falls.
sb::Seq destroyother::removeLater() {
    co_await sb::wait(dealy);
    // Looked up after the wait, because the object may have gone in the meantime.
    sb::GameObject* o = myobject.get();
    if (!o) co_return;
    // The loop walks a copy of the child list, so detaching a child cannot disturb the iteration.
    for (sb::GameObject* child : std::vector<sb::GameObject*>(o->children()))
        if (child->tag == tags::p) child->transform().setParent(nullptr);
    o->destroy();
}

void desother::describe(sb::Describe<desother>& d) {
    d.field("myobject1", &desother::myobject1).field("fristtime", &desother::used);
}

void desother::entered() { show(myobject1); }

void appearother::describe(sb::Describe<appearother>& d) { d.field("myobject", &appearother::myobject); }

void appearother::entered() { show(myobject); }

void lestineffect::describe(sb::Describe<lestineffect>& d) { d.field("mylisten", &lestineffect::mylisten); }

void lestineffect::awake() {
    // Hidden at creation, so that entering the area has something to reveal.
    if (auto* o = mylisten.get()) o->hide();
}

void lestineffect::entered() { show(mylisten); }

void insprf::describe(sb::Describe<insprf>& d) {
    d.field("insobject", &insprf::insobject).field("fristtime", &insprf::used);
}

// The original also serves as the place, so the copy appears where the original stands at that
// moment.
void insprf::entered() { copyAt(insobject, insobject); }

void firecircle::describe(sb::Describe<firecircle>& d) {
    d.field("fire1", &firecircle::fire1).field("fire2", &firecircle::fire2).field("t1", &firecircle::t1)
        .field("t2", &firecircle::t2).field("signboard", &firecircle::signboard).field("mybool", &firecircle::used);
}

void firecircle::entered() {
    copyAt(fire1, t1);
    copyAt(fire2, t2);
    if (auto* o = signboard.get()) o->destroy();
    // The area removes itself last, after its references have been used.
    gameObject().destroy();
}

void firecircle1::describe(sb::Describe<firecircle1>& d) {
    d.field("fire1", &firecircle1::fire1).field("t1", &firecircle1::t1).field("mybool", &firecircle1::used);
}

// Unlike firecircle, this leaves the area itself in the level.
void firecircle1::entered() { copyAt(fire1, t1); }

void destroyfallowblock::describe(sb::Describe<destroyfallowblock>& d) {
    d.field("destroyit", &destroyfallowblock::destroyit);
}

void destroyfallowblock::entered() {
    if (auto* o = destroyit.get()) o->destroy();
}

}  // namespace mechanisms
