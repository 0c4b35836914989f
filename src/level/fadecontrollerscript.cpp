/*
 * Passes the operation "fadeout" on to the object's own animator as a trigger; awake takes that
 * animator, and without one the call does nothing.
 */
#include "level/fadecontrollerscript.h"

#include "level/names.h"

void fadecontrollerscript::describe(sb::Describe<fadecontrollerscript>& d) {
    d.field("myanimator", &fadecontrollerscript::myanimator).op("fadeout", &fadecontrollerscript::fadeout);
}

void fadecontrollerscript::awake() { myanimator.reset(gameObject().get<sb::Animator>()); }

void fadecontrollerscript::fadeout() {
    if (auto* a = myanimator.get()) a->setTrigger(params::fadeout);
}

SB_REGISTER_COMPONENT(fadecontrollerscript);
