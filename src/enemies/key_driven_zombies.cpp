/*
 * Drives zombies from values that are copied out of the store on every physics step, so collisions
 * are judged by the state of the last step. Side markers flip the mu and mn flags, and fixedUpdate
 * turns those into force and rotation. A ball contact becomes either a stomp, which continues in
 * the subclass's afterStomp sequence, or a push that costs a heart. The sequences remove the voice
 * and the zombie, and a carrier's also releases its orb.
 */
#include "enemies/key_driven_zombies.h"

#include "level/keys.h"
#include "level/names.h"
#include "platform/store.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(zombiscript);
SB_REGISTER_COMPONENT(fallowbomby);
SB_REGISTER_COMPONENT(fallowbomby1);
SB_REGISTER_COMPONENT(fallowbomby2);

void KeyDrivenZombie::awake() {
    lives = world().store().getInt(keys::life1);
    // The zombie sets off to the right; from then on the side markers choose the direction.
    mu = true;
    takeOwnParts();
}

void KeyDrivenZombie::fixedUpdate() {
    const sb::Store& store = world().store();
    leftforce = store.getInt(keys::leftforce);
    rightforce = store.getInt(keys::rightforce);
    star = store.getInt(keys::star);
    lives = store.getInt(keys::life1);
    myjumpc = store.getInt(keys::isground);
    const double scale = world().timeScale();
    // Only time scales of exactly 0 and 1 change tscale, and only while lives is not negative.
    // Otherwise it keeps its last value, so a slowed game at 0.5 still drives at the previous
    // setting.
    if (scale == 0 && lives >= 0) tscale = 0;
    if (scale == 1 && lives >= 0) tscale = 1;
    auto* body = mybody.get();
    // The rotation below uses tscale but not moveforce, so setting moveforce to 0 ends the push
    // while the turning goes on.
    const float force = moveforce * static_cast<float>(tscale);
    if (mu) {
        if (body) body->addForce({force, 0});
        transform().rotate(-0.9f * static_cast<float>(tscale));
    }
    if (mn) {
        if (body) body->addForce({-force, 0});
        transform().rotate(0.9f * static_cast<float>(tscale));
    }
}

void KeyDrivenZombie::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag == tags::l) {
        mu = true;
        mn = false;
    } else if (c.other->tag == tags::r) {
        mu = false;
        mn = true;
    }
}

// Three independent tests; while "isground" reads 0 every touch is a stomp.
void KeyDrivenZombie::onCollisionEnter(const sb::Contact& c) {
    // Touches count for nothing until player is set.
    if (c.other->tag != tags::p || !player.get()) return;
    if (myjumpc == 0) stomp();
    if (myjumpc == 1 && leftforce == 1) pushToward(false);
    if (myjumpc == 1 && rightforce == 1) pushToward(true);
}

// The star is added to the store's own value, so a pickup made since the
// last physics step is kept.
void KeyDrivenZombie::stomp() {
    if (row().carrier) {
        mu = false;
        mn = false;
    } else {
        moveforce = 0;
    }
    if (auto* b = playerbody.get()) b->addForce(contact().bounce);
    sb::Store& store = world().store();
    star = store.getInt(keys::star) + 1;
    store.setInt(keys::star, star);
    showDeadPose();
    startSequence(afterStomp());
}

// The heart is taken by the key alone; the side comes from the last side marker.
void KeyDrivenZombie::pushToward(bool right) {
    lives -= 1;
    world().store().setInt(keys::life1, lives);
    // A copy of the row's force is mirrored, so the shared constant stays as it is: (2700, 2300)
    // becomes (-2700, 2300) for a push to the left.
    sb::Vec2 force = contact().push;
    if (!right) force.x = -force.x;
    if (auto* b = playerbody.get()) b->addForce(force);
}

// The instance is kept in zvoice so that afterStomp can remove it later.
void KeyDrivenZombie::spawnVoice() { zvoice.reset(world().instantiateResource(stored::zvoice)); }

void zombiscript::describe(sb::Describe<zombiscript>& d) {
    d.field("zvoice", &zombiscript::zvoice).field("bjoin", &zombiscript::bjoin).field("player", &zombiscript::player);
    describeKeyDrivenTail(d);
}

sb::Seq zombiscript::afterStomp() {
    spawnVoice();
    co_await sb::wait(0.3);
    if (auto* o = bjoin.get()) o->destroy();
    co_await sb::wait(0.5);
    if (auto* o = zvoice.get()) o->destroy();
    if (auto* o = orgzom.get()) o->destroy();
}

// This template body is visible only in this source file, so a carrier for a new orb type has to
// be instantiated here too. The orb is released before the zombie is destroyed, and a carrier
// without an orb still goes.
template <class Orb>
sb::Seq OrbCarrier<Orb>::afterStomp() {
    this->spawnVoice();
    co_await sb::wait(0.7);
    if (auto* orb = myfallow.get()) orb->isfallow = 1;
    if (auto* o = this->zvoice.get()) o->destroy();
    if (auto* o = this->orgzom.get()) o->destroy();
}

// Each kind lists its first three fields in its own order, then shares the common tail.
void fallowbomby::describe(sb::Describe<fallowbomby>& d) {
    d.field("zvoice", &fallowbomby::zvoice).field("myfallow", &fallowbomby::myfallow).field("player", &fallowbomby::player);
    describeKeyDrivenTail(d);
}

void fallowbomby1::describe(sb::Describe<fallowbomby1>& d) {
    d.field("player", &fallowbomby1::player).field("zvoice", &fallowbomby1::zvoice).field("myfallow", &fallowbomby1::myfallow);
    describeKeyDrivenTail(d);
}

void fallowbomby2::describe(sb::Describe<fallowbomby2>& d) {
    d.field("player", &fallowbomby2::player).field("zvoice", &fallowbomby2::zvoice).field("myfallow", &fallowbomby2::myfallow);
    describeKeyDrivenTail(d);
}
