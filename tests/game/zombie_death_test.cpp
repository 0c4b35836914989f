// How zombies die: the timings of each death kind, the kill from outside,
// a second stomp, markers after a stomp, the dropped bomb and the doors.
#include <gtest/gtest.h>

#include "enemies/patrol_zombies.h"
#include "game/zombie_world.h"
#include "mechanisms/doors.h"

using sb::Vec2;
using zombietest::ZombieWorld;

namespace {

// What a stomp death must look like for a kind. A negative removedAt means the object is expected
// to remain for the whole watch.
struct DeathKind {
    const char* type;
    bool colliderOff;   // loses its collider 0.5 s after the kill
    double removedAt;   // seconds after the kill; < 0: stays
    bool dropsBomb;     // hides its sprite and drops a bomb 0.5 s after the kill
};

// Two rows stand apart: escript keeps its collider and is gone after 0.5 s, and clonezom4 loses
// its collider and sprite but is never removed.
const DeathKind kDeaths[] = {
    {"clonezom", true, 1, false},       {"level2zombie", true, 1, false}, {"level2zombiestatic", true, 1, false},
    {"zombiscript1", true, 1, false},   {"zombiscript12", true, 1, false}, {"clonezom1", true, 1, false},
    {"clonezom5", true, 1, false},      {"Firezombie", true, 1, false},   {"escript", false, 0.5, false},
    {"clonezom3", true, 1, true},       {"bombzombie4", true, 1, true},   {"clonezom4", true, -1, true},
};

// When things happen after a kill, frame by frame, in seconds.
struct Timeline {
    // -1 stands for an event that was not seen. It fails expectAt's lower bound, and the tests for
    // things that must not happen look for a value below 0.
    double colliderOff = -1, removed = -1, bombDropped = -1, spriteHidden = -1;
    Vec2 bombAt;
};

// Runs until `seconds` after `from` (the kill's game time, now by default).
Timeline watch(ZombieWorld& w, sb::Component& z, double seconds, double from = -1) {
    // Records the first frame on which each event is seen, so a later change back does not
    // overwrite the time. The Ref is tested on each frame before the collider and sprite are read,
    // because those pointers are valid only while the zombie exists.
    Timeline t;
    sb::Ref<sb::GameObject> zombie(&z.gameObject());
    auto* col = z.gameObject().get<sb::PolygonCollider>();
    auto* sprite = z.gameObject().get<sb::SpriteRenderer>();
    // Passing the kill time lets several watches share one clock. A watch of 1.5 s that starts
    // 0.45 s after the kill runs only the remaining 1.05 s, though an event that happened before
    // it started is stamped with its first frame.
    const double start = from < 0 ? w->gameTime() : from;
    while (w->gameTime() - start < seconds) {
        w.frames(1);
        const double at = w->gameTime() - start;
        if (!zombie) {
            if (t.removed < 0) t.removed = at;
        } else {
            if (t.colliderOff < 0 && !col->enabled()) t.colliderOff = at;
            if (t.spriteHidden < 0 && !sprite->shown()) t.spriteHidden = at;
        }
        if (auto* bomb = w->findWithTag("bomb"); bomb && t.bombDropped < 0) {
            t.bombDropped = at;
            t.bombAt = bomb->transform().position();
        }
    }
    return t;
}

// A wait ends on the first frame past it.
void expectAt(double got, double want, const char* what) {
    // For a wait of 0.5 s this accepts 0.499999 up to just under 0.535: a hair early for rounding,
    // and a little late because events are seen only once a frame has run.
    EXPECT_GE(got, want - 1e-6) << what;
    EXPECT_LT(got, want + 0.035) << what;
}

// An inactive bomb template, as scenes keep them.
sb::GameObject* bombTemplate(ZombieWorld& w) {
    sb::GameObject* b = w->createObject("bombtemplate");
    // The template carries the same tag as a dropped bomb. Being inactive it is not found by tag,
    // so a tag search in these tests sees dropped copies alone.
    b->tag = "bomb";
    b->hide();
    return b;
}

}  // namespace

TEST(ZombieDeath, EachKindLosesItsColliderAndGoesOnTime) {
    for (const DeathKind& k : kDeaths) {
        SCOPED_TRACE(k.type);
        ZombieWorld w;
        sb::GameObject* tmpl = bombTemplate(w);
        nlohmann::json fields = nlohmann::json::object();
        if (k.dropsBomb) fields["bomb"] = ZombieWorld::id(tmpl);
        auto& z = *w.zombie(k.type, {0, 0}, fields);
        // Tilted so that the bomb's rotation of 0 proves it does not inherit the zombie's.
        z.gameObject().transform().setRotation(30);
        w.seconds(1.1);
        ZombieWorld::touch(z, *w.ball);  // in the air: a stomp
        // Four seconds is far beyond the latest removal at 1 s, so a removed time still at -1
        // means the zombie stays.
        Timeline t = watch(w, z, 4);
        if (k.colliderOff) expectAt(t.colliderOff, 0.5, "collider off");
        else EXPECT_LT(t.colliderOff, 0) << "keeps its collider";
        if (k.removedAt > 0) expectAt(t.removed, k.removedAt, "removed");
        else EXPECT_LT(t.removed, 0) << "stays in the scene";
        if (k.dropsBomb) {
            expectAt(t.bombDropped, 0.5, "bomb dropped");
            expectAt(t.spriteHidden, 0.5, "sprite hidden");
            EXPECT_NEAR(t.bombAt.x, 0, 0.01);
            EXPECT_EQ(w->findWithTag("bomb")->transform().rotation(), 0) << "dropped upright";
            EXPECT_EQ(w->findAllWithTag("bomb").size(), 1u);
        } else {
            EXPECT_LT(t.bombDropped, 0);
            EXPECT_LT(t.spriteHidden, 0);
        }
    }
}

