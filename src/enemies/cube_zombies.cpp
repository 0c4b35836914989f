/*
 * Runs the reactions of four rolling zombies to repeated stomps. CubeZombie::stomp bounces the
 * ball, plays the sound and starts the subclass's DelaySomething55, which raises counter, changes
 * the zombie and calls die once the deadly count is reached. Because counter belongs to the
 * component, it carries the progress from one sequence to the next. kill takes a shorter route
 * that skips the counting and the stars but ends in die as well.
 */
#include "enemies/cube_zombies.h"

#include <array>

#include "level/keys.h"
#include "platform/store.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(cubezombie1);
SB_REGISTER_COMPONENT(cubezombie2);
SB_REGISTER_COMPONENT(cubezombie3);
SB_REGISTER_COMPONENT(cubezombie4);

// --- CubeZombie ---

void CubeZombie::stomp() {
    if (auto* body = playerbody.get()) body->addForce(contact().bounce);
    playDeathSound();
    startSequence(DelaySomething55());
}

// Clearing both direction flags comes before the pose and the death sequence, so neither direction
// is left on while the zombie dies.
void CubeZombie::die(int pose) {
    mu = false;
    mn = false;
    if (auto* a = amin.get()) a->setInteger(params::zstate, pose);
    startDying();
}

// die writes killedPose to "zstate" after showDeadPose has run, so a subclass can end a kill in
// another pose than its stomp death: cubezombie3 uses 1 here and 2 there.
void CubeZombie::kill() {
    showDeadPose();
    playDeathSound();
    die(killedPose());
}

void CubeZombie::payTwoStars() {
    // Adds to the store's current value rather than to a copy, so stars earned elsewhere are kept.
    sb::Store& store = world().store();
    store.setInt(keys::star, store.getInt(keys::star) + 2);
}

// --- cubezombie1 ---

void cubezombie1::describe(sb::Describe<cubezombie1>& d) {
    PatrolZombie::describe(d);
    d.field("counter", &cubezombie1::counter);
}

// The scale is set, not multiplied; the colliders take the new size at once.
sb::Seq cubezombie1::DelaySomething55() {
    struct Step { float force, scale; };
    static constexpr std::array<Step, 3> kSteps{{{35, 0.3f}, {40, 0.2f}, {45, 0.15f}}};
    ++counter;
    // counter is a described field and keeps rising, so the range test guards the array index. The
    // second stomp, for example, reads kSteps[1]: force 40 and scale 0.2.
    if (counter >= 1 && counter <= 3) {
        const Step s = kSteps[counter - 1];
        moveforce = s.force;
        transform().setLocalScale({s.scale, s.scale});
        for (sb::Collider* c : gameObject().getAll<sb::Collider>()) c->refresh();
    }
    // The test is for exactly four, so a fifth stomp does not start the death again.
    if (counter == 4) die(2);
    // The body never waits; co_return is what makes it a coroutine.
    co_return;
}

// --- cubezombie2 ---

void cubezombie2::describe(sb::Describe<cubezombie2>& d) {
    PatrolZombie::describe(d);
    d.field("kanti", &cubezombie2::kanti).field("counter", &cubezombie2::counter);
}

void cubezombie2::awake() {
    hide(kanti);
    PatrolZombie::awake();
}

// Each stomp is counted by its own copy, 0.1 s after it; the one that
// brings the count to four kills.
sb::Seq cubezombie2::DelaySomething55() {
    show(kanti);
    co_await sb::wait(0.1);
    // The count rises after the wait, so stomps less than 0.1 s apart are still counted one by
    // one. Sequences that bring it to any number but four end here and leave the mark showing.
    if (++counter != 4) co_return;
    die(1);
    co_await sb::wait(0.5);
    hide(kanti);
}

// --- cubezombie3 ---

