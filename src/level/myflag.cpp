/*
 * Saves the checkpoint when the ball touches the flag and restores it after a reload. The start
 * sequence reads "checkpointvalue" to choose between a fresh attempt and a resumed one, then the
 * trigger takes over. fristtime arms that trigger: the start sequence sets it and a counted touch
 * clears it.
 */
#include "level/myflag.h"

#include "level/gamemanger.h"
#include "level/keys.h"
#include "level/names.h"
#include "level/objectmanger.h"
#include "platform/presentation.h"
#include "platform/world.h"

namespace {
void setBallPose(sb::World& world, int pose) {
    if (auto* ball = world.findWithTag(tags::p))
        if (auto* a = ball->get<sb::Animator>()) a->setInteger(params::pstate, pose);
}

ObjectManger* objectManager(sb::World& world) {
    auto* o = world.findWithTag(tags::ObjectManger);
    return o ? o->get<ObjectManger>() : nullptr;
}
}  // namespace

void myflag::describe(sb::Describe<myflag>& d) { d.field("fristtime", &myflag::fristtime); }

void myflag::start() { startSequence(DelaySomething123()); }

void myflag::raise() {
    if (auto* a = gameObject().get<sb::Animator>()) a->setInteger(params::fstate, 1);
}

sb::Seq myflag::DelaySomething123() {
    co_await sb::wait(0.1);
    fristtime = true;
    sb::Store& store = world().store();
    if (store.getInt(keys::checkpointvalue) == 0) {
        if (auto* o = world().findWithTag(tags::cc1)) o->hide();
        // The star count outlives a reload in the store, so an attempt without a checkpoint has to
        // drop it here.
        store.setInt(keys::star, 0);
        co_return;
    }
    // A restart at the checkpoint.
    if (auto* m = objectManager(world())) m->C1Active();
    if (auto* o = world().findWithTag(tags::cc1)) o->show();
    // Stars taken after the checkpoint are lost: with 6 at the flag and 9 at death, the restart
    // has 6.
    store.setInt(keys::star, store.getInt(keys::counterc1));
    auto* ball = world().findWithTag(tags::p);
    if (auto* spot = world().findWithTag(tags::T1); ball && spot) ball->transform().setPosition(spot->transform().position());
    setBallPose(world(), BallPose::bounce);
    raise();
    if (auto* gm = GameManger::find(world())) gm->playcheckpointsound();
    startSequence(DelaySomething8());
}

sb::Seq myflag::DelaySomething8() {
    // The bar does not follow the store by itself, so it is redrawn after the count was restored.
    if (auto* gm = GameManger::find(world())) gm->StarDisplayonly();
    co_await sb::wait(0.8);
    setBallPose(world(), BallPose::normal);
}

void myflag::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag != tags::p || !fristtime) return;
    raise();
    if (auto* a = c.other->get<sb::Animator>()) a->setInteger(params::pstate, BallPose::bounce);
    sb::Store& store = world().store();
    store.setInt(keys::counterc1, store.getInt(keys::star));
    store.setInt(keys::checkpointvalue, 1);
    if (auto* gm = GameManger::find(world())) gm->playcheckpointsound();
    if (auto* m = objectManager(world())) m->C1Active();
    startSequence(DelaySomething77());
}

sb::Seq myflag::DelaySomething77() {
    // Disarms the flag, so passing it again does not overwrite the saved star count or replay the
    // sound.
    fristtime = false;
    if (auto* gm = GameManger::find(world())) gm->StarDisplayonly();
    co_await sb::wait(0.8);
    setBallPose(world(), BallPose::normal);
}

SB_REGISTER_COMPONENT(myflag);
