/*
 * Turns touches into the zombie's death or a push of the ball. Solid contacts go through killedBy
 * and then pushOnGround, trigger contacts through killedBy alone, and the operation "destroy"
 * reaches kill. Both deaths start the shared death sequence, whose first step comes back to
 * reportKill here.
 */
#include "enemies/zombiejump.h"

#include "enemies/level_manager_calls.h"
#include "level/names.h"

SB_REGISTER_COMPONENT(zombiejump);

void zombiejump::describe(sb::Describe<zombiejump>& d) {
    d.field("playertrans", &zombiejump::playertrans).field("zombietrans", &zombiejump::zombietrans)
        .field("mysoure", &zombiejump::mysoure).field("mydes", &zombiejump::mydes)
        .field("mycontroller", &zombiejump::mycontroller).field("myCollider", &zombiejump::myCollider)
        .field("player", &zombiejump::player).field("playerbody", &zombiejump::playerbody)
        .field("amin", &zombiejump::amin).field("mybody", &zombiejump::mybody).field("orgzom", &zombiejump::orgzom)
        .field("myai", &zombiejump::myai).tagField("tag", &zombiejump::killerTag)
        .field("blasteffects", &zombiejump::blasteffect).field("mytime", &zombiejump::mytime)
        .op("destroy", &zombiejump::kill);
}

void zombiejump::awake() { takeChaserParts(); }

void zombiejump::onCollisionEnter(const sb::Contact& c) {
    // Both calls get the contact, even when the first has just started the death.
    killedBy(*c.other);
    pushOnGround(*c.other);
}

void zombiejump::onTriggerEnter(const sb::Contact& c) { killedBy(*c.other); }

// The ball is not bounced. An unset tag kills nothing (untagged objects bear "").
void zombiejump::killedBy(const sb::GameObject& other) {
    if (killerTag.empty() || other.tag != killerTag) return;
    showBlast();
    showDeadPose();
    playDeathSound();
    setChasing(false);
    startDying();
}

void zombiejump::kill() {
    showDeadPose();
    playDeathSound();
    startDying();
}

// A second kill still removes the zombie 1 s after the first, but counts no second star.
void zombiejump::reportKill() {
    // mytime is also a described field: where it is already true, the zombie dies without
    // reporting a star.
    if (mytime) return;
    enemies::tellLevelManager(world(), "OnHitDestroy1");
    mytime = true;
}
