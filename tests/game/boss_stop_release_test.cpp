// The stop-and-release bosses and their minions: a stomp stops the boss
// (drive, animator and force off, its antiground shown) and releases a
// minion; the minion's death or blast wakes it at force 23 the way it last
// went. The counters ("boss3counter", "boss4counter", maincounter), the
// blast guard, the wins with what goes when and their rewards.
#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/stop_release.h"
#include "enemies/boss_minions.h"
#include "game/zombie_world.h"
#include "platform/replay.h"
#include "presentation/sounds.h"

using sb::Vec2;
using zombietest::Held;
using zombietest::ZombieWorld;

namespace {

// Stages a boss in a simulated world, strikes it through direct touch and enter calls, advances
// the clock and reads back flags, stored counters and the objects still out. Fight holds the world
// and the props, which must exist before a boss or minion whose fields take their ids. Many timed
// effects are checked just before and just after they fall due, so the seconds() calls of a test
// add up to a schedule, and changing one shifts the later checks. The last test instead plays
// recorded input through shipped scenes and checks the clips played.
struct Fight {
    ZombieWorld w;
    sb::GameObject *heart, *fristend, *antiground, *lb, *rb;

    explicit Fight(Vec2 ballAt = {-3, 2}) : w(ballAt) {
        heart = w.tagged("heart");
        fristend = w.tagged("fristend");
        antiground = hidden("wtag");
        lb = w.tagged("lb", {-10, 0});
        rb = w.tagged("rb", {10, 0});
    }
    sb::GameObject* hidden(const std::string& tag) {
        sb::GameObject* o = w.tagged(tag);
        o->setActive(false);
        return o;
    }
    // A boss on the object tagged "box", which the minions and bombs look for.
    template <class B>
    B* boss(nlohmann::json f) {
        // The starting force of 20 differs from the 23 a woken boss must have, so a resume cannot
        // be mistaken for a boss that was never stopped.
        f["moveforce"] = 20;
        f["mydes"] = "boss_hit";
        f["antiground"] = ZombieWorld::id(antiground);
        auto* b = static_cast<B*>(w.zombie(B::kTypeName, {0, 0}, f));
        b->gameObject().tag = "box";
        return b;
    }
    // The manager's ground flag decides what a contact means: cleared it is a stomp, set it pushes
    // the ball away. It stays false afterwards, so a test that wants a push sets it again.
    void stomp(sb::Component& c) {
        w.cat->istouchingground = false;
        ZombieWorld::touch(c, *w.ball);
    }
    // Null, destroyed and inactive all count as not shown, so a false result does not tell a
    // hidden object from a destroyed one.
    static bool shown(const sb::GameObject* o) { return o && !o->destroyed() && o->activeSelf(); }
    static void expectStopped(const StopReleaseBoss& b) {
        EXPECT_FALSE(b.mu || b.mn) << "no drive";
        EXPECT_FALSE(b.amin.get()->enabled()) << "animator off";
        EXPECT_EQ(b.moveforce, 0);
    }
    // Fits only a boss whose last turn was at the left marker, which is why the callers enter "lb"
    // before the stomp.
    static void expectResumedRight(const StopReleaseBoss& b) {
        EXPECT_TRUE(b.mu);
        EXPECT_FALSE(b.mn);
        EXPECT_TRUE(b.amin.get()->enabled());
        EXPECT_EQ(b.moveforce, 23);
    }
    // Counts active objects only: the inactive bomb template carries the tag "bomb" too, yet the
    // count is expected to be 0 until one drops.
    int count(const std::string& tag) { return static_cast<int>(w->findAllWithTag(tag).size()); }
    // The log runs from the creation of the world, so the number is a total for the whole test and
    // not for the last step.
    int played(const std::string& clip) {
        const auto& p = w->audio().played();
        return static_cast<int>(std::count(p.begin(), p.end(), clip));
    }
};

// A prepared bosslevel3 minion: inactive until the boss shows it.
sb::Component* prepared(Fight& f, const char* type, bosslevel3* boss, sb::GameObject* heart) {
    // The minion's clip "stomp" differs from the boss's "boss_hit", so played() can tell whose hit
    // was heard.
    auto* m = f.w.zombie(type, {4, 0},
                         {{"moveforce", 10}, {"mydes", "stomp"}, {"boss3", ZombieWorld::id(&boss->gameObject())},
                          {"left", ZombieWorld::id(f.lb)}, {"right", ZombieWorld::id(f.rb)},
                          {"antiground", ZombieWorld::id(f.antiground)}, {"heart", ZombieWorld::id(heart)}});
    m->gameObject().setActive(false);
    return m;
}

}  // namespace

