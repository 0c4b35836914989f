// The rolling bomber and its dropper, and the arena parts every boss scene
// has: hits only from "wtag" objects, each tinting the boss and hiding one
// member of each indicator row, the sixth removing the dropper and the
// way's block and, 4 s of blasts later, the boss with the rewards; the
// ball's bounce and push; rests and starts at the ends; the dropper's bomb
// 1 s after each rest and its 17 s side switch.
#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/arena.h"
#include "bosses/rolling_bomber.h"
#include "game/zombie_world.h"

using sb::Vec2;
using zombietest::Held;
using zombietest::ZombieWorld;

namespace {

// Listed in the order of the hits: after hit n the boss must show kTints[n - 1], so the first hit
// gives the red at index 0 and the sixth the near-black at index 5. The constructor below copies
// them into the boss's fields in the same order, and the two must change together.
constexpr sb::Color kTints[] = {{1, 0, 0, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 0.5f, 0, 1}, {1, 0.4f, 0.7f, 1},
                                {0.1f, 0.1f, 0.1f, 1}};

// A boss at the origin with both indicator rows, its dropper with drop points
// left and right, side objects, the way's block and three blast effects.
struct Arena {
    ZombieWorld w;
    level1bossnew* boss = nullptr;
    BossManger* dropper = nullptr;
    std::vector<sb::GameObject*> r, h, blasts;
    sb::GameObject *fristend, *lo, *ro, *t1, *t2, *bombTemplate;

    // staleCount goes into the store before the boss exists, so a later count of 0 shows that the
    // boss's own start cleared it. The boss and the dropper refer to each other, which fixes the
    // order here: dropper made dormant, boss made with the dropper's id, dropper given the boss's
    // id and only then woken.
    explicit Arena(Vec2 ballAt = {-3, 0}, int staleCount = 0) : w(ballAt) {
        w.store.setInt("counterboss1", staleCount);
        for (int i = 1; i <= 6; ++i) {
            r.push_back(w.tagged("r" + std::to_string(i)));
            h.push_back(w.tagged("h" + std::to_string(i)));
        }
        for (int i = 1; i <= 3; ++i) blasts.push_back(hidden("blast" + std::to_string(i)));
        fristend = w.tagged("fristend");
        lo = hidden("lo");
        ro = hidden("ro");
        t1 = w.tagged("t1", {8, 4});
        t2 = w.tagged("t2", {-8, 4});
        // The template carries the "bomb" tag itself but is inactive. The tests expect bombs() to
        // be 0 before the first drop, so the count depends on the tag lookup passing over inactive
        // objects.
        bombTemplate = hidden("bombtemplate");
        bombTemplate->tag = "bomb";
        sb::GameObject* d = w->createDormant("dropper");
        dropper = d->add<BossManger>();
        w.set(*dropper, "bomb", ZombieWorld::id(bombTemplate));
        w.set(*dropper, "t1", ZombieWorld::id(t1));
        w.set(*dropper, "t2", ZombieWorld::id(t2));
        w.set(*dropper, "lo", ZombieWorld::id(lo));
        w.set(*dropper, "ro", ZombieWorld::id(ro));
        nlohmann::json f = {{"moveforce", 12}, {"bossmanger1", ZombieWorld::id(d)}, {"bossm", ZombieWorld::id(d)},
                            {"fristend", ZombieWorld::id(fristend)}, {"mydes", "boss_hit"}};
        // The vectors count from 0 and the boss's fields from 1: r[0] is linked as "r1", h[5] as
        // "h6".
        for (int i = 0; i < 6; ++i) {
            f["r" + std::to_string(i + 1)] = ZombieWorld::id(r[i]);
            f["h" + std::to_string(i + 1)] = ZombieWorld::id(h[i]);
        }
        for (int i = 0; i < 3; ++i) f["blasteffect" + std::to_string(i + 1)] = ZombieWorld::id(blasts[i]);
        // The cast is unchecked, so the name passed to zombie() has to stay that of the class cast
        // to.
        boss = static_cast<level1bossnew*>(w.zombie("level1bossnew", {0, 0}, f));
        boss->red = kTints[0];
        boss->yellow = kTints[1];
        boss->blue = kTints[2];
        boss->orange = kTints[3];
        boss->pink = kTints[4];
        boss->black = kTints[5];
        w.set(*dropper, "bossl1", ZombieWorld::id(&boss->gameObject()));
        w->wake(*d);
    }
    sb::GameObject* hidden(const std::string& name) {
        sb::GameObject* o = w.tagged(name);
        o->setActive(false);
        return o;
    }
    int hits() const { return w.store.getInt("counterboss1"); }
    int bombs() { return static_cast<int>(w->findAllWithTag("bomb").size()); }
    // Each call makes a new "wtag" object and hands it straight to the boss. The count is expected
    // to have changed on return, with no frame in between.
    void blast() {
        sb::GameObject* b = w.tagged("wtag");
        ZombieWorld::enter(*boss, *b);
    }
    // Accepts either way of removal, destroyed or switched off, so the tests do not depend on
    // which one the boss uses.
    static bool gone(sb::GameObject* o) { return o->destroyed() || !o->activeSelf(); }
};

}  // namespace

