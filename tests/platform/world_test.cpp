// The frame loop, time, sequences, objects and handles.
#include <gtest/gtest.h>

#include "platform/physics.h"
#include "platform/presentation.h"
#include "support/test_world.h"

using namespace sb;
using sbtest::TestWorld;

namespace {

// Shared by all Recorders and kept between tests, so a test has to clear it before reading the
// order of entries.
std::vector<std::string> journal;

// Writes every entry point it gets into the journal.
class Recorder : public ComponentT<Recorder> {
    SB_COMPONENT(Recorder)
public:
    // Tells Recorders apart. On an awake object, add() runs awake and onEnable before the caller
    // can set this, so those entries still carry "r".
    std::string id = "r";
    void awake() override { journal.push_back(id + ":awake"); }
    void onEnable() override { journal.push_back(id + ":enable"); }
    void onDisable() override { journal.push_back(id + ":disable"); }
    void start() override { journal.push_back(id + ":start"); }
    void update() override { journal.push_back(id + ":update"); }
    void fixedUpdate() override { journal.push_back(id + ":fixed"); }
    void onDestroy() override { journal.push_back(id + ":destroy"); }
};

// Runs a sequence that notes the game time after each wait.
class Sequenced : public ComponentT<Sequenced> {
    SB_COMPONENT(Sequenced)
public:
    std::vector<double> marks;
    std::vector<double> waits;
    // The first mark is made before any wait, so marks.size() is one more than the number of
    // finished waits. The loop holds its place in the component's own waits across each
    // suspension, so the vector must not be changed while a copy is running.
    Seq run() {
        marks.push_back(world().gameTime());
        for (double w : waits) {
            co_await wait(w);
            marks.push_back(world().gameTime());
        }
    }
    void go() { startSequence(run()); }
};

// Holds handles into and out of its own tree.
class Holder : public ComponentT<Holder> {
    SB_COMPONENT(Holder)
public:
    static void describe(Describe<Holder>& d) { d.field("target", &Holder::target).field("outside", &Holder::outside); }
    Ref<GameObject> target, outside;
    // Left out of describe, yet instantiate still carries it over, which lets a test tell copying
    // from waking.
    int awoken = 0;
    void awake() override { ++awoken; }
};

// Takes another object with it when destroyed.
class TakesAlong : public ComponentT<TakesAlong> {
    SB_COMPONENT(TakesAlong)
public:
    Ref<GameObject> other;
    // Destroys from inside a destroy, so the other object falls into a later round than this one.
    // An empty handle ends the chain.
    void onDestroy() override {
        if (GameObject* o = other.get()) o->destroy();
    }
};

// Drives its body from the input every frame, as a game controller does.
class InputDriven : public ComponentT<InputDriven> {
    SB_COMPONENT(InputDriven)
public:
    int jumpsSeen = 0;
    // Needs a Body on the same object. The force and torque are added anew each frame from the
    // axis, while the jump is a single push on the frame that sees the press.
    void update() override {
        auto* body = gameObject().get<Body>();
        const float x = world().input().axis("Horizontal");
        body->addForce({100 * x, 0});
        body->addTorque(5 * x);
        if (world().input().buttonDown("Jump")) {
            ++jumpsSeen;
            body->addForce({0, 1000});
        }
    }
};

}  // namespace

TEST(FrameLoop, PhaseOrderWithinOneFrame) {
    TestWorld w;
    journal.clear();
    GameObject* o = w->createObject("o");
    o->add<Recorder>();
    // Frame 1 (1/60 s) runs no physics step; frame 2 accumulates 0.033 s: one step.
    w.frames(2);
    // awake and enable come from add() itself, before any frame. start runs once ahead of the
    // first update, and in the second frame the physics step comes before update.
    std::vector<std::string> expect = {"r:awake", "r:enable", "r:start", "r:update", "r:fixed", "r:update"};
    EXPECT_EQ(journal, expect);
}

TEST(FrameLoop, PhysicsStepsFollowScaledTime) {
    struct Case { double scale; int frames; uint64_t steps; int updates; };
    // A physics step is 0.02 s of game time. 60 frames at scale 1 make 1 s and 50 steps, 6 frames
    // make 0.1 s and 5 steps, and scale 2 doubles the steps to 100. Updates follow frames instead,
    // so at scale 0 there are still 60 of them with no step.
    for (Case c : {Case{1, 60, 50, 60}, Case{1, 6, 5, 6}, Case{0, 60, 0, 60}, Case{2, 60, 100, 60}}) {
        TestWorld w;
        journal.clear();
        w->createObject("o")->add<Recorder>();
        w->setTimeScale(c.scale);
        w.frames(c.frames);
        EXPECT_EQ(w->physicsSteps(), c.steps) << "scale " << c.scale;
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:update"), c.updates);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:fixed"), static_cast<long>(c.steps));
        EXPECT_NEAR(w->gameTime(), c.frames / 60.0 * c.scale, 1e-9);
    }
}

