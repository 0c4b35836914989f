/*
 * Lets the player swap between ball objects placed in the scene, with current_ naming the one in
 * play. At the start it sets up buttons and locks from the stored gates, hides every ball and
 * picks the first through choose. Later presses take the same route, so the unlock rule is tested
 * on each swap and not just by the button state.
 */
#include "menus/practiceground.h"

#include "level/keys.h"
#include "platform/physics.h"
#include "platform/world.h"

void practiceground::describe(sb::Describe<practiceground>& d) {
    d.field("p1", &practiceground::p1).field("p2", &practiceground::p2).field("p3", &practiceground::p3)
        .field("p4", &practiceground::p4).field("p5", &practiceground::p5).field("p6", &practiceground::p6)
        .field("b1", &practiceground::b1).field("b2", &practiceground::b2).field("b3", &practiceground::b3)
        .field("b4", &practiceground::b4).field("b5", &practiceground::b5).field("b6", &practiceground::b6)
        .field("lock4", &practiceground::lock4).field("lock5", &practiceground::lock5).field("lock6", &practiceground::lock6)
        .field("marker", &practiceground::marker)
        .op("ball1", &practiceground::ball1).op("ball2", &practiceground::ball2).op("ball3", &practiceground::ball3)
        .op("ball4", &practiceground::ball4).op("ball5", &practiceground::ball5).op("ball6", &practiceground::ball6);
}

bool practiceground::unlocked(const sb::Store& store, int ball) {
    switch (ball) {
        case 1: case 2: case 3: return true;
        case 4: return store.getInt(keys::level15abc) == 3;
        case 5: return store.getInt(keys::level30abc) == 3;
        case 6: return store.getInt(keys::level45abc) == 3;
        default: return false;
    }
}

// Null for a number outside 1 to 6 as well as for an unset reference, so callers need one test for
// both.
sb::GameObject* practiceground::ballObject(int ball) const {
    const sb::Ref<sb::GameObject>* balls[] = {&p1, &p2, &p3, &p4, &p5, &p6};
    return ball >= 1 && ball <= 6 ? balls[ball - 1]->get() : nullptr;
}

// Starts with the ball chosen for the levels, when it is there to have.
void practiceground::start() {
    const sb::Store& store = world().store();
    const sb::Ref<sb::Button>* buttons[] = {&b1, &b2, &b3, &b4, &b5, &b6};
    // Balls 1 to 3 have no lock picture, so their entries are null and must be tested before use.
    const sb::Ref<sb::GameObject>* locks[] = {nullptr, nullptr, nullptr, &lock4, &lock5, &lock6};
    for (int k = 1; k <= 6; ++k) {
        const bool open = unlocked(store, k);
        if (auto* b = buttons[k - 1]->get()) b->pressable = open;
        if (locks[k - 1])
            if (auto* l = locks[k - 1]->get()) l->setActive(!open);
    }
    const int chosen = store.getInt(keys::selection);
    for (int k = 1; k <= 6; ++k)
        if (sb::GameObject* o = ballObject(k)) o->setActive(false);
    // With 0 there is no old ball: choose neither returns early nor moves the first ball, which
    // appears where the scene placed it.
    current_ = 0;
    // A stored choice that is locked, out of range or without an object falls back to ball 1.
    choose(unlocked(store, chosen) && ballObject(chosen) ? chosen : 1);
}

// The new ball takes the old one's place, standing still.
void practiceground::choose(int ball) {
    sb::GameObject* next = ballObject(ball);
    // A refused swap returns before anything changes, so the ball in play stays active.
    if (!next || ball == current_ || !unlocked(world().store(), ball)) return;
    // Must run while current_ still names the old ball; the new one is placed 0.1 further along y
    // from its position.
    if (sb::GameObject* old = ballObject(current_)) {
        next->transform().setPosition(old->transform().position() + sb::Vec2{0, 0.1f});
        old->setActive(false);
    }
    next->setActive(true);
    if (auto* body = next->get<sb::Body>()) body->setVelocity({0, 0});
    current_ = ball;
    const sb::Ref<sb::Button>* buttons[] = {&b1, &b2, &b3, &b4, &b5, &b6};
    // Local positions are copied, so the marker lines up with the button only if both have parents
    // that are placed alike.
    if (auto* m = marker.get(); m && buttons[ball - 1]->get())
        m->transform().setLocalPosition(buttons[ball - 1]->get()->gameObject().transform().localPosition());
}

SB_REGISTER_COMPONENT(practiceground);
