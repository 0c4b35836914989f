#include "mechanisms/doors.h"

#include "platform/physics.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(open);
SB_REGISTER_COMPONENT(blockins1);

void open::describe(sb::Describe<open>& d) {
    d.field("isopen", &open::isopen).field("t1", &open::t1).field("t2", &open::t2).field("step", &open::step);
}

// A kinematic door moves by velocity, so what rests on it is carried.
void open::fixedUpdate() {
    const sb::GameObject* target = isopen == 1 ? t1.get() : isopen == 2 ? t2.get() : nullptr;
    if (!target) return;
    const sb::Vec2 to = sb::moveTowards(transform().position(), target->transform().position(), step);
    auto* body = gameObject().get<sb::Body>();
    if (body && body->bodyType == "kinematic") body->movePosition(to);
    else transform().setPosition(to);
}

void blockins1::describe(sb::Describe<blockins1>& d) {
    d.field("fristtime", &blockins1::fristtime).field("myopenscript1", &blockins1::myopenscript1)
        .field("myopenscript2", &blockins1::myopenscript2).op("myfuction", &blockins1::myfuction);
}

void blockins1::onTriggerEnter(const sb::Contact& c) {
    if (fristtime || c.other->tag != "p") return;
    fristtime = true;
    setDoors(2);
}

void blockins1::myfuction() { setDoors(1); }

void blockins1::setDoors(int isopen) {
    for (auto* door : {myopenscript1.get(), myopenscript2.get()})
        if (door) door->isopen = isopen;
}

}  // namespace mechanisms