TEST(ZombieDeath, KilledFromOutsideItWalksOnAndGoesAfterASecond) {
    struct Case { const char* type; const char* pose; int value; };
    for (Case c : {Case{"clonezom", "zstate", 2}, Case{"level2zombie", "zstate", 2}, Case{"zombiscript1", "zstate", 1},
                   Case{"zombiscript12", "zstate", 1}, Case{"clonezom1", "zstate", 2}, Case{"clonezom3", "zstate", 2},
                   Case{"clonezom5", "zstate", 2}, Case{"bombzombie4", "zstate", 2}}) {
        SCOPED_TRACE(c.type);
        ZombieWorld w;
        auto& z = *static_cast<PatrolZombie*>(w.zombie(c.type, {0, 0}, {{"moveforce", 6}, {"mu", true}}));
        w.seconds(1.1);
        Vec2 v = w.ballBody->velocity();
        // Taken before the kill so that both watches below measure from the same moment.
        const double killed = w->gameTime();
        const float x = z.transform().position().x;
        ASSERT_TRUE(z.invoke("destroy"));
        EXPECT_EQ(zombietest::animator(z).getInteger(c.pose), c.value);
        EXPECT_NEAR(w.forceOnBall(v).y, 0, 1) << "the ball is not bounced";
        EXPECT_TRUE(z.mu) << "the drive goes on";
        // Stops short of the removal at 1 s, since the position is read from the zombie right
        // after it.
        watch(w, z, 0.45, killed);
        // Kinds whose row has no drive stand still even with mu set, so walking on is not asked of
        // them.
        if (z.row().drive != ZombieDrive::None) {
            EXPECT_GT(z.transform().position().x, x + 0.05f) << "walks on";
        }
        Timeline t = watch(w, z, 1.5, killed);
        expectAt(t.removed, 1, "removed");
        EXPECT_EQ(w.stars(), 1) << "the kill is reported; the ball is in the air";
    }
    for (const char* none : {"escript", "Firezombie"}) {
        ZombieWorld w;
        EXPECT_FALSE(w.zombie(none)->invoke("destroy")) << none << " has no kill from outside";
    }
}

// The second stomp at 0.2 s has its own waits ending at 0.7 s and 1.2 s. The collider must stay
// off through 0.7 s, and the removal must follow the first stomp at 1 s, not the second.
TEST(ZombieDeath, ASecondStompBeforeTheColliderGoesKeepsItOff) {
    ZombieWorld w;
    auto& z = *w.zombie("clonezom");
    w.seconds(1.1);
    const double first = w->gameTime();
    ZombieWorld::touch(z, *w.ball);
    w.seconds(0.2);
    ZombieWorld::touch(z, *w.ball);  // bounces again and starts a second death
    // Ends at 0.95 s on the first stomp's clock: after the second death's 0.5 s wait, but before
    // the removal, so the collider can still be read.
    Timeline t = watch(w, z, 0.95, first);
    expectAt(t.colliderOff, 0.5, "collider off 0.5 s after the first kill");
    EXPECT_FALSE(zombietest::collider(z).enabled()) << "and still off after the second kill's 0.5 s";
    t = watch(w, z, 1.2, first);
    expectAt(t.removed, 1, "removed 1 s after the first kill");
}

TEST(ZombieDeath, AStompedWalkerDrivesAgainAtAMarker) {
    ZombieWorld w;
    auto& z = *static_cast<PatrolZombie*>(w.zombie("clonezom", {0, 0}, {{"moveforce", 30}}));
    w.seconds(1.1);
    ZombieWorld::touch(z, *w.ball);
    EXPECT_FALSE(z.mu || z.mn);
    const sb::Body& body = *z.gameObject().get<sb::Body>();
    // Whatever sideways speed the body has after the stomp is the baseline; the test asks that the
    // speed stays constant, not that it is zero.
    const float vx = body.velocity().x;
    w.seconds(0.2);
    EXPECT_NEAR(body.velocity().x, vx, 1e-4f) << "no drive after the stomp";
    ZombieWorld::enter(z, *w.tagged("r"));
    EXPECT_TRUE(z.mn);
    EXPECT_EQ(zombietest::animator(z).getFloat("aspeed"), 1);
    // Brings the time since the stomp to 0.4 s, so the zombie still exists when its velocity is
    // read. The marker drives it left, hence a drop of more than 1.
    w.seconds(0.2);
    EXPECT_LT(body.velocity().x, vx - 1);
}

