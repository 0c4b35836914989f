/*
 * Sets up the score bar once at the start: it copies two saved counters, may write one of them
 * back as the star count, and hides the slot objects that are set.
 */
#include "level/forscorebar.h"

#include "level/keys.h"
#include "platform/world.h"

void forscorebar::describe(sb::Describe<forscorebar>& d) {
    d.field("checkpointvalue", &forscorebar::checkpointvalue).field("counterc1", &forscorebar::counterc1)
        .field("s1", &forscorebar::s1).field("s2", &forscorebar::s2).field("s3", &forscorebar::s3)
        .field("s4", &forscorebar::s4).field("s5", &forscorebar::s5).field("s6", &forscorebar::s6)
        .field("s7", &forscorebar::s7).field("s8", &forscorebar::s8).field("s9", &forscorebar::s9)
        .field("s10", &forscorebar::s10).field("s11", &forscorebar::s11).field("s12", &forscorebar::s12)
        .field("s13", &forscorebar::s13).field("s14", &forscorebar::s14).field("s15", &forscorebar::s15);
}

void forscorebar::start() {
    sb::Store& store = world().store();
    counterc1 = store.getInt(keys::counterc1);
    checkpointvalue = store.getInt(keys::checkpointvalue);
    // With counterc1 at 7 and checkpointvalue at 1, star becomes 7; with any other
    // checkpointvalue, star keeps what the store holds.
    if (checkpointvalue == 1) store.setInt(keys::star, counterc1);
    for (auto* slot : {&s1, &s2, &s3, &s4, &s5, &s6, &s7, &s8, &s9, &s10, &s11, &s12, &s13, &s14, &s15})
        if (auto* o = slot->get()) o->hide();
}

SB_REGISTER_COMPONENT(forscorebar);
