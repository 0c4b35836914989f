/*
 * Ties a zombie to the chaser on its own object and turns that chaser off for a while after a
 * successful push. Before takeChaserParts has filled myai, setChasing does nothing.
 */
#include "enemies/chasing_zombie.h"

#include "level/names.h"

void ChasingZombie::takeChaserParts() {
    myCollider.reset(gameObject().get<sb::CircleCollider>());
    myai.reset(gameObject().get<aimovetowardplayer1>());
    takeOwnParts();
}

void ChasingZombie::pushOnGround(const sb::GameObject& other) {
    if (other.tag != tags::p || !ballFound() || !ballOnGround()) return;
    if (!pushBall()) return;
    setChasing(false);
    startSequence(DelaySomethingnew());
}

void ChasingZombie::setChasing(bool on) {
    if (auto* ai = myai.get()) ai->setEnabled(on);
}

sb::Seq ChasingZombie::DelaySomethingnew() {
    co_await sb::wait(2);
    setChasing(true);
}
