/*
 * Creates objects from templates in the scene or from stored objects. For the areas,
 * spawnarea::onTriggerEnter() does the filtering and each subclass supplies only spawn(); prefins
 * has no area and creates its object from start().
 */
#include "level/spawners.h"

#include "level/names.h"
#include "platform/world.h"

sb::GameObject* spawnCopy(const sb::Ref<sb::GameObject>& original, sb::Vec2 at) {
    sb::GameObject* o = original.get();
    // Callers get null when the template reference is empty and must test the result before using
    // it.
    if (!o) return nullptr;
    sb::GameObject* copy = o->world().instantiate(*o, at, 0.f);
    copy->setActive(true);
    return copy;
}

void spawnarea::onTriggerEnter(const sb::Contact& c) {
    if (!fristtime || c.other->tag != tags::p) return;
    // Disarmed before spawn() runs, so the area is used up even if spawn() finds no template to
    // copy.
    fristtime = false;
    spawn();
}

void l61::describe(sb::Describe<l61>& d) {
    d.field("l1", &l61::l1).field("a", &l61::a).field("b", &l61::b).field("c", &l61::c)
        .field("fristtime", &l61::fristtime);
}

void l61::spawn() {
    auto* original = l1.get();
    if (!original) return;
    sb::GameObject* copy = world().instantiate(*original, sb::Vec2{a, b}, 0.f);
    // The position passed to instantiate() is two-dimensional, so the depth has to be set on the
    // copy afterwards.
    copy->transform().depth = c;
    // From here on `l1` refers to the copy, not the template; code that reads it later must not
    // expect the original.
    l1.reset(copy);
}

void l62::describe(sb::Describe<l62>& d) { d.field("zvoice", &l62::zvoice).field("fristtime", &l62::fristtime); }

void l62::spawn() { zvoice.reset(world().instantiateResource(stored::l62)); }

void NewBehaviourScript::describe(sb::Describe<NewBehaviourScript>& d) {
    d.field("zvoice", &NewBehaviourScript::zvoice).field("fristtime", &NewBehaviourScript::fristtime);
}

void NewBehaviourScript::spawn() { zvoice.reset(world().instantiateResource(stored::l6)); }

void prefins::start() { level1.reset(world().instantiateResource(stored::level1)); }

SB_REGISTER_COMPONENT(l61);
SB_REGISTER_COMPONENT(l62);
SB_REGISTER_COMPONENT(NewBehaviourScript);
SB_REGISTER_COMPONENT(prefins);