TEST(FrameLoop, StepsPastTheFrameLimitAndLongDestroyChainsAreCounted) {
    TestWorld w;
    // 30 times 1/60 s is 0.5 s of game time, which at 0.02 s a step gives the 25. Those over the
    // limit are counted as dropped, and this only tests anything while kMaxStepsPerFrame is below
    // 25.
    w->setTimeScale(30);  // 25 steps' worth of time in one frame
    w.frames(1);
    EXPECT_EQ(w->physicsSteps(), uint64_t(kMaxStepsPerFrame));
    EXPECT_EQ(w->droppedSteps(), uint64_t(25 - kMaxStepsPerFrame));

    // Each link takes the next with it: one round a link.
    w->setTimeScale(1);
    std::vector<GameObject*> chain;
    // Four links more than the rounds allowed in one frame, so exactly four are left after the
    // first.
    for (int i = 0; i < kMaxDestroyRounds + 4; ++i) chain.push_back(w->createObject("link"));
    // The last link gets no TakesAlong, as it has nothing to take.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->add<TakesAlong>()->other = chain[i + 1];
    chain.front()->destroy();
    w.frames(1);
    // Only one destroy is waiting although four objects remain: a link is not marked until the one
    // before it has gone.
    EXPECT_EQ(w->deferredDestroys(), 1u);
    EXPECT_EQ(w->objects().size(), 4u) << "the rest of the chain goes next frame";
    w.frames(1);
    EXPECT_EQ(w->objects().size(), 0u);
}

// A start that makes another of its own kind (a track whose template is
// itself) goes on a round at a time, never holding a frame for ever.
class SpawnsItsKind : public ComponentT<SpawnsItsKind> {
    SB_COMPONENT(SpawnsItsKind)
public:
    static void describe(Describe<SpawnsItsKind>&) {}
    // Each start leaves one new start due, so the chain has no end of its own and only the round
    // limit stops it within a frame.
    void start() override { world().createObject("copy")->add<SpawnsItsKind>(); }
};
SB_REGISTER_COMPONENT(SpawnsItsKind);

TEST(FrameLoop, StartsThatSpawnTheirKindRunARoundLimitAFrame) {
    TestWorld w;
    w->createObject("first")->add<SpawnsItsKind>();
    w.frames(1);
    EXPECT_GE(w->deferredStarts(), 1u);
    const std::size_t afterOne = w->objects().size();
    // The bound is the first object plus one copy for each round, with kMaxStartRounds rounds in
    // each of two passes.
    EXPECT_LE(afterOne, std::size_t(2 * kMaxStartRounds + 1)) << "two rounds of starts a frame at most";
    w.frames(1);
    EXPECT_GT(w->objects().size(), afterOne) << "the chain goes on next frame";
}

// Held input and presses during a pause are not seen, and forces added then
// are dropped: after the pause the body is where and as fast as before it.
TEST(FrameLoop, APauseLeavesNoTraceOfInputOrForces) {
    TestWorld w;
    // Without gravity, any speed the body shows after the pause must come from a force or from
    // input.
    w->physics().setGravity({0, 0});
    GameObject* o = w->createObject("o");
    auto* body = o->add<Body>();
    o->add<CircleCollider>()->radius = 0.5f;
    auto* driven = o->add<InputDriven>();
    // Lets the InputDriven start and update normally before the pause, so that its silence later
    // is due to the pause and not to a late start.
    w.frames(3);
    w->setTimeScale(0);
    for (int i = 0; i < 300; ++i) {
        w->input().setAxis("Horizontal", 1);
        // Six presses in all, at i = 0, 50, 100, 150, 200 and 250.
        if (i % 50 == 0) w->input().press("Jump");
        body->addForce({0, 500});  // straight from code too
        w.frames(1);
    }
    EXPECT_EQ(driven->jumpsSeen, 0);
    // Released before time runs again. An axis still held would rightly push the body, as the last
    // part of the test shows, and hide whether the paused forces were dropped.
    w->input().setAxis("Horizontal", 0);
    w->setTimeScale(1);
    // 12 frames are 0.2 s, or about ten physics steps, enough for any force kept from the pause to
    // show. The exact comparisons hold because nothing but zero forces should be added here.
    w.frames(12);
    EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
    EXPECT_EQ(body->angularVelocity(), 0);
    EXPECT_EQ(o->transform().position(), (Vec2{0, 0}));
    // A key held through the pause reads again on resume.
    w->input().setAxis("Horizontal", 1);
    w.frames(12);
    EXPECT_GT(body->velocity().x, 0);
}