TEST(ZombieDeath, WithoutALevelManagerTheZombieStillBouncesAndGoes) {
    ZombieWorld w;
    // Destroyed before the zombie is made, so there is no manager for it to find. The bounce of
    // 3550 and the removal at 1 s must then come from the zombie alone.
    w.manager->destroy();
    auto& z = *w.zombie("clonezom");
    w.seconds(1.1);
    Vec2 v = w.ballBody->velocity();
    const double killed = w->gameTime();
    ZombieWorld::touch(z, *w.ball);
    EXPECT_NEAR(w.forceOnBall(v).y, 3550, 1);
    Timeline t = watch(w, z, 1.2, killed);
    expectAt(t.removed, 1, "removed");
}

TEST(ZombieDeath, TheBomberOfTheGameDropsABombThatExplodesAndGoes) {
    ZombieWorld w;
    sb::GameObject* z = w.scenes->buildPrefab(*w, "zombie_bomber");
    w->wake(*z);
    auto& zombie = *z->get<clonezom3>();
    // Past the bomber's 0.01 s ball lookup and the level manager's 0.2 s one, so the stomp is
    // accepted.
    w.seconds(0.3);
    ZombieWorld::touch(zombie, *w.ball);
    w.seconds(0.55);
    std::vector<sb::GameObject*> bombs = w->findAllWithTag("bomb");
    // Asserted because the next line takes the first bomb, which would be out of range with none.
    ASSERT_EQ(bombs.size(), 1u);
    sb::Ref<sb::GameObject> bomb(bombs[0]);
    auto* field = bomb.get()->get<sb::PointEffector>();
    EXPECT_FALSE(field->enabled());
    // The bomb fell 0.5 s after the stomp and was checked at 0.55 s, so this point is about 1.55 s
    // after the drop. The field comes on first; the explosion and the hidden sprite are looked for
    // 0.15 s later.
    w.seconds(1.5);  // its fuse
    EXPECT_TRUE(field->enabled());
    w.seconds(0.15);
    EXPECT_TRUE(bomb.get()->find("explosion")->activeSelf());
    EXPECT_FALSE(bomb.get()->get<sb::SpriteRenderer>()->shown());
    w.seconds(1);
    EXPECT_FALSE(bomb) << "gone a second after the explosion";
}

TEST(ZombieDeath, TheDoorKeeperOpensItsDoorsThreeSecondsAfterItsBomb) {
    ZombieWorld w;
    sb::GameObject* tmpl = bombTemplate(w);
    mechanisms::blockins1* timers[2];
    mechanisms::open* doors[4];
    // Two timers with two doors each, at x 10, 11, 14 and 15. A door stands on t2 at height 0 and
    // has t1 at height 3, so a finished slide shows in y.
    for (int i = 0; i < 2; ++i) {
        timers[i] = w->createObject("timer" + std::to_string(i))->add<mechanisms::blockins1>();
        for (int j = 0; j < 2; ++j) {
            sb::GameObject* d = w->createObject("door");
            d->transform().setPosition({10.f + i * 4 + j, 0});
            auto* door = doors[i * 2 + j] = d->add<mechanisms::open>();
            door->step = 0.1f;
            door->t1.reset(w.tagged("", {10.f + i * 4 + j, 3}));
            door->t2.reset(w.tagged("", {10.f + i * 4 + j, 0}));
            (j ? timers[i]->myopenscript2 : timers[i]->myopenscript1).reset(door);
        }
        // The ball passing the timer shuts its doors.
        ZombieWorld::enter(*timers[i], *w.ball);
    }
    for (auto* d : doors) EXPECT_EQ(d->isopen, 2);
    // The zombie is given the timers' objects, not the doors, so it reaches all four doors through
    // the timers' two door references.
    auto& z = *w.zombie("clonezom4", {0, 0},
                        {{"bomb", ZombieWorld::id(tmpl)}, {"myblock", ZombieWorld::id(&timers[0]->gameObject())},
                         {"myblock1", ZombieWorld::id(&timers[1]->gameObject())}});
    w.seconds(0.3);
    ZombieWorld::touch(z, *w.ball);
    // The bomb drops 0.5 s after the stomp and the doors wait 3 s more, which makes 3.5 s. The
    // checks fall at 3.45 s and 3.55 s.
    w.seconds(3.45);
    for (auto* d : doors) EXPECT_EQ(d->isopen, 2) << "still shut just before 3.5 s";
    w.seconds(0.1);
    for (auto* d : doors) EXPECT_EQ(d->isopen, 1);
    w.seconds(1);
    for (auto* d : doors) EXPECT_NEAR(d->transform().position().y, 3, 0.01) << "slid to its first point";
    EXPECT_TRUE(w->findByName("clonezom4")) << "the hidden zombie stays";
}