TEST(BossStopRelease, AStompStopsBosslevel3AndItsMinionsDeathWakesIt) {
    for (const char* type : {"spikezombiescript", "level3zombie"}) {
        SCOPED_TRACE(type);
        Fight f;
        // Written before the boss is made, so the 0 read right after its creation can only come
        // from the boss's own reset.
        f.w.store.setInt("boss3counter", 4);
        auto* b = f.boss<bosslevel3>({{"left", ZombieWorld::id(f.lb)}, {"right", ZombieWorld::id(f.rb)}});
        EXPECT_EQ(f.w.store.getInt("boss3counter"), 0) << "a stale count is reset";
        Held<bosslevel3> boss(b);
        sb::GameObject* minionHeart = f.w.tagged("minionheart");
        Held<> minion(prepared(f, type, b, minionHeart));
        // Boss and minion refer to each other, so the boss is made first, the minion gets its id,
        // and this link is closed last.
        f.w.set(*boss, "z1", ZombieWorld::id(&minion->gameObject()));
        f.w.seconds(1.1);
        // Meeting the left marker turns the boss to the right, the direction it must take up again
        // after the minion's death.
        ZombieWorld::enter(*boss, *f.lb);
        f.w.seconds(1.05);  // past the turn's speed burst
        f.stomp(*boss);
        Fight::expectStopped(*boss);
        EXPECT_TRUE(boss->mr) << "the last turn is kept";
        EXPECT_FALSE(Fight::shown(f.lb) || Fight::shown(f.rb)) << "its markers hidden";
        EXPECT_TRUE(Fight::shown(f.antiground));
        EXPECT_EQ(f.w.store.getInt("boss3counter"), 1);
        EXPECT_TRUE(Fight::shown(&minion->gameObject())) << "the first minion is out";
        EXPECT_EQ(f.played("boss_hit"), 1) << "each stomp is heard";

        f.w.seconds(0.3);
        f.stomp(*minion);
        EXPECT_FALSE(Fight::shown(minionHeart)) << "the minion's heart goes at once";
        EXPECT_EQ(f.played("stomp"), 1);
        // The wake is bracketed: still stopped 0.9 s after the minion's stomp, running again at
        // 0.9 + 0.15 = 1.05 s.
        f.w.seconds(0.9);
        Fight::expectStopped(*boss);
        f.w.seconds(0.15);
        Fight::expectResumedRight(*boss);
        EXPECT_TRUE(Fight::shown(f.lb) && Fight::shown(f.rb)) << "markers back";
        EXPECT_FALSE(Fight::shown(f.antiground));
        EXPECT_EQ(f.w->findByName(type), nullptr) << "the minion is gone";
    }
}