void cubezombie3::describe(sb::Describe<cubezombie3>& d) {
    PatrolZombie::describe(d);
    d.field("counter", &cubezombie3::counter)
        .field("r1", &cubezombie3::r1).field("r2", &cubezombie3::r2).field("r3", &cubezombie3::r3)
        .field("r4", &cubezombie3::r4).field("g1", &cubezombie3::g1).field("g2", &cubezombie3::g2)
        .field("g3", &cubezombie3::g3).field("g4", &cubezombie3::g4).field("jumpcounter", &cubezombie3::jumpcounter)
        .field("myopenscript", &cubezombie3::myopenscript).field("blasteffects", &cubezombie3::blasteffect);
}

sb::Seq cubezombie3::DelaySomething55() {
    auto* door = myopenscript.get();
    // Set on every stomp, the killing one included; the kill below then overwrites it with 2 in
    // the same run, with no wait between.
    if (door) door->isopen = 1;
    ++counter;
    const std::array<const sb::Ref<sb::GameObject>*, 4> reds{&r1, &r2, &r3, &r4}, greens{&g1, &g2, &g3, &g4};
    static constexpr std::array<float, 4> kForces{21, 23, 25, 25};
    if (counter >= 1 && counter <= 4) {
        hide(*reds[counter - 1]);
        show(*greens[counter - 1]);
        moveforce = kForces[counter - 1];
    }
    // jumpcounter is independent of the four lamps. At 2, the second lamp turns green and the kill
    // then removes all eight, changed or not; above 4, the extra stomps change no lamp and keep
    // force 25.
    if (counter == jumpcounter) {
        payTwoStars();
        if (door) door->isopen = 2;
        for (auto* lamp : reds) sb::destroy(*lamp);
        for (auto* lamp : greens) sb::destroy(*lamp);
        showBlast();
        die(2);
    }
    co_return;
}

// --- cubezombie4 ---

void cubezombie4::describe(sb::Describe<cubezombie4>& d) {
    PatrolZombie::describe(d);
    d.field("counter", &cubezombie4::counter).field("jumpcounter", &cubezombie4::jumpcounter)
        .field("blasteffectsgreen", &cubezombie4::blasteffectsgreen)
        .field("blasteffectsred", &cubezombie4::blasteffectsred)
        .field("blasteffectsblue", &cubezombie4::blasteffectsblue)
        .field("blasteffectsyellow", &cubezombie4::blasteffectsyellow)
        .field("blasteffectsorange", &cubezombie4::blasteffectsorange)
        .field("green", &cubezombie4::green).field("yellow", &cubezombie4::yellow).field("blue", &cubezombie4::blue)
        .field("orange", &cubezombie4::orange).field("render", &cubezombie4::render);
}

void cubezombie4::awake() {
    render.reset(gameObject().get<sb::SpriteRenderer>());
    PatrolZombie::awake();
}

// A count's blast is not its body colour: the second stomp shows a red
// blast on a blue body.
sb::Seq cubezombie4::DelaySomething55() {
    ++counter;
    const std::array<sb::Color, 4> colours{green, blue, yellow, orange};
    static constexpr std::array<float, 4> kForces{21, 23, 25, 25};
    // There are four colours but up to five counts, so a fifth stomp keeps the orange body and
    // force 25.
    if (counter >= 1 && counter <= 4) {
        if (auto* r = render.get()) r->color = colours[counter - 1];
        moveforce = kForces[counter - 1];
    }
    // The range test keeps the index inside the five blasts. With jumpcounter 5, the fifth stomp
    // pays the stars and shows blasts[4], the orange one.
    if (counter == jumpcounter && counter >= 1 && counter <= 5) {
        payTwoStars();
        const std::array<const sb::Ref<sb::GameObject>*, 5> blasts{
            &blasteffectsgreen, &blasteffectsred, &blasteffectsyellow, &blasteffectsblue, &blasteffectsorange};
        show(*blasts[counter - 1]);
        die(2);
    }
    co_return;
}