// The stale count of 5 matters: if it survived the start, the first blast would already be the
// sixth.
TEST(BossBomber, EachBlastTintsAndHidesOnePairTheSixthWinsAfterFourSeconds) {
    Arena a({-3, 0}, 5);
    EXPECT_EQ(a.hits(), 0) << "a stale count from another scene is reset";
    Held<level1bossnew> boss(a.boss);
    a.w.seconds(1.1);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("hit " + std::to_string(n));
        a.blast();
        EXPECT_EQ(a.hits(), n);
        EXPECT_EQ(boss->myrender.get()->color, kTints[n - 1]);
        // Both rows empty from the front, one pair a hit. After hit 2, r1, r2, h1 and h2 are gone
        // and the pairs 3 to 6 must still be there.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Arena::gone(a.r[i]), i < n) << "r" << i + 1;
            EXPECT_EQ(Arena::gone(a.h[i]), i < n) << "h" << i + 1;
        }
        EXPECT_TRUE(boss->mr) << "it keeps rolling";
    }
    const int stars = a.w.stars();
    a.blast();
    a.w.frames(1);
    EXPECT_EQ(boss->myrender.get()->color, kTints[5]);
    EXPECT_TRUE(Arena::gone(a.r[5]) && Arena::gone(a.h[5]));
    EXPECT_EQ(a.w->findByName("dropper"), nullptr) << "the dropper goes at once";
    EXPECT_EQ(a.w->findByName("fristend"), nullptr) << "the way opens at once";
    // This extra blast falls inside the four-second wait. The exact 15 stars checked at the end
    // also show that it does not bring the rewards a second time.
    a.blast();
    EXPECT_EQ(a.hits(), 7) << "a seventh blast counts and changes nothing";
    EXPECT_EQ(boss->myrender.get()->color, kTints[5]);
    // Checks first and then waits, skipping the wait on the last pass, so three seconds go by in
    // all: no blast at 0 s, one at 1 s, three at 3 s. The 1.02 s after the loop then carries the
    // clock just past 4 s.
    for (int shown = 0; shown <= 3; ++shown) {
        SCOPED_TRACE(std::to_string(shown) + " s after the last hit");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(a.blasts[i]->activeSelf(), i < shown) << "blast " << i + 1;
        if (shown < 3) a.w.seconds(1);
    }
    EXPECT_EQ(a.w.stars(), stars);
    EXPECT_EQ(a.w.store.getInt("level15abc"), 0);
    a.w.seconds(1.02);
    EXPECT_EQ(a.w.stars(), stars + 15);
    EXPECT_EQ(a.w.store.getInt("level15abc"), 3);
    EXPECT_EQ(a.w->findByName("level1bossnew"), nullptr) << "the boss is gone at 4 s";
}

