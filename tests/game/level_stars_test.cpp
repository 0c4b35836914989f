// Star pickups and the gliding text.
#include <gtest/gtest.h>

#include "game/level_fixture.h"
#include "level/forstar.h"
#include "level/forstarpartical.h"
#include "level/textup.h"
#include "support/test_world.h"

using leveltest::Level;

namespace {

// The star is live as soon as it is created, so its collider goes on before the forstar. Callers
// run a frame before they rely on what it has read from the store.
forstar* plainStar(sb::World& w, sb::Vec2 at) {
    sb::GameObject* o = w.createObject("star");
    o->transform().setPosition(at);
    auto* area = o->add<sb::CircleCollider>();
    area->isTrigger = true;
    area->radius = 0.4f;
    return o->add<forstar>();
}

// Both objects are built dormant and woken when complete, so the star's start finds its collider,
// sound source, clip and sparkle in place. The sparkle is a hidden template; the pickup shows a
// copy of it.
forstarpartical* sparkleStar(Level& l, sb::Vec2 at) {
    sb::GameObject* sparkle = l.world.createDormant("sparkle");
    sparkle->hide();
    sparkle->add<sb::ParticleSystem>();
    l.world.wake(*sparkle);
    sb::GameObject* o = l.world.createDormant("sparklestar");
    o->transform().setPosition(at);
    auto* area = o->add<sb::CircleCollider>();
    area->isTrigger = true;
    area->radius = 0.4f;
    o->add<sb::AudioSource>();
    auto* s = o->add<forstarpartical>();
    s->myclip = "pickup";
    s->mytrans.reset(sparkle);
    l.world.wake(*o);
    return s;
}

}  // namespace

TEST(LevelStars, PlainStarCountsOnceAndGoes) {
    Level l;
    l.load();
    l.settle();
    // Starting from 3 shows that the pickup adds to the stored count: 3 becomes 4, not 1.
    l.store.setInt("star", 3);
    forstar* s = plainStar(l.world, {6, 0.5f});
    l.frames(1);
    EXPECT_EQ(s->star1, 3);
    // The ball rolls through it: a real trigger entry.
    l.ball()->transform().setPosition({6, 0.5f});
    l.frames(3);
    EXPECT_EQ(l.key("star"), 4);
    EXPECT_EQ(l.world.findByName("star"), nullptr);
    EXPECT_EQ(l.starbar->fillAmount, 0) << "a pickup leaves the star bar to the next refresh";
}

// The handlers are called directly, which puts both pickups in one frame. Both stars have seen a
// count of 0 by then; if each wrote its own copy plus one, both would write 1 and a star would be
// lost.
TEST(LevelStars, NoPickupIsLostToAnotherStarEarnedInTheSameFrame) {
    struct Case { const char* name; std::function<void(Level&, forstar&, forstar&)> earn; int stars; };
    std::vector<Case> cases = {
        {"two plain stars at once", [](Level& l, forstar& a, forstar& b) {
             Level::enter(a, *l.ball());
             Level::enter(b, *l.ball());
         }, 2},
        {"an immediate star, then a plain star", [](Level& l, forstar& a, forstar&) {
             l.gm->OnHitDestroy1();
             Level::enter(a, *l.ball());
         }, 2},
        {"one star entered twice", [](Level& l, forstar& a, forstar&) {
             Level::enter(a, *l.ball());
             Level::enter(a, *l.ball());
         }, 1},
    };
    for (auto& c : cases) {
        Level l;
        l.load();
        l.settle();
        // The stars stand away from the ball, so the calls in earn are their only pickups.
        forstar* a = plainStar(l.world, {20, 5});
        forstar* b = plainStar(l.world, {22, 5});
        l.frames(1);
        c.earn(l, *a, *b);
        l.frames(1);
        EXPECT_EQ(l.key("star"), c.stars) << c.name;
    }
}

TEST(LevelStars, SparkleStarPlaysSparklesAndCannotBeCollectedTwice) {
    Level l;
    l.load();
    l.settle();
    forstarpartical* s = sparkleStar(l, {6, 0.5f});
    // The test set none of these three; the star fills them from its own object when it wakes.
    EXPECT_EQ(s->myCollider.get(), s->gameObject().get<sb::CircleCollider>());
    EXPECT_EQ(s->mysoure.get(), s->gameObject().get<sb::AudioSource>());
    EXPECT_EQ(s->tranformit.get(), &s->gameObject());
    l.ball()->transform().setPosition({6, 0.5f});
    l.frames(3);
    EXPECT_EQ(l.key("star"), 1);
    EXPECT_FALSE(s->myCollider.get()->enabled()) << "the collider goes off at the first pickup";
    EXPECT_EQ(l.world.audio().played().back(), "pickup");
    sb::GameObject* copy = nullptr;
    // The template has the same name as its copy, so being active is what tells them apart.
    for (auto& o : l.world.objects())
        if (o->name == "sparkle" && o->activeSelf()) copy = o.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), (sb::Vec2{6, 0.5f}));

    // A second pickup is tried in two ways: by calling the handler, which a disabled collider does
    // not stop, and by rolling the ball out to x = 2 and back.
    Level::enter(*s, *l.ball());
    l.ball()->transform().setPosition({2, 0.5f});
    l.frames(3);
    l.ball()->transform().setPosition({6, 0.5f});
    l.frames(3);
    EXPECT_EQ(l.key("star"), 1);
    EXPECT_EQ(l.starbar->fillAmount, 0);
    // Few frames have passed since the pickup, so the star is still waiting out its 0.5 s and the
    // second tries did reach a living star.
    EXPECT_NE(l.world.findByName("sparklestar"), nullptr);
    l.seconds(0.5);
    EXPECT_EQ(l.world.findByName("sparklestar"), nullptr) << "gone 0.5 s after the pickup";
}