TEST(Components, SwitchedOffGetsNoStepsAndStartsWhenFirstSwitchedOn) {
    TestWorld w;
    journal.clear();
    GameObject* o = w->createObject("o");
    auto* r = o->add<Recorder>();
    // Switched off before the first frame, so start has not run yet. The journal is cleared again
    // afterwards to drop the entries made by adding and switching off.
    r->setEnabled(false);
    journal.clear();
    w.frames(6);
    EXPECT_TRUE(journal.empty());
    r->setEnabled(true);
    w.frames(1);
    // onEnable comes from the switch itself and start from the frame after it. There is no second
    // awake, since that already ran on adding.
    EXPECT_EQ(journal.front(), "r:enable");
    EXPECT_EQ(journal[1], "r:start");
    // An inactive parent switches its children off too.
    GameObject* child = w->createObject("child", o);
    auto* rc = child->add<Recorder>();
    rc->id = "c";
    o->hide();
    // Cleared after hiding, so that entries written by the hiding itself do not count as steps.
    journal.clear();
    w.frames(3);
    // The streamed journal.front() is evaluated only when the check fails, and then the journal
    // has at least one entry.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_FALSE(child->activeInHierarchy());
    // A child keeps its own active flag while its parent is hidden, so showing the parent can
    // bring it back as it was.
    EXPECT_TRUE(child->activeSelf());
}

TEST(Components, AwakeWaitsForAnInactiveObjectToBeShown) {
    TestWorld w;
    journal.clear();
    GameObject* o = w->createDormant("o");
    // Hidden while still dormant, so that wake meets an inactive object and has to leave awake for
    // later.
    o->hide();
    o->add<Recorder>();
    w->wake(*o);
    EXPECT_TRUE(journal.empty());
    o->show();
    // Both entries appear inside show(), with no frame run. start is missing because it waits for
    // the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r:awake", "r:enable"}));
}

TEST(Sequences, WaitsEndOnTheFirstFrameWhoseGameTimePassedThem) {
    struct Case { double wait; int framesToResume; };
    // A wait of 0 still gives up one frame. 0.3 s is exactly 18 frames and must not slip to 19
    // through rounding of the summed time, while 0.31 s is 18.6 frames and rounds up to 19. 1.8 s
    // checks the same over 108 frames.
    for (Case c : {Case{0.001, 1}, Case{0, 1}, Case{1.0 / 60, 1}, Case{0.3, 18}, Case{0.31, 19}, Case{1.8, 108}}) {
        TestWorld w;
        auto* s = w->createObject("o")->add<Sequenced>();
        s->waits = {c.wait};
        s->go();
        ASSERT_EQ(s->marks.size(), 1u) << "first step runs at once";
        int n = 0;
        // The limit of 1000 frames makes a sequence that fails to resume end in a failed check and
        // not a hang.
        while (s->marks.size() == 1 && n < 1000) { w.frames(1); ++n; }
        EXPECT_EQ(n, c.framesToResume) << "wait " << c.wait;
    }
}

TEST(Sequences, PauseHoldsThemAndSeveralCopiesRunSideBySide) {
    TestWorld w;
    auto* s = w->createObject("o")->add<Sequenced>();
    s->waits = {0.5};
    s->go();
    w.frames(10);
    s->go();  // a second, independent copy
    w->setTimeScale(0);
    w.frames(600);
    // Just the opening mark of each copy: 600 paused frames add no game time, so neither wait has
    // moved on.
    EXPECT_EQ(s->marks.size(), 2u);
    w->setTimeScale(1);
    w.frames(20);  // the first copy is due after 30 frames of game time in all
    EXPECT_EQ(s->marks.size(), 3u);
    // The second copy began 10 frames after the first, so it reaches its own 30 frames 10 frames
    // later.
    w.frames(10);
    EXPECT_EQ(s->marks.size(), 4u);
}

TEST(Sequences, EndWithTheirObject) {
    TestWorld w;
    GameObject* o = w->createObject("o");
    auto* s = o->add<Sequenced>();
    s->waits = {0.1, 0.1};
    s->go();
    EXPECT_EQ(w->sequencer().running(), 1u);
    // Destroyed during the first wait: 0.1 s is 6 frames and only one runs before the sequence
    // must be gone.
    o->destroy();
    w.frames(1);
    EXPECT_EQ(w->sequencer().running(), 0u);
    // 30 frames are 0.5 s, well past both waits of 0.1 s.
    w.frames(30);  // nothing resumes into the freed component
}