TEST(BossBomber, TheBallLandingOnItBouncesAndOnTheGroundIsPushedAway) {
    // Four cases: the push on the ground points away from the boss, so a ball at x -3 gets -2700
    // and one at x 3 gets 2700, both with 2300 upwards. In the air the side makes no difference
    // and the force is straight up.
    for (bool onGround : {false, true}) {
        for (float side : {-3.f, 3.f}) {
            SCOPED_TRACE(std::string(onGround ? "ground" : "air") + ", ball at x " + std::to_string(side));
            Arena a({side, 0});
            a.w.seconds(1.1);
            a.boss->mr = false;  // hold it still
            // Set by hand right before the touch, with no frame between them, so the ball's own
            // ground test cannot overwrite it.
            a.w.cat->istouchingground = onGround;
            const Vec2 before = a.w.ballBody->velocity();
            ZombieWorld::touch(*a.boss, *a.w.ball);
            const Vec2 f = a.w.forceOnBall(before);
            const Vec2 want = onGround ? Vec2{side < 0 ? -2700.f : 2700.f, 2300} : Vec2{0, 3700};
            EXPECT_NEAR(f.x, want.x, 1);
            EXPECT_NEAR(f.y, want.y, 1);
            EXPECT_EQ(a.hits(), 0) << "the ball never hits it";
            a.w.seconds(0.4);
            EXPECT_EQ(a.w.hearts(), onGround ? 2 : 3) << "a push goes through the level manager";
            const auto& played = a.w->audio().played();
            EXPECT_EQ(std::count(played.begin(), played.end(), "boss_hit"), onGround ? 0 : 1) << "its sound on a bounce";
        }
    }
    // The boss has rolled for a while by the time of the touch, so it is put back to x 0, exactly
    // the ball's x. With the ball marked as grounded this is the push case, and the untouched
    // hearts show that it was left out.
    Arena a({0, 3});
    a.w.seconds(1.1);
    a.w.cat->istouchingground = true;
    a.boss->mr = false;
    a.boss->transform().setPosition({0, 0});
    ZombieWorld::touch(*a.boss, *a.w.ball);
    a.w.seconds(0.4);
    EXPECT_EQ(a.w.hearts(), 3) << "no push at the same x";
}

TEST(BossBomber, RollsFromOneSecondRestsAtAnUnarmedEndAndLeavesAtAnArmedOnesStart) {
    Arena a;
    level1bossnew& b = *a.boss;
    auto& body = *b.gameObject().get<sb::Body>();
    a.w.seconds(0.9);
    EXPECT_EQ(body.velocity(), (Vec2{0, 0})) << "still before the lookup";
    a.w.seconds(0.3);
    EXPECT_GT(body.velocity().x, 0) << "rolls right with its configured force";
    EXPECT_LT(b.transform().rotation(), 0);
    // Neither side armed: the start markers mean nothing.
    for (const char* start : {"lb", "rb"}) ZombieWorld::enter(b, *a.w.tagged(start));
    // After both start markers the boss still rolls right with the 12 it was configured with.
    EXPECT_TRUE(b.mr);
    EXPECT_FALSE(b.ml);
    EXPECT_EQ(b.moveforce, 12);
    // An unarmed end stops everything at once: both directions off, force 0, animation halted, the
    // side remembered in isright, and thistime raised on the dropper.
    ZombieWorld::enter(b, *a.w.tagged("r"));
    EXPECT_FALSE(b.mr || b.ml);
    EXPECT_EQ(b.moveforce, 0);
    EXPECT_TRUE(b.isright && !b.isleft);
    EXPECT_FALSE(b.amin.get()->enabled());
    EXPECT_EQ(b.amin.get()->getFloat("aspeed"), 0);
    EXPECT_TRUE(a.dropper->thistime);
    // Right side armed: it passes "r" and leaves at "rb".
    b.rm = true;
    // With rm set by hand instead of waiting for the dropper's switch, "rb" sends the boss left
    // with force 30, not the configured 12. Only the right side is armed, so "l" further down
    // still makes it rest.
    ZombieWorld::enter(b, *a.w.tagged("rb"));
    EXPECT_TRUE(b.ml && !b.mr);
    EXPECT_EQ(b.moveforce, 30);
    EXPECT_EQ(b.amin.get()->getFloat("aspeed"), 1);
    EXPECT_TRUE(b.amin.get()->enabled());
    ZombieWorld::enter(b, *a.w.tagged("r"));
    EXPECT_TRUE(b.ml) << "an armed end does not stop it";
    ZombieWorld::enter(b, *a.w.tagged("l"));
    EXPECT_TRUE(b.isleft && !b.isright && !b.ml);
}