TEST(LevelStars, StarsIgnoreEverythingButTheBall) {
    Level l;
    l.load();
    l.settle();
    forstar* a = plainStar(l.world, {20, 5});
    forstarpartical* b = sparkleStar(l, {22, 5});
    sb::GameObject* crate = l.world.createObject("crate");
    crate->tag = "box";
    Level::enter(*a, *crate);
    Level::enter(*b, *crate);
    // A wrongly collected star would be removed by the end of this frame, so the checks come after
    // it.
    l.frames(1);
    EXPECT_EQ(l.key("star"), 0);
    EXPECT_NE(l.world.findByName("star"), nullptr);
}

TEST(LevelGlidingText, MovesAStepPerPhysicsStepAndStopsAtItsTarget) {
    Level l;
    l.load();
    sb::GameObject* target = l.world.createObject("target");
    target->transform().setPosition({10, 0});
    sb::GameObject* o = l.world.createObject("text");
    o->transform().depth = 3;
    auto* t = o->add<textup>();
    t->s1.reset(target);
    t->step = 0.5f;
    // Five steps of 0.5 bring the text to x = 2.5. The whole way of 10 takes 20 steps, and the two
    // seconds below leave time to spare, so the exact match there also rules out overshooting.
    l.frames(6);  // five physics steps
    EXPECT_NEAR(o->transform().position().x, 2.5f, 1e-4);
    EXPECT_EQ(o->transform().depth, 0);
    l.seconds(2);
    EXPECT_EQ(o->transform().position(), (sb::Vec2{10, 0}));
    t->mylevel();
    // The scene can still be added after mylevel() because the load waits for the next frame.
    l.scenes.list.push_back("star");
    l.frames(1);
    EXPECT_EQ(l.world.sceneName(), "star");
}

// On the game's first level: a plain star taken plays its sound, bursts into
// a sparkle that goes by itself, and the count beside the bar shows it that
// frame while the bar waits for the level manager's next refresh.
TEST(LevelStars, APlainStarTakenIsHeardSeenAndCountedAtOnce) {
    sbtest::TestWorld w(SB_ASSET_DIR);
    w->loadSceneNow("clevel1");
    w.seconds(0.3);
    sb::GameObject* star = nullptr;
    for (auto& o : w->objects())
        if (o->get<forstar>() && !star) star = o.get();
    ASSERT_NE(star, nullptr);
    sb::GameObject* count = nullptr;
    // The parent is checked as well as the name, so that another object called "stars" is not
    // taken for the count.
    for (auto& o : w->objects())
        if (o->name == "stars" && o->parent() && o->parent()->name == "hud") count = o.get();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->get<sb::Text>()->text, "0 / 15");
    const sb::Vec2 at = star->transform().position();
    // Noted before the pickup, so that the last clip played is known to be a new one.
    const std::size_t heard = w->audio().played().size();
    w->findWithTag("p")->transform().setPosition(at);
    // Stops on the very frame that counts the star, so the text read below is that frame's text.
    // The limit of three keeps a missed pickup from looping on.
    for (int i = 0; i < 3 && w->store().getInt("star") == 0; ++i) w.frames(1);
    ASSERT_EQ(w->store().getInt("star"), 1);
    EXPECT_EQ(count->get<sb::Text>()->text, "1 / 15") << "counted the frame it was taken";
    EXPECT_EQ(GameManger::find(*w)->starfill.get()->fillAmount, 0) << "the bar keeps its rule";
    ASSERT_GT(w->audio().played().size(), heard);
    EXPECT_EQ(w->audio().played().back(), "star");
    // Counts loose bursts: sparkles under a parent, hidden ones and those already destroyed are
    // left out.
    auto sparkles = [&] {
        int n = 0;
        for (auto& o : w->objects())
            if (o->name == "sparkle" && !o->parent() && o->activeSelf() && !o->destroyed()) ++n;
        return n;
    };
    EXPECT_EQ(sparkles(), 1);
    w.seconds(1);
    EXPECT_EQ(sparkles(), 0) << "the burst removes itself";
}
