/*
 * Holds what boss fights share: hit counts kept in the store, win rewards, and the Boss base for
 * rolling, turning at markers and finding the ball. Markers set the direction flags, roll() turns
 * the directions it is given into force and spin, and fightBall() picks the body that bounceBall()
 * pushes.
 */
#include "bosses/boss_rules.h"

#include "level/names.h"
#include "platform/world.h"

namespace bosses {

void HitCounter::reset(sb::World& world) const { world.store().setInt(key, 0); }

// Returns the new count: a stored 2 becomes 3, and 3 is returned.
int HitCounter::raise(sb::World& world) const {
    const int n = read(world) + 1;
    world.store().setInt(key, n);
    return n;
}

int HitCounter::read(sb::World& world) const { return world.store().getInt(key); }

void winRewards(sb::World& world, const char* unlockKey) {
    sb::Store& store = world.store();
    store.setInt(keys::star, store.getInt(keys::star) + 15);
    // A null key gives the stars alone.
    if (unlockKey) store.setInt(unlockKey, 3);
}

void hideIndicator(std::initializer_list<const sb::Ref<sb::GameObject>*> row, int hit) {
    // Hits count from 1: in a row of three, hit 1 hides the first, and 0 or 4 does nothing.
    if (hit < 1 || hit > static_cast<int>(row.size())) return;
    if (sb::GameObject* o = row.begin()[hit - 1]->get()) o->hide();
}

}  // namespace bosses

void Boss::resume() {
    if (mr) mu = true;
    if (ml) mn = true;
    setAnimatorOn(true);
    moveforce = 23;
}

void Boss::roll(bool right, bool left, float factor, bool turn) {
    auto* body = mybody.get();
    // Both directions may be set; their forces and turns then cancel.
    if (right) {
        if (body) body->addForce({moveforce * factor, 0});
        if (turn) transform().rotate(-0.9f * factor);
    }
    if (left) {
        if (body) body->addForce({-moveforce * factor, 0});
        if (turn) transform().rotate(0.9f * factor);
    }
}

bool Boss::turnMarker(const std::string& tag) {
    if (tag != tags::l && tag != tags::r) return false;
    mu = tag == tags::l;
    mn = !mu;
    return true;
}

bool Boss::startMarker(const std::string& tag) {
    if (tag != tags::lb && tag != tags::rb) return false;
    const bool right = tag == tags::lb;
    mu = mr = right;
    // mr and ml keep the starting side, which resume() reads; turnMarker() changes only mu and mn.
    mn = ml = !right;
    setWalkPose(right ? -1.f : 1.f);
    startSequence(speedBurst());
    return true;
}

sb::Seq Boss::speedBurst() {
    moveforce = 23;
    co_await sb::wait(1);
    moveforce = 20;
}

void Boss::setWalkPose(float aspeed) {
    if (auto* a = amin.get()) a->setFloat(params::aspeed, aspeed);
}

void Boss::setAnimatorOn(bool on) {
    if (auto* a = amin.get()) a->setEnabled(on);
}

sb::Body* Boss::fightBall(sb::GameObject* touching) const {
    sb::Body* body = playerbody.get();
    // The touching object's body is used only when playerbody is empty; the result may be null.
    return body || !touching ? body : touching->get<sb::Body>();
}

void Boss::bounceBall(sb::Vec2 force, sb::GameObject* touching) {
    if (sb::Body* body = fightBall(touching)) body->addForce(force);
}

Boss::Touch Boss::ballTouch(const sb::GameObject& other) const {
    if (other.tag != tags::p || !ballFound()) return Touch::None;
    return ballOnGround() ? Touch::Ground : Touch::Air;
}