TEST(BossStopRelease, TheSeventhStompWinsBosslevel3Once) {
    Fight f;
    Held<bosslevel3> boss(f.boss<bosslevel3>({{"fristend", ZombieWorld::id(f.fristend)},
                                               {"heart", ZombieWorld::id(f.heart)}}));
    std::vector<sb::GameObject*> minions;
    for (int i = 1; i <= 6; ++i) {
        minions.push_back(f.hidden("minion" + std::to_string(i)));
        f.w.set(*boss, "z" + std::to_string(i), ZombieWorld::id(minions.back()));
    }
    f.w.seconds(1.1);
    // No time passes between these stomps, so a boss that is already stopped still takes the next
    // one, and no minion has to die first. After stomp 2, for example, minion1 and minion2 are out
    // and the other four stay hidden.
    for (int n = 1; n <= 6; ++n) {
        f.stomp(*boss);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Fight::shown(minions[i]), i < n) << "stomp " << n << " minion " << i + 1;
    }
    f.stomp(*boss);
    EXPECT_FALSE(Fight::shown(f.heart) || Fight::shown(f.fristend)) << "hidden at once";
    EXPECT_EQ(boss->amin.get()->getInteger("zstate"), 2);
    f.w.seconds(0.3);
    // It lands 0.3 s into the win and must neither restart its timer nor pay twice. The reward is
    // due by 1.05 s after the seventh stomp, which a restart here would miss. The stored counter
    // still goes up, hence the 8 at the end.
    f.stomp(*boss);  // an eighth stomp during the win
    f.w.seconds(0.6);
    EXPECT_EQ(f.w.store.getInt("level45abc"), 0);
    EXPECT_FALSE(boss->myCollider.get()->enabled()) << "collider off at 0.5 s";
    const int stars = f.w.stars();  // the kill's own star included
    f.w.seconds(0.15);
    EXPECT_EQ(f.w.stars(), stars + 15) << "fifteen stars once";
    EXPECT_EQ(f.w.store.getInt("level45abc"), 3) << "ball 3 unlocked";
    EXPECT_EQ(f.w->findByName("bosslevel3"), nullptr);
    EXPECT_EQ(f.w.store.getInt("boss3counter"), 8);
}

// A blast circle entering the boss counts one hit in 1.5 s.
TEST(BossStopRelease, BlastHitsCountOncePerGuardTime) {
    // The two gaps lie on either side of the 1.5 s guard: at 1.0 s the second entry is ignored, at
    // 2.0 s it counts.
    for (double gap : {1.0, 2.0}) {
        SCOPED_TRACE("entries " + std::to_string(gap) + " s apart");
        Fight f;
        std::vector<sb::GameObject*> z;
        nlohmann::json fields;
        for (int i = 1; i <= 6; ++i) {
            // These start visible, the reverse of the bosslevel3 minions: each counted hit takes
            // one away in order. With two hits z1 and z2 are gone and z3 to z6 remain.
            z.push_back(f.w.tagged("z" + std::to_string(i)));
            fields["z" + std::to_string(i)] = ZombieWorld::id(z.back());
        }
        Held<bosslevel4> boss(f.boss<bosslevel4>(fields));
        Held<splitzombie> split(static_cast<splitzombie*>(f.w.zombie("splitzombie", {20, 0}, {})));
        sb::GameObject* circle = f.w.tagged("bcircule");
        ZombieWorld::enter(*boss, *circle);
        f.w.seconds(gap);
        ZombieWorld::enter(*boss, *circle);
        const int want = gap < 1.5 ? 1 : 2;
        EXPECT_EQ(f.w.store.getInt("boss4counter"), want);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Fight::shown(z[i]), i >= want) << "z" << i + 1;
        // This entry follows the boss's own with no time between and still counts, so one boss's
        // guard does not block another's hit.
        ZombieWorld::enter(*split, *circle);
        EXPECT_EQ(f.w.store.getInt("boss4counter"), want + 1) << "splitzombie counts in the same key";
    }
}