TEST(Objects, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesReadEmpty) {
    TestWorld w;
    journal.clear();
    GameObject* o = w->createObject("o");
    o->tag = "zom";
    GameObject* child = w->createObject("child", o);
    auto* r = o->add<Recorder>();
    // Handles to the object, its child and its component, since destroying the parent takes all
    // three. The raw pointers must not be used once the frame has ended; the handles can still be
    // asked.
    Ref<GameObject> ho(o), hc(child);
    Ref<Recorder> hr(r);
    o->destroy();
    EXPECT_TRUE(ho) << "still there until the frame ends";
    EXPECT_EQ(w->findWithTag("zom"), nullptr) << "a destroyed object is no longer found";
    w.frames(1);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(hr.get(), nullptr);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "r:destroy"), journal.end());
    EXPECT_TRUE(w->objects().empty());
}

// An object destroyed while others are taken apart still hears its own end.
TEST(Objects, ThoseDestroyedByAnotherGoingHearTheirEndInTheSameFrame) {
    TestWorld w;
    GameObject* a = w->createObject("a");
    GameObject* b = w->createObject("b");
    GameObject* c = w->createObject("c");
    a->add<TakesAlong>()->other = b;
    b->add<Recorder>()->id = "b";
    c->add<Recorder>()->id = "c";
    // Gets the start entries out of the way before the journal is cleared, so only the destroying
    // is left to compare.
    w.frames(1);
    journal.clear();
    a->destroy();
    c->get<Recorder>()->destroy();  // a component alone; its object stays
    w.frames(1);
    // The frame still updates, and may step, before it destroys, so those entries are dropped to
    // leave the order of endings.
    std::erase_if(journal, [](const std::string& e) { return e.ends_with(":fixed") || e.ends_with(":update"); });
    // c comes before b although a was destroyed first: b is only marked when a's onDestroy runs,
    // which puts it in a later round than c's component.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:disable", "c:destroy", "b:disable", "b:destroy"}));
    ASSERT_EQ(w->objects().size(), 1u);
    EXPECT_EQ(w->objects().front().get(), c);
    EXPECT_EQ(c->get<Recorder>(), nullptr);
}

TEST(Objects, FindByTagReturnsTheFirstActiveObject) {
    TestWorld w;
    GameObject* a = w->createObject("a");
    GameObject* b = w->createObject("b");
    GameObject* parent = w->createObject("parent");
    GameObject* c = w->createObject("c", parent);
    for (auto* o : {a, b, c}) o->tag = "p";
    // All three match, and the one created first wins.
    EXPECT_EQ(w->findWithTag("p"), a);
    a->hide();
    EXPECT_EQ(w->findWithTag("p"), b);
    b->hide();
    // c's own flag stays on here; it is only its parent that keeps it from being found.
    parent->hide();
    EXPECT_EQ(w->findWithTag("p"), nullptr) << "an inactive parent hides its children";
    EXPECT_EQ(w->findWithTag("P"), nullptr);
    parent->show();
    // a and b are still hidden themselves, so showing the parent brings back c alone.
    EXPECT_EQ(w->findAllWithTag("p"), std::vector<GameObject*>{c});
}

TEST(Objects, TransformsComposeThroughParents) {
    TestWorld w;
    GameObject* p = w->createObject("p");
    GameObject* c = w->createObject("c", p);
    p->transform().setPosition({10, 0});
    p->transform().setRotation(90);
    c->transform().setLocalPosition({1, 0});
    // A turn of 90 degrees takes the local (1, 0) to (0, 1), and adding the parent's (10, 0) gives
    // (10, 1).
    EXPECT_NEAR(c->transform().position().x, 10, 1e-5);
    EXPECT_NEAR(c->transform().position().y, 1, 1e-5);
    GameObject* probe = w->createObject("probe", p);
    probe->transform().upright = true;
    probe->transform().setLocalPosition({0, -1});
    // The local (0, -1) is added unturned, giving (10, -1). With the parent's turn it would land
    // at (11, 0).
    EXPECT_NEAR(probe->transform().position().x, 10, 1e-5) << "an upright child ignores the parent's turn";
    EXPECT_NEAR(probe->transform().position().y, -1, 1e-5);
    EXPECT_NEAR(probe->transform().rotation(), 0, 1e-5);
    c->transform().setParent(nullptr);
    EXPECT_NEAR(c->transform().position().y, 1, 1e-5) << "detaching keeps the world position";
    // Attached again so that the next line, which puts p under its own child, would close a loop.
    c->transform().setParent(&p->transform());
    p->transform().setParent(&c->transform());
    EXPECT_EQ(p->parent(), nullptr) << "a cycle is refused";
}

