/*
 * Resets the lives display when its object is created; the stored count is not read here, and an
 * object without an animator is simply left alone.
 */
#include "menus/getlives.h"

#include "level/names.h"

void getlives::describe(sb::Describe<getlives>& d) {
    d.field("amin", &getlives::amin).field("ftime", &getlives::ftime).field("stime", &getlives::stime)
        .field("ttime", &getlives::ttime).field("fourtime", &getlives::fourtime)
        .op("myfuction", &getlives::nothing);
}

void getlives::awake() {
    ftime = stime = ttime = fourtime = true;
    amin.reset(gameObject().get<sb::Animator>());
    if (auto* a = amin.get()) a->setInteger(params::life, 0);
}

SB_REGISTER_COMPONENT(getlives);