TEST(BossStopRelease, Bosslevel4DropsABombThatHitsAndWakesIt) {
    Fight f;
    sb::GameObject* markers = f.hidden("leftright");
    sb::GameObject* bomb = f.w->createDormant("bombtemplate");
    // The template stays inactive even after wake(), so its fuse does not run and count() passes
    // over it. What drops later is a separate, active copy.
    bomb->setActive(false);
    bomb->tag = "bomb";
    bomb->add<sb::Body>()->gravityScale = 0;
    bomb->add<sb::SpriteRenderer>()->sprite = "bomb";
    bomb->add<sb::AudioSource>();
    bomb->add<sb::PointEffector>()->setEnabled(false);
    sb::GameObject* circle = f.w->createDormant("circle", bomb);
    circle->tag = "bcircule";
    circle->setActive(false);
    auto* fuse = bomb->add<forboss4bomb>();
    // With a fuse of 1.0 s and a drop 0.8 s after the stomp, the blast falls due about 1.8 s after
    // that stomp.
    f.w.set(*fuse, "mydealy", 1.0);
    f.w.set(*fuse, "bcircule", ZombieWorld::id(circle));
    f.w.set(*fuse, "leftright", ZombieWorld::id(markers));
    f.w.set(*fuse, "exp", "bomb");
    f.w.set(*fuse, "timer", "fuse");
    f.w->wake(*bomb);
    // Both fields hold the same template, so the test does not depend on which of them the boss
    // drops from.
    Held<bosslevel4> boss(f.boss<bosslevel4>({{"zombieins1", ZombieWorld::id(bomb)},
                                              {"zombieins", ZombieWorld::id(bomb)}}));
    f.w.seconds(1.1);
    f.stomp(*boss);
    EXPECT_EQ(f.count("bomb"), 0) << "a stomp before the first turn releases nothing";
    f.w.seconds(1);
    EXPECT_EQ(f.count("bomb"), 0);

    ZombieWorld::enter(*boss, *f.w.tagged("lb"));  // that stomp took the first pair away
    f.w.seconds(1.1);
    f.stomp(*boss);
    // Being stopped takes away the drive, but the body could still coast. Zero speed keeps the
    // boss in place, so the drop point can be compared with its position to within 0.05.
    boss->mybody.get()->setVelocity({0, 0});
    Fight::expectStopped(*boss);
    EXPECT_EQ(f.count("lb") + f.count("rb"), 0) << "the tagged markers are destroyed";
    EXPECT_TRUE(Fight::shown(f.antiground));
    f.w.seconds(0.75);
    EXPECT_EQ(f.count("bomb"), 0);
    f.w.seconds(0.1);
    ASSERT_EQ(f.count("bomb"), 1) << "a bomb 0.8 s after the stomp";
    sb::GameObject* dropped = f.w->findWithTag("bomb");
    EXPECT_NEAR(dropped->transform().position().x, boss->transform().position().x, 0.05) << "at the boss";
    // The template was given no boss3, so the reference in the copy has to come from its own
    // search once it is out.
    auto* copy = dropped->get<forboss4bomb>();
    EXPECT_EQ(copy->boss3.get(), &*boss) << "it found the boss on \"box\"";

    // Brings the time since the stomp to 0.75 + 0.1 + 1.15 = 2.0 s, past the end of the fuse but
    // while the blast circle is still active.
    f.w.seconds(1.15);  // fuse out, blast shown
    ASSERT_EQ(f.count("bcircule"), 1);
    EXPECT_EQ(f.played("fuse"), 1);
    EXPECT_EQ(f.played("bomb"), 1) << "the blast is heard";
    ZombieWorld::enter(*boss, *f.w->findWithTag("bcircule"));
    // Two stomps came before this entry and the count is still 1, so stomps do not add to
    // "boss4counter"; blast hits do.
    EXPECT_EQ(f.w.store.getInt("boss4counter"), 1);
    Fight::expectStopped(*boss);
    f.w.seconds(1.0);
    Fight::expectResumedRight(*boss);
    EXPECT_FALSE(Fight::shown(f.antiground));
    EXPECT_EQ(f.count("bomb"), 0) << "the bomb is gone";
    EXPECT_EQ(f.w->findAllWithTag("leftright").size(), 1u) << "a fresh pair of markers";
}