TEST(Objects, InstantiateCopiesTheTreeWakesAtOnceAndPointsHandlesAtTheCopy) {
    TestWorld w;
    GameObject* other = w->createObject("other");
    GameObject* tpl = w->createObject("tpl");
    GameObject* part = w->createObject("part", tpl);
    auto* h = tpl->add<Holder>();
    h->target.reset(part);
    h->outside.reset(other);
    GameObject* copy = w->instantiate(*tpl, Vec2{5, 5});
    auto* hc = copy->get<Holder>();
    ASSERT_NE(hc, nullptr);
    // add() woke the template once, so its count is 1. The copy takes over that 1 and adds its own
    // awake to make 2; a copy that woke first and was filled afterwards would end at 1.
    EXPECT_EQ(hc->awoken, h->awoken + 1) << "fields are copied, then the copy wakes";
    // A handle into the template's tree must lead to the matching part of the copy, or the copy
    // would act on the template. One that points outside the tree stays as it was.
    EXPECT_EQ(hc->target.get(), copy->find("part"));
    EXPECT_EQ(hc->outside.get(), other);
    EXPECT_EQ(copy->transform().position(), (Vec2{5, 5}));
}

TEST(Objects, SurviveSceneLoadsOnlyWhenMarked) {
    TestWorld w(sbtest::fixtureDir("engine"));
    w->loadSceneNow("fixture");
    // Both are made after the first load, so the second load decides which of them stays.
    GameObject* keep = w->createObject("keep");
    GameObject* lose = w->createObject("lose");
    keep->dontDestroyOnLoad();
    Ref<GameObject> hk(keep), hl(lose);
    w->loadScene("fixture");
    w.frames(1);
    EXPECT_TRUE(hk);
    EXPECT_FALSE(hl);
    // Loading the same scene again counts as a load of its own, so the name is listed twice.
    EXPECT_EQ(w->sceneLoads(), (std::vector<std::string>{"fixture", "fixture"}));
}

TEST(Presentation, CameraFollowStopsWhenSwitchedOff) {
    TestWorld w;
    GameObject* ball = w->createObject("ball");
    ball->tag = "followed";
    GameObject* cam = w->createObject("cam");
    cam->add<Camera>();
    auto* follow = cam->add<CameraFollow>();
    follow->targetTag = "followed";
    // With no smoothing and no offset the camera lands exactly on its target in one frame, which
    // allows exact comparison.
    follow->smoothing = 0;
    follow->offset = {0, 0};
    ball->transform().setPosition({4, 2});
    w.frames(1);
    EXPECT_EQ(cam->transform().position(), (Vec2{4, 2}));
    follow->setEnabled(false);
    ball->transform().setPosition({9, 2});
    w.frames(5);
    EXPECT_EQ(cam->transform().position(), (Vec2{4, 2}));
}

// The camera keeps to the object it found; when that one goes, it finds the
// next with the tag.
TEST(Presentation, CameraFollowTakesTheNextTargetWhenItsOwnGoes) {
    TestWorld w;
    GameObject* first = w->createObject("first");
    first->tag = "followed";
    first->transform().setPosition({4, 2});
    GameObject* cam = w->createObject("cam");
    auto* follow = cam->add<CameraFollow>();
    follow->targetTag = "followed";
    follow->smoothing = 0;
    follow->offset = {0, 0};
    w.frames(1);
    // Shares the tag while the first is still alive; the camera must not change over to it yet.
    GameObject* second = w->createObject("second");
    second->tag = "followed";
    second->transform().setPosition({-3, 1});
    w.frames(1);
    EXPECT_EQ(cam->transform().position(), (Vec2{4, 2}));
    first->destroy();
    // Two frames, because the first target only goes at the end of the first one. The search for
    // the next can succeed in the second.
    w.frames(2);
    EXPECT_EQ(cam->transform().position(), (Vec2{-3, 1}));
    second->setActive(false);
    // Moved after being switched off, so a camera that still followed it would give itself away by
    // leaving (-3, 1).
    second->transform().setPosition({7, 7});
    w.frames(2);
    EXPECT_EQ(cam->transform().position(), (Vec2{-3, 1})) << "an inactive object is not followed";
}
