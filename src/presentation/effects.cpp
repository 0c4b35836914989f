/*
 * Drives small scene effects from the engine's component callbacks. The light splits its work: a
 * coroutine flips two flags and the lamps, while the physics step reads those flags to pick the
 * target to move towards. The shuttle instead moves by frame time, through one step function
 * shared by its start and update.
 */
#include "presentation/effects.h"

#include <algorithm>

#include "platform/presentation.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(spcontroller);
SB_REGISTER_COMPONENT(blankingnew);
SB_REGISTER_COMPONENT(mb);
SB_REGISTER_COMPONENT(ghgh);
SB_REGISTER_COMPONENT(particalsestem);
SB_REGISTER_COMPONENT(formusic1);

void spcontroller::start() { startSequence(endBurst()); }

sb::Seq spcontroller::endBurst() {
    co_await sb::wait(0.8);
    if (auto* p = gameObject().get<sb::ParticleSystem>()) p->stop();
    gameObject().destroy();
}

void blankingnew::describe(sb::Describe<blankingnew>& d) {
    d.field("redlight", &blankingnew::redlight).field("greenlight", &blankingnew::greenlight)
        .field("t1", &blankingnew::t1).field("t2", &blankingnew::t2).field("step", &blankingnew::step)
        .field("mystartdealy", &blankingnew::mystartdealy).field("redl", &blankingnew::redl)
        .field("greenl", &blankingnew::greenl);
}

void blankingnew::start() { startSequence(phases()); }

sb::Seq blankingnew::phases() {
    co_await sb::wait(mystartdealy);
    // A reference that yields no object is skipped, so the phases run on with one lamp or none.
    auto setShown = [](sb::Ref<sb::GameObject>& r, bool on) { if (auto* o = r.get()) o->setActive(on); };
    for (;;) {
        redl = false;
        greenl = true;
        setShown(greenlight, true);
        setShown(redlight, false);
        co_await sb::wait(3);
        redl = true;
        greenl = false;
        setShown(greenlight, false);
        setShown(redlight, true);
        co_await sb::wait(3);
    }
}

// With both flags false, as they are by default, nothing moves until phases() has waited out
// mystartdealy.
void blankingnew::fixedUpdate() {
    sb::Transform& t = transform();
    if (redl)
        if (auto* o = t1.get()) t.setPosition(sb::moveTowards(t.position(), o->transform().position(), step));
    if (greenl)
        if (auto* o = t2.get()) t.setPosition(sb::moveTowards(t.position(), o->transform().position(), step));
}

void mb::start() {
    from_ = transform().position();
    to_ = pointB;
    i_ = 0;
    advance();
}

void mb::update() { advance(); }

// One step a frame: a finished leg turns round and the new leg takes its
// first step at once.
void mb::advance() {
    const uint64_t frame = world().frameCount();
    // start() already takes a step, so this keeps an update() in the same frame from taking a
    // second one.
    if (frame == lastFrame_) return;
    lastFrame_ = frame;
    if (i_ >= 1) {
        std::swap(from_, to_);
        i_ = 0;
    }
    // With control 2, a 0.03 s frame adds 0.02, so a leg takes 1.5 s.
    i_ += static_cast<float>(world().frameTime()) * control / 3;
    // i_ may pass 1 on the last step; the cap lands the object exactly on the end point.
    transform().setPosition(from_ + (to_ - from_) * std::min(i_, 1.f));
}