TEST(BossStopRelease, AStompAfterSixBlastHitsWinsBosslevel4) {
    Fight f;
    Held<bosslevel4> boss(f.boss<bosslevel4>({{"heart", ZombieWorld::id(f.heart)},
                                              {"fristend", ZombieWorld::id(f.fristend)}}));
    f.w.seconds(1.1);
    // The count goes straight into the store with the boss already running, in place of six real
    // blasts. The win therefore rests on the stomp reading the stored value.
    f.w.store.setInt("boss4counter", 6);
    f.stomp(*boss);
    f.w.seconds(0.75);
    EXPECT_TRUE(Fight::shown(f.heart));
    f.w.seconds(0.1);
    EXPECT_FALSE(Fight::shown(f.heart) || Fight::shown(f.fristend)) << "0.8 s after the stomp";
    // The waits add up to 0.75 + 0.1 + 2.4 = 3.25 s here and 3.35 s after the next one, on either
    // side of the 3.3 s at which the boss goes.
    f.w.seconds(2.4);
    const int stars = f.w.stars();  // the kill's own star included
    EXPECT_NE(f.w->findByName("bosslevel4"), nullptr);
    f.w.seconds(0.1);
    EXPECT_EQ(f.w.stars(), stars + 15) << "3.3 s after the stomp";
    EXPECT_EQ(f.w->findByName("bosslevel4"), nullptr);
    EXPECT_EQ(f.w.store.getInt("level45abc"), 0) << "no ball for this one";
}

TEST(BossStopRelease, SplitzombieReleasesUntilItsLimitAndItsMinionWakesIt) {
    Fight f;
    sb::GameObject* minion = f.w->createDormant("minion");
    minion->setActive(false);
    auto* mb = minion->add<sb::Body>();
    mb->gravityScale = 0;
    minion->add<sb::PolygonCollider>()->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    minion->add<sb::SpriteRenderer>()->sprite = "zombie";
    minion->add<sb::Animator>();
    minion->add<sb::AudioSource>();
    auto* nrl = minion->add<newrightleft>();
    f.w.set(*nrl, "mu", true);
    f.w.set(*nrl, "orgzom", ZombieWorld::id(minion));
    f.w->wake(*minion);
    // With a limit of 3, stomps 1 and 2 release a minion each and the third wins.
    Held<splitzombie> boss(f.boss<splitzombie>({{"counterforsplitzombie", 3}, {"zombieins1", ZombieWorld::id(minion)}}));
    f.w.seconds(1.1);
    ZombieWorld::enter(*boss, *f.lb);
    f.w.seconds(1.05);
    auto released = [&] {
        std::vector<newrightleft*> out;
        // The template carries the same component, so the active test is what keeps it out of the
        // list.
        for (auto& o : f.w->objects())
            if (auto* m = o->get<newrightleft>(); m && o->activeSelf() && !o->destroyed()) out.push_back(m);
        return out;
    };
    for (int n = 1; n <= 2; ++n) {
        f.stomp(*boss);
        EXPECT_EQ(boss->maincounter, n);
        // 0.1 s is too early for the release and 0.17 s is past it. The second stomp comes right
        // after, while the boss is still stopped.
        f.w.seconds(0.1);
        EXPECT_EQ(released().size(), n - 1u);
        f.w.seconds(0.07);
        EXPECT_EQ(released().size(), static_cast<size_t>(n)) << "a minion 0.15 s after stomp " << n;
    }
    std::vector<newrightleft*> out = released();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(Fight::shown(f.lb) && Fight::shown(f.rb)) << "its markers are untouched";
    // Its boss3 and antiground were left unset on the template, so both must have been filled in
    // at or after the release. Two minions are out, and the death of this one alone has to wake
    // the boss.
    newrightleft& m = *out[0];
    EXPECT_EQ(m.boss3.get(), &*boss);
    EXPECT_EQ(m.antiground.get(), f.antiground);

    // Its push skips the manager's ground test.
    f.w.seconds(0.1);
    f.w.cat->istouchingground = true;
    ZombieWorld::touch(m, *f.w.ball);
    f.w.seconds(0.4);
    EXPECT_EQ(f.w.hearts(), 2);
    f.w.cat->istouchingground = false;
    f.stomp(m);
    f.w.seconds(0.55);
    EXPECT_FALSE(m.gameObject().get<sb::SpriteRenderer>()->shown()) << "vanished at 0.5 s";
    Fight::expectStopped(*boss);
    f.w.seconds(0.5);
    Fight::expectResumedRight(*boss);
    EXPECT_FALSE(Fight::shown(f.antiground));

    // This is the third stomp and reaches the limit. The checks at 0.9 s and 1.0 s enclose the
    // 0.95 s at which the boss goes.
    f.stomp(*boss);
    f.w.seconds(0.9);
    EXPECT_NE(f.w->findByName("splitzombie"), nullptr);
    f.w.seconds(0.1);
    EXPECT_EQ(f.w->findByName("splitzombie"), nullptr) << "gone 0.95 s after the winning stomp";
}

