// Fades and small effects: the fade curves and their timing, the fading
// label, the self-removing burst, the two-phase light and the back-and-forth
// mover.
#include <gtest/gtest.h>

#include "platform/presentation.h"
#include "platform/ui.h"
#include "presentation/effects.h"
#include "presentation/fades.h"
#include "support/test_world.h"

namespace {
// Returns the object dormant: the tests add components and set their fields first, and waking it
// comes last.
sb::GameObject* object(sbtest::TestWorld& w, const char* name, sb::Vec2 at = {}) {
    sb::GameObject* o = w->createDormant(name);
    o->transform().setPosition(at);
    return o;
}
}  // namespace

TEST(Fades, TheCurveEasesFromMinimumToMaximumOverTheDuration) {
    struct Case { float minimum, maximum, duration, t, alpha; };
    // The curve is 3u² - 2u³ with u = t / duration held between 0 and 1. For t = 1.25 of 5, u is
    // 0.25 and alpha 0.1875 - 0.03125 = 0.15625. Times before the start or past the end give the
    // end values, minimum may be above maximum, and a duration of 0 gives the maximum at once.
    const Case cases[] = {
        {0, 1, 5, 0, 0},     {0, 1, 5, 1.25f, 0.15625f}, {0, 1, 5, 2.5f, 0.5f}, {0, 1, 5, 5, 1},
        {0, 1, 5, 9, 1},     {0, 1, 5, -1, 0},           {1, 0, 2, 1, 0.5f},    {1, 0.2f, 2, 3, 0.2f},
        {0.3f, 0.3f, 5, 2, 0.3f}, {0, 1, 0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(fadeAlpha(c.minimum, c.maximum, c.duration, c.t), c.alpha, 1e-5f)
            << c.minimum << " to " << c.maximum << " over " << c.duration << " at " << c.t;
}

TEST(Fades, BothSpriteFadesTurnTheirSpriteWhiteAtTheCurvesAlpha) {
    sbtest::TestWorld w;
    // Takes ownership of the fade. The sprite is added before it and the object is woken here, so
    // the fade's fields must be set before the call.
    auto make = [&](auto* fade, const char* name) {
        sb::GameObject* o = object(w, name);
        auto* s = o->add<sb::SpriteRenderer>();
        s->color = {0.2f, 0.3f, 0.4f, 1};
        o->addComponent(std::unique_ptr<sb::Component>(fade));
        w->wake(*o);
        return s;
    };
    auto* in = make(new fadeinout, "in");
    auto* fadeOut = new fadeoutin;
    fadeOut->minimum = 1;
    fadeOut->maximum = 0;
    fadeOut->duration = 2;
    auto* out = make(fadeOut, "out");
    // The first frame shows the curve at time 0, so the frame counts below run from there: 1 + 60
    // frames is 1 s in.
    w.frames(1);
    EXPECT_EQ(in->color, (sb::Color{1, 1, 1, 0}));
    EXPECT_EQ(out->color, (sb::Color{1, 1, 1, 1}));
    w.frames(60);  // 1 s in
    EXPECT_NEAR(out->color.a, 0.5f, 0.01f);
    w.frames(90);  // 2.5 s in
    // The fade with default fields is halfway at 2.5 s, so it runs from 0 to 1 over 5 s.
    EXPECT_NEAR(in->color.a, 0.5f, 0.01f);
    EXPECT_EQ(out->color.a, 0);
    w.frames(150);
    EXPECT_EQ(in->color.a, 1);
}

TEST(Fades, TheLabelLosesAHundredthOfAlphaAFrameUntilItIsGone) {
    struct Case { float startAlpha; int frames; float alpha; bool white; };
    // The label fades only while its alpha is above 0. From 0.005 one step overshoots to -0.005
    // and there it stays, and a label that starts at 0 is never touched, so it keeps its own
    // colour.
    const Case cases[] = {
        {1, 1, 0.99f, true}, {1, 50, 0.5f, true}, {0.005f, 1, -0.005f, true}, {0.005f, 5, -0.005f, true},
        {0, 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startAlpha) + " after " + std::to_string(c.frames));
        sbtest::TestWorld w;
        sb::GameObject* o = object(w, "label");
        auto* t = o->add<sb::Text>();
        t->color = {0.9f, 0.1f, 0.1f, c.startAlpha};
        o->add<FadeText>();
        w->wake(*o);
        w.frames(c.frames);
        EXPECT_NEAR(t->color.a, c.alpha, 1e-4f);
        EXPECT_EQ(t->color.r == 1 && t->color.g == 1 && t->color.b == 1, c.white);
    }
}

TEST(Effects, TheBurstStopsAndRemovesItself0_8sAfterItStarts) {
    sbtest::TestWorld w;
    sb::GameObject* blast = object(w, "blast");
    blast->setActive(false);
    auto* ps = blast->add<sb::ParticleSystem>();
    blast->add<spcontroller>();
    w->wake(*blast);
    w.seconds(2);
    EXPECT_FALSE(blast->destroyed()) << "hidden, it has not started";
    blast->setActive(true);
    // 0.75 s and then 0.1 s bracket the 0.8 s limit, counted from when the burst was shown and not
    // from when it was woken.
    w.seconds(0.75);
    EXPECT_TRUE(ps->emitting);
    EXPECT_NE(w->findByName("blast"), nullptr);
    w.seconds(0.1);
    // Looked up by name, since the object should be gone and its pointer must not be used any
    // more.
    EXPECT_EQ(w->findByName("blast"), nullptr);
}

TEST(Effects, TheLightStandsStillThenAlternatesGreenAndRedPhases) {
    sbtest::TestWorld w;
    sb::GameObject* red = object(w, "red");
    sb::GameObject* green = object(w, "green");
    // The targets are 100 away, far more than the 15 a phase covers, so the light reaches neither
    // and keeps an even pace.
    sb::GameObject* t1 = object(w, "t1", {-100, 0});
    sb::GameObject* t2 = object(w, "t2", {100, 0});
    sb::GameObject* light = object(w, "light");
    auto* b = light->add<blankingnew>();
    b->redlight.reset(red);
    b->greenlight.reset(green);
    b->t1.reset(t1);
    b->t2.reset(t2);
    b->step = 0.1f;  // 5 m a second
    b->mystartdealy = 2;
    for (auto* o : {red, green, t1, t2, light}) w->wake(*o);
    struct Mark { double at; float x; bool redl, greenl, redShown, greenShown; };
    // Phases last 3 s and begin after the 2 s delay: green from 2 to 5, red from 5 to 8, then
    // green. At 6.5 the light has gone 15 out and 7.5 back. The marks must be in rising time, as
    // the loop runs only the difference between them.
    const Mark marks[] = {
        {1.9, 0, false, false, true, true},   // before the first phase: still, lights as the scene set them
        {3.5, 7.5f, false, true, false, true},  // 1.5 s of green towards t2
        {6.5, 7.5f, true, false, true, false},  // 3 s of green, then 1.5 s of red towards t1
        {9.5, 7.5f, false, true, false, true},  // 3 s of red, then green again
    };
    double now = 0;
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.at);
        w.seconds(m.at - now);
        now = m.at;
        EXPECT_NEAR(light->transform().position().x, m.x, 0.25f);
        EXPECT_EQ(b->redl, m.redl);
        EXPECT_EQ(b->greenl, m.greenl);
        EXPECT_EQ(red->activeSelf(), m.redShown);
        EXPECT_EQ(green->activeSelf(), m.greenShown);
    }
}

TEST(Effects, TheMoverGoesToItsFarPointAndBackALegEveryThreeSeconds) {
    struct Case { float control; double at; float x; };
    // A leg of 6 in 3 s is 2 a second at control 1. At control 2 a leg takes 1.5 s, so 2.25 s is
    // halfway back, at 3.
    const Case cases[] = {
        {1, 0.5, 1}, {1, 1.5, 3}, {1, 3, 6}, {1, 4.5, 3}, {1, 6, 0}, {1, 7.5, 3},  // A at 0, B at 6
        {2, 1.5, 6}, {2, 2.25, 3},                                                // twice as fast
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.control) + " at " + std::to_string(c.at));
        sbtest::TestWorld w;
        sb::GameObject* o = object(w, "mover", {0, 2});
        auto* m = o->add<mb>();
        // Only the far point is set; the near one is where the object stands, which is why y has
        // to stay at 2 on both legs.
        m->pointB = {6, 2};
        m->control = c.control;
        w->wake(*o);
        w.seconds(c.at);
        EXPECT_NEAR(o->transform().position().x, c.x, 0.12f);
        EXPECT_NEAR(o->transform().position().y, 2, 1e-4f);
    }
}