TEST(BossBomber, TheDropperSendsOneBombASecondAfterEachRestAndSwitchesSidesEvery17s) {
    Arena a;
    level1bossnew& b = *a.boss;
    a.w.seconds(1.1);
    ZombieWorld::enter(b, *a.w.tagged("r"));
    a.w.seconds(0.9);
    EXPECT_EQ(a.bombs(), 0);
    a.w.seconds(0.2);
    ASSERT_EQ(a.bombs(), 1) << "one bomb 1 s after the rest";
    const sb::GameObject* bomb = a.w->findAllWithTag("bomb")[0];
    EXPECT_EQ(bomb->transform().position(), a.t1->transform().position()) << "right rest: at t1";
    a.w.seconds(2);
    EXPECT_EQ(a.bombs(), 1) << "one rest, one bomb";
    b.mr = false;
    ZombieWorld::enter(b, *a.w.tagged("l"));
    a.w.seconds(1.1);
    ASSERT_EQ(a.bombs(), 2);
    // Index 1 is taken to be the newer bomb, so this relies on the lookup listing the bombs in the
    // order they were made.
    EXPECT_EQ(a.w->findAllWithTag("bomb")[1]->transform().position(), a.t2->transform().position());
    // Sides: none armed until 17 s, then right, then left from 34 s.
    a.w.seconds(16.9 - a.w->gameTime());
    EXPECT_FALSE(b.rm || b.lm || a.ro->activeSelf() || a.lo->activeSelf());
    a.w.seconds(0.2);
    EXPECT_TRUE(b.rm && !b.lm && a.ro->activeSelf() && !a.lo->activeSelf());
    // Waits up to a point on the game clock, not for a fixed time, so the earlier waits do not
    // shift it. The checks sit 0.1 s either side of the switch at 34 s, and the 17 s after them
    // end at about 51.1 s, just past the third switch.
    a.w.seconds(33.9 - a.w->gameTime());
    EXPECT_TRUE(b.rm);
    a.w.seconds(0.2);
    EXPECT_TRUE(b.lm && !b.rm && a.lo->activeSelf() && !a.ro->activeSelf());
    a.w.seconds(17);
    EXPECT_TRUE(b.rm && a.ro->activeSelf()) << "and so on";
}

// Neither dropper link, indicator nor tint is set here, so the rest and the hit both run through
// their unset links.
TEST(BossBomber, WithoutADropperItStillRestsAndNoBombComes) {
    ZombieWorld w;
    auto& boss = *static_cast<level1bossnew*>(w.zombie("level1bossnew", {0, 0}, {{"moveforce", 10}}));
    w.seconds(1.1);
    ZombieWorld::enter(boss, *w.tagged("r"));
    w.seconds(2);
    EXPECT_TRUE(boss.isright);
    EXPECT_EQ(boss.moveforce, 0);
    EXPECT_TRUE(w->findAllWithTag("bomb").empty());
    ZombieWorld::enter(boss, *w.tagged("wtag"));
    EXPECT_EQ(w.store.getInt("counterboss1"), 1) << "an unset indicator or tint link does no harm";
}

TEST(BossArena, TheMusicStopsTheChaptersPlayerAndStaysOnTheBallFollowsTheChoice) {
    ZombieWorld w;
    sb::GameObject* track = w.tagged("track");
    sb::GameObject* holder = w->createDormant("music");
    holder->add<bosslevelsound>()->mysoundobject.reset(track);
    w->wake(*holder);
    EXPECT_EQ(w.store.getInt("created"), 1) << "the chapter's music player removes itself";
    // Switched off from outside, the track has to come back within a single physics step.
    track->setActive(false);
    w.step();
    EXPECT_TRUE(track->activeSelf()) << "switched on again at the next physics step";

    // The choice is in the store before the component wakes, which is when it is read. Every case
    // gets a new ball, so no state carries over.
    for (int selection : {0, 1, 2}) {
        SCOPED_TRACE("selection " + std::to_string(selection));
        w.store.setInt("selection", selection);
        for (bool startsOn : {false, true}) {
            sb::GameObject* ball = w.tagged("ball1");
            ball->setActive(startsOn);
            sb::GameObject* o = w->createDormant("boss36");
            auto* c = o->add<boss36>();
            c->player1.reset(ball);
            w->wake(*o);
            EXPECT_EQ(c->selection, selection);
            // The component switches the ball on for selection 1 and never switches it off: with
            // selection 2, a ball that started on stays on and one that started off stays off.
            EXPECT_EQ(ball->activeSelf(), startsOn || selection == 1);
        }
    }
}