TEST(BossStopRelease, AGroundContactPushesTheBallAwayFromEachBoss) {
    for (const char* type : {"bosslevel4", "bosslevel3", "splitzombie"}) {
        for (float side : {-3.f, 3.f}) {
            SCOPED_TRACE(std::string(type) + ", ball at x " + std::to_string(side));
            Fight f({side, 0});
            // Without a drive force the boss does not run towards or past the ball, so the sign of
            // the push depends only on the side the ball was put on.
            sb::Component* b = f.w.zombie(type, {0, 0}, {{"moveforce", 0}});
            f.w.seconds(1.1);
            f.w.cat->istouchingground = true;
            // The force is worked out from the change in velocity, so this must be read right
            // before the touch.
            const Vec2 before = f.w.ballBody->velocity();
            ZombieWorld::touch(*b, *f.w.ball);
            const Vec2 force = f.w.forceOnBall(before);
            EXPECT_NEAR(force.x, side < 0 ? -4500 : 4500, 1);
            EXPECT_NEAR(force.y, 1500, 1);
            f.w.seconds(0.4);
            EXPECT_EQ(f.w.hearts(), 2) << "OnZombiePush";
        }
    }
}

// Each arena's replay, as it sounds: every stomp, every flinch, the minions'
// deaths and the bombs are heard, each with a sound of its own.
TEST(BossStopRelease, TheArenasFightsAreHeard) {
    struct Case {
        const char* scene;
        // Lower bounds, not exact counts: a replay may play a clip more often and still pass.
        std::vector<std::pair<std::string, int>> atLeast;  // clip, times
    };
    const Case cases[] = {
        {"clevel45", {{"boss_stomp", 7}, {"boss_hurt", 7}, {"stomp", 6}}},
        {"clevel110", {{"boss_stomp", 4}, {"stomp", 3}}},
        {"clevel120", {{"boss_stomp", 7}, {"boss_hurt", 6}, {"fuse", 6}, {"bomb", 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        sbtest::TestWorld w(SB_ASSET_DIR);
        const sb::Replay replay = sb::Replay::load(std::string(SB_ASSET_DIR) + "/replays/" + c.scene + ".replay");
        sb::ReplayPlayer player(replay);
        w->loadSceneNow(replay.scene);
        // The end frame is included, and the input of a frame is applied before that frame runs.
        for (uint64_t frame = 0; frame <= replay.endFrame; ++frame) {
            player.apply(*w, frame);
            w->frame();
        }
        const auto& played = w->audio().played();
        for (const auto& [clip, times] : c.atLeast) {
            EXPECT_GE(std::count(played.begin(), played.end(), clip), times) << clip;
            // rfind with position 0 tests only the start of the string, so this fails exactly when
            // the clip's sound begins with "blip:".
            EXPECT_EQ(sounds::soundFor(clip).rfind("blip:", 0), std::string::npos) << clip << " has a sound of its own";
        }
    }
}
