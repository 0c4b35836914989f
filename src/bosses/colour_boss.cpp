/*
 * Handles the death of a chained zombie and, separately, the win of the fight. Both contact routes
 * end in die(), which starts the timed change to the successor, while the controller polls a store
 * count it clears at creation.
 */
#include "bosses/colour_boss.h"

#include "platform/world.h"

SB_REGISTER_COMPONENT(colorboss2new);
SB_REGISTER_COMPONENT(colorbosscontroller);

void colorboss2new::describe(sb::Describe<colorboss2new>& d) {
    using Z = colorboss2new;
    d.field("playertrans", &Z::playertrans).field("zombietrans", &Z::zombietrans).field("mysoure", &Z::mysoure)
        .field("mydes", &Z::mydes).field("mycontroller", &Z::mycontroller).field("myCollider", &Z::myCollider)
        .field("player", &Z::player).field("playerbody", &Z::playerbody).field("mybody", &Z::mybody)
        .field("orgzom", &Z::orgzom).field("myai", &Z::myai).field("nextzombie", &Z::nextzombie)
        .field("blasteffects", &Z::blasteffect).tagField("Tag", &Z::Tag);
}

// Met by a body of its colour: a star at once, and it stops where it is.
void colorboss2new::onCollisionEnter(const sb::Contact& c) {
    if (killedBy(*c.other)) {
        sb::Store& store = world().store();
        store.setInt(keys::star, store.getInt(keys::star) + 1);
        makeKinematic();
        die();
    }
    pushOnGround(*c.other);
}

// Entering an area of its colour: no star, and the body stays dynamic.
void colorboss2new::onTriggerEnter(const sb::Contact& c) {
    if (killedBy(*c.other)) die();
}

void colorboss2new::die() {
    showBlast();
    playDeathSound();
    // After a trigger death the body is still dynamic, so the chase has to stop for the zombie to
    // wait in place.
    setChasing(false);
    startSequence(replaceLater(nextzombie, false));
}

void colorbosscontroller::describe(sb::Describe<colorbosscontroller>& d) {
    d.field("fristend", &colorbosscontroller::fristend);
}

void colorbosscontroller::awake() { kCounter.reset(world()); }

void colorbosscontroller::fixedUpdate() {
    // The count stays at 6 or more after the win, so without `won_` every physics step would pay
    // the 15 stars again.
    if (won_ || kCounter.read(world()) < kTargets) return;
    won_ = true;
    if (auto* o = fristend.get()) o->hide();
    bosses::winRewards(world(), keys::level30abc);
}
