/*
 * Pushes bodies about by adding forces: two chasers steer along x toward the ball, and a hopper
 * jumps on a timer. Each chaser's start launches a short sequence that looks the ball up and sets
 * a ready flag, and its fixedUpdate does nothing until then. Both chasers share chaseStep for the
 * push and the roll.
 */
#include "enemies/chase_movers.h"

#include "enemies/zombie_rules.h"
#include "level/names.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(aimovetowardplayer);
SB_REGISTER_COMPONENT(aimovetowardplayer1);
SB_REGISTER_COMPONENT(aimovetowardplayer2);

void chaseStep(sb::Component& mover, const sb::GameObject* target, float speed) {
    auto* body = mover.gameObject().get<sb::Body>();
    if (!target || !body) return;
    // Only x is compared, and the force has the same size at any distance. With speed 10, a mover
    // at 2 and a target at 5 give (10, 0); swapped, they give (-10, 0).
    const float own = mover.transform().position().x, theirs = target->transform().position().x;
    if (own == theirs) return;
    const bool right = own < theirs;
    body->addForce({right ? speed : -speed, 0});
    rollWith(mover.transform(), right);
}

// --- aimovetowardplayer ---

void aimovetowardplayer::describe(sb::Describe<aimovetowardplayer>& d) {
    d.field("player", &aimovetowardplayer::player).field("playerbody", &aimovetowardplayer::playerbody)
        .field("playertrans", &aimovetowardplayer::playertrans).field("speed", &aimovetowardplayer::speed)
        .field("thistime", &aimovetowardplayer::thistime);
}

void aimovetowardplayer::start() { startSequence(DelaySomething1()); }

// Ready first, then the lookup.
sb::Seq aimovetowardplayer::DelaySomething1() {
    co_await sb::wait(0.1);
    // There is no wait between setting the flag and the lookup, so the sequence does not pause
    // with one done and the other not.
    thistime = true;
    // Looked up once only: if no ball exists at this moment, the target stays empty and chaseStep
    // does nothing from then on.
    sb::GameObject* ball = world().findWithTag(tags::p);
    player.reset(ball);
    playerbody.reset(ball ? ball->get<sb::Body>() : nullptr);
    playertrans.reset(ball);
}

void aimovetowardplayer::fixedUpdate() {
    if (thistime) chaseStep(*this, playertrans.get(), speed);
}

// --- aimovetowardplayer1 ---

void aimovetowardplayer1::describe(sb::Describe<aimovetowardplayer1>& d) {
    d.field("player", &aimovetowardplayer1::player).field("playerbody", &aimovetowardplayer1::playerbody)
        .field("playertrans", &aimovetowardplayer1::playertrans).field("speed", &aimovetowardplayer1::speed)
        .field("mybool", &aimovetowardplayer1::mybool).op("myfallow", &aimovetowardplayer1::myfallow);
}

void aimovetowardplayer1::start() { startSequence(DelaySomething()); }

// The lookup first, then ready.
sb::Seq aimovetowardplayer1::DelaySomething() {
    co_await sb::wait(0.1);
    sb::GameObject* ball = world().findWithTag(tags::p);
    player.reset(ball);
    playerbody.reset(ball ? ball->get<sb::Body>() : nullptr);
    playertrans.reset(ball);
    mybool = true;
}

void aimovetowardplayer1::fixedUpdate() {
    if (mybool) myfallow();
}

void aimovetowardplayer1::myfallow() {
    // Tested again because this is also a registered operation that can be called outside
    // fixedUpdate, even before the lookup. Such a call adds a push on top of the regular one.
    if (mybool) chaseStep(*this, playertrans.get(), speed);
}

// --- aimovetowardplayer2 ---

void aimovetowardplayer2::describe(sb::Describe<aimovetowardplayer2>& d) {
    d.field("speed", &aimovetowardplayer2::speed);
}

void aimovetowardplayer2::start() { startSequence(hops()); }

// Runs for the life of the object, switched on or not.
sb::Seq aimovetowardplayer2::hops() {
    for (;;) {
        // The wait comes first, so the first hop is 2 s after start. The body is fetched for each
        // hop, and a missing one skips that hop without ending the loop.
        co_await sb::wait(2);
        if (auto* body = gameObject().get<sb::Body>()) body->addForce({0, static_cast<float>(speed)});
    }
}
