// How patrol zombies move: the turn markers, the drive kinds, and the extra
// steps of clonezom3, bombzombie4, Firezombie, escript and zombiscript12.
#include <gtest/gtest.h>

#include "enemies/patrol_zombies.h"
#include "game/zombie_world.h"

using sb::Vec2;
using zombietest::ZombieWorld;

namespace {

// The downcast is unchecked, so callers may pass only a component whose class derives from
// PatrolZombie.
PatrolZombie& patrol(sb::Component* c) { return *static_cast<PatrolZombie*>(c); }
// Dereferences the lookup at once: the object must carry a Body, otherwise this is a null
// dereference.
sb::Body& bodyOf(sb::Component& c) { return *c.gameObject().get<sb::Body>(); }
// Looks the name up instead of reading its value, so a parameter that was never written can be
// told apart from one holding any number, 0 included.
bool hasFloat(sb::Component& c, const char* name) { return zombietest::animator(c).floats().count(name) > 0; }

// Fields for a walker of `type` set off to the right (the kinds that never
// move have no direction to set).
nlohmann::json goingRight(const std::string& type, nlohmann::json fields = nlohmann::json::object()) {
    // Asks the registry whether the type has an "mu" field and adds it only then, so one call
    // serves walkers and standing kinds alike. The type must be registered, since the result of
    // find is used unchecked. `fields` is a copy, so the caller's object is unchanged.
    if (sb::Registry::instance().find(type)->field("mu")) fields["mu"] = true;
    return fields;
}

// What one script type is expected to do; both table-driven tests below read it. In `aspeedStart`,
// 2 is a marker for "no value", which works because the real values here are only -1, 0 and 1.
struct MoveKind {
    const char* type;
    bool markers;     // turns at "l" and "r"
    int aspeedStart;  // 2: never set
    // When set, the pose parameter follows the direction: -1 going right, 1 going left.
    bool aspeedTurns;
    bool drives;
    bool waitsForLookup;  // loop-driven: still until the ball is found
};

// Reading a row: clonezom turns at markers, starts with aspeed -1, changes it at turns and drives
// from the start. level2zombiestatic ignores markers, never writes aspeed and stands still. A new
// walker type needs a row here to be covered by the two loops over this table.
const MoveKind kMoves[] = {
    {"clonezom", true, -1, true, true, false},       {"level2zombie", true, -1, true, true, false},
    {"level2zombiestatic", false, 2, false, false, false},
    {"zombiscript1", true, 2, false, true, false},    {"zombiscript12", true, 2, false, true, true},
    {"clonezom1", false, 2, false, false, false},     {"clonezom3", true, -1, true, true, false},
    {"clonezom4", true, -1, true, true, false},       {"clonezom5", false, 0, false, false, false},
    {"bombzombie4", true, -1, true, true, true},      {"escript", true, 2, false, true, true},
    {"Firezombie", true, 2, false, true, true},
};

}  // namespace

// Sends each kind through the markers r, l, r and then an unrelated tag "x". A marker walker that
// starts right should go left, right, left and then stay left at "x"; a kind without markers
// should keep its first direction throughout.
TEST(ZombieDrive, MarkersTurnTheWalkersAndTheirPose) {
    for (const MoveKind& k : kMoves) {
        SCOPED_TRACE(k.type);
        ZombieWorld w;
        auto& z = patrol(w.zombie(k.type, {0, 0}, goingRight(k.type)));
        if (k.aspeedStart == 2) EXPECT_FALSE(hasFloat(z, "aspeed"));
        else EXPECT_EQ(zombietest::animator(z).getFloat("aspeed"), k.aspeedStart);
        // Taken from the object and not assumed true, because kinds without an "mu" field were
        // given no direction.
        bool right = z.mu;
        for (std::string tag : {"r", "l", "r", "x"}) {
            ZombieWorld::enter(z, *w.tagged(tag));
            // The marker names the side it stands on, so "l" sends a walker right and "r" sends it
            // left. Other tags leave the expectation as it was.
            if (k.markers && tag != "x") right = tag == "l";
            EXPECT_EQ(z.mu, right) << "after " << tag;
            // For marker kinds `mn` must be the opposite of `mu`; for the rest it must stay false,
            // even though `mu` may be false too.
            EXPECT_EQ(z.mn, k.markers && !right) << "after " << tag;
            if (k.aspeedTurns) {
                EXPECT_EQ(zombietest::animator(z).getFloat("aspeed"), right ? -1 : 1);
            }
        }
        // Checked again after the markers: a kind that never sets aspeed must not start doing so
        // when it turns.
        if (!k.aspeedTurns && k.aspeedStart == 2) {
            EXPECT_FALSE(hasFloat(z, "aspeed"));
        }
        // Wrapping the literal in std::string compares the text; comparing two const char pointers
        // would compare addresses.
        if (k.type == std::string("clonezom5")) {
            EXPECT_EQ(zombietest::animator(z).getFloat("aspeed"), 0);
        }
    }
}

// Samples the speed at 0.9 s and again at 1.4 s, on either side of the moment when the slower
// loop-driven kinds find the ball.
TEST(ZombieDrive, WalkersDriveAndLoopDrivenOnesWaitForTheBallLookup) {
    for (const MoveKind& k : kMoves) {
        SCOPED_TRACE(k.type);
        ZombieWorld w;
        auto& z = patrol(w.zombie(k.type, {0, 0}, goingRight(k.type, {{"moveforce", 3}})));
        w.seconds(0.9);
        const float early = bodyOf(z).velocity().x;
        w.seconds(0.5);
        const float late = bodyOf(z).velocity().x;
        // Standing kinds get the same moveforce of 3 but must show no speed at all, so the checks
        // for walkers are skipped.
        if (!k.drives) {
            EXPECT_EQ(late, 0);
            continue;
        }
        // Not every loop-driven kind waits equally long. Only a lookup delay above 0.5 s is taken
        // to mean that the ball is still unknown at 0.9 s; with a shorter one the zombie must
        // already be moving.
        if (k.waitsForLookup && z.contact().lookupDelay > 0.5) EXPECT_EQ(early, 0) << "still before the lookup";
        else EXPECT_GT(early, 0);
        EXPECT_GT(late, 0);
    }
}

// Uses the real marker and zombie prefabs with gravity and a floor, so it covers the physical
// triggers that the other tests replace with direct `enter` calls.
TEST(ZombieDrive, AWalkerPatrolsBetweenTheMarkersOfTheGame) {
    ZombieWorld w({30, 5});  // the ball stays out of its way
    w->physics().setGravity({0, -9.81f});
    // Gravity is now on for the whole world; without this the ball would fall from its parking
    // place.
    w.ballBody->setGravityScale(0);
    sb::GameObject* ground = w->createObject("ground");
    ground->layer = sb::layerByName("ground");
    ground->transform().setPosition({0, -0.5f});
    // The box is 1 high and centred at y -0.5, so its top lies at y 0, and it reaches from x -20
    // to 20.
    ground->add<sb::BoxCollider>()->size = {40, 1};
    for (auto [prefab, x] : {std::pair{"markerl", -3.f}, std::pair{"markerr", 3.f}}) {
        sb::GameObject* m = w.scenes->buildPrefab(*w, prefab);
        m->transform().setPosition({x, 1});
        // Woken only after it has been placed, so it never starts at the prefab's own position.
        w->wake(*m);
    }
    sb::GameObject* z = w.scenes->buildPrefab(*w, "zombie");
    z->transform().setPosition({0, 0.66f});
    w->wake(*z);
    float lo = 0, hi = 0;
    int turns = 0;
    // Assumes that the prefab sets off to the right; a leftward start would be counted as a turn
    // in the first frame.
    bool right = true;
    // Advances 720 single frames and looks after each one, so that two quick turns cannot cancel
    // out unseen between samples.
    for (int i = 0; i < 60 * 12; ++i) {
        w.frames(1);
        const float x = z->transform().position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        const bool nowRight = z->get<clonezom>()->mu;
        turns += nowRight != right;
        right = nowRight;
    }
    // Two turns prove that both markers work. The limits leave 1.5 beyond the markers at -3 and 3
    // for body widths and for the distance covered while braking.
    EXPECT_GE(turns, 2);
    EXPECT_GT(lo, -4.5f);
    EXPECT_LT(hi, 4.5f);
}

TEST(ZombieDrive, Clonezom3AlwaysDrivesWithForce25) {
    ZombieWorld w;
    // The field asks for 100 so that the script's own 25 is visibly the value that wins.
    auto& z = patrol(w.zombie("clonezom3", {0, 0}, {{"moveforce", 100}, {"mu", true}}));
    EXPECT_EQ(z.moveforce, 25);
    const float v = bodyOf(z).velocity().x;
    w.step();
    // Speed gained in one step is force times step over mass, so the divisor 3 must match the mass
    // of the test body. The unmodified 100 would give four times this gain.
    EXPECT_NEAR(bodyOf(z).velocity().x - v, 25 * sb::kPhysicsStep / 3, 1e-4);
}

TEST(ZombieDrive, Bombzombie4StartsAsItsSceneSaysAndSpeedsUpAtEachTurn) {
    struct Start { nlohmann::json fields; float aspeed; float direction; };
    // The three starts are right, left and no direction at all. An aspeed of 2 again means never
    // written, and `direction` is the expected sign of the speed.
    const Start starts[] = {{{{"mu", true}}, -1, 1}, {{{"mn", true}}, 1, -1}, {nlohmann::json::object(), 2, 0}};
    for (const Start& s : starts) {
        SCOPED_TRACE(s.fields.dump());
        ZombieWorld w;
        nlohmann::json f = s.fields;
        f["moveforce"] = 10;
        auto& z = patrol(w.zombie("bombzombie4", {0, 0}, f));
        if (s.aspeed == 2) EXPECT_FALSE(hasFloat(z, "aspeed"));
        else EXPECT_EQ(zombietest::animator(z).getFloat("aspeed"), s.aspeed);
        w.seconds(1);
        const float v = bodyOf(z).velocity().x;
        if (s.direction == 0) EXPECT_EQ(v, 0) << "stands until a marker moves it";
        else EXPECT_GT(v * s.direction, 0);
    }

    ZombieWorld w;
    auto& z = patrol(w.zombie("bombzombie4", {0, 0}, {{"moveforce", 10}}));
    // Each turn adds 8 for one second. The first burst runs from 0 to 1 s and the second from 0.5
    // to 1.5 s, so the force reads 18, then 26, then 18 at 1.05 s and 10 at 1.55 s.
    ZombieWorld::enter(z, *w.tagged("l"));
    EXPECT_EQ(z.moveforce, 18);
    w.seconds(0.5);
    ZombieWorld::enter(z, *w.tagged("r"));
    EXPECT_EQ(z.moveforce, 26) << "bursts overlap and add up";
    w.seconds(0.55);
    // Each burst must take away its own 8. Restoring a value saved before the first burst would
    // give 10 here.
    EXPECT_EQ(z.moveforce, 18) << "the first is undone after its own second";
    w.seconds(0.5);
    EXPECT_EQ(z.moveforce, 10);
}

TEST(ZombieDrive, FirezombieLeavesOneObjectAtEachChangeOfDirection) {
    struct Case { std::vector<std::string> markers; std::vector<std::string> drops; };
    // The repeated markers matter: "l", "l" is only one change of direction and so drops one
    // object, and r, r, l, l, r drops three.
    for (const Case& c : {Case{{"l", "r", "l"}, {"nleft", "nright", "nleft"}}, Case{{"l", "l"}, {"nleft"}},
                          Case{{"r", "r", "l", "l", "r"}, {"nright", "nleft", "nright"}}}) {
        ZombieWorld w;
        sb::GameObject* nleft = w.tagged("nleft");
        sb::GameObject* nright = w.tagged("nright");
        // The templates are hidden, so the later activeSelf check shows that a dropped copy is
        // switched on separately.
        nleft->hide();
        nright->hide();
        sb::GameObject* t1 = w.tagged("", {5, 1});
        sb::GameObject* t2 = w.tagged("", {-5, 1});
        auto& z = *static_cast<Firezombie*>(w.zombie(
            "Firezombie", {0, 0},
            {{"nleft", ZombieWorld::id(nleft)}, {"nright", ZombieWorld::id(nright)}, {"t1", ZombieWorld::id(t1)},
             {"t2", ZombieWorld::id(t2)}}));
        std::vector<std::string> drops;
        for (auto& m : c.markers) {
            // Counted before the marker is made, so the new range holds the marker as well as any
            // drop; the tag test below sorts the marker out. This relies on new objects being
            // appended to the list.
            const std::size_t before = w->objects().size();
            ZombieWorld::enter(z, *w.tagged(m));
            for (std::size_t i = before; i < w->objects().size(); ++i) {
                sb::GameObject& o = *w->objects()[i];
                if (o.tag != "nleft" && o.tag != "nright") continue;
                drops.push_back(o.tag);
                EXPECT_TRUE(o.activeSelf());
                // Going right drops `nleft` at t2 and going left drops `nright` at t1.
                EXPECT_EQ(o.transform().position(), (o.tag == "nleft" ? Vec2{-5, 1} : Vec2{5, 1}));
            }
        }
        EXPECT_EQ(drops, c.drops);
    }

    // Without its drop points it drops nothing but still turns.
    ZombieWorld w;
    sb::GameObject* nleft = w.tagged("nleft");
    nleft->hide();
    auto& z = *static_cast<Firezombie*>(w.zombie("Firezombie", {0, 0}, {{"nleft", ZombieWorld::id(nleft)}}));
    ZombieWorld::enter(z, *w.tagged("l"));
    EXPECT_TRUE(z.f1 && z.mu);
    // The hidden template carries this tag too, so an empty result relies on the search passing
    // over inactive objects.
    EXPECT_TRUE(w->findAllWithTag("nleft").empty());
}

TEST(ZombieDrive, EscriptGlidesAtItsHeightUntilStompedAndIsMirroredGoingRight) {
    ZombieWorld w;
    w->physics().setGravity({0, -9.81f});
    w.ballBody->setGravityScale(0);
    auto& z = patrol(w.zombie("escript", {0, 5}, {{"moveforce", 2}}));
    auto& sprite = *z.gameObject().get<sb::SpriteRenderer>();
    w.seconds(0.95);
    // Free fall from 5 for 0.95 s covers about 4.4, so being below 4 shows that nothing holds it
    // up yet.
    EXPECT_LT(z.transform().position().y, 4) << "falls until the ball lookup starts its loop";
    w.seconds(0.1);
    const float y = z.transform().position().y;
    EXPECT_NEAR(bodyOf(z).velocity().x, 2, 1e-4);
    w.seconds(1);
    // Unchecked, a second of falling would cost almost 5, far outside this tolerance.
    EXPECT_NEAR(z.transform().position().y, y, 0.25f) << "its fall is stopped at every pass";
    ZombieWorld::enter(z, *w.tagged("r"));
    EXPECT_FALSE(sprite.flipX);
    w.frames(2);
    EXPECT_NEAR(bodyOf(z).velocity().x, -2, 0.2);
    ZombieWorld::enter(z, *w.tagged("l"));
    EXPECT_TRUE(sprite.flipX);
    w.frames(2);
    ZombieWorld::touch(z, *w.ball);
    EXPECT_EQ(zombietest::animator(z).getInteger("opo"), 1);
    const float stompedAt = z.transform().position().y;
    w.seconds(0.4);
    // 0.4 s of free fall is about 0.8, so a drop of 0.4 is clear of the small sag allowed while
    // gliding.
    EXPECT_LT(z.transform().position().y, stompedAt - 0.4f) << "no longer held up";
    EXPECT_GT(bodyOf(z).velocity().x, 1) << "moves on by itself";
}

TEST(ZombieDrive, Zombiscript12DiesInATimercircleAndRollsOnUntilRemoved) {
    ZombieWorld w;
    auto& z = patrol(w.zombie("zombiscript12", {0, 0}, {{"moveforce", 3}}));
    // Waits out the ball lookup first, so that the zombie is already rolling when it dies.
    w.seconds(1.1);
    // The Ref turns empty when the object is removed, whereas `z` is a plain reference that must
    // not be used afterwards.
    sb::Ref<sb::GameObject> obj(&z.gameObject());
    ZombieWorld::enter(z, *w.tagged("timercircle"));
    EXPECT_EQ(zombietest::animator(z).getInteger("zstate"), 1);
    const float turned = z.transform().rotation();
    w.seconds(0.9);
    // An ASSERT, because the next lines read `z` and would touch a removed object if it had gone
    // early.
    ASSERT_TRUE(obj);
    EXPECT_TRUE(z.mu);
    EXPECT_LT(z.transform().rotation(), turned - 10) << "still rolling";
    w.seconds(0.15);
    EXPECT_FALSE(obj);

    // The marker tests run beside it.
    ZombieWorld w2;
    auto& z2 = patrol(w2.zombie("zombiscript12"));
    ZombieWorld::enter(z2, *w2.tagged("r"));
    EXPECT_TRUE(z2.mn);
    EXPECT_EQ(zombietest::animator(z2).getInteger("zstate"), 0);
}

// Rolling right lowers the rotation and rolling left raises it. The 1.1 s wait gets the
// loop-driven kinds past their lookup, and the angle is read afresh after the turn so that only
// the new direction counts.
TEST(ZombieDrive, RollersTurnWithTheirDrive) {
    for (const char* type : {"zombiscript1", "zombiscript12", "Firezombie"}) {
        SCOPED_TRACE(type);
        ZombieWorld w;
        auto& z = patrol(w.zombie(type, {0, 0}, goingRight(type)));
        w.seconds(1.1);
        float a = z.transform().rotation();
        w.seconds(0.5);
        EXPECT_LT(z.transform().rotation(), a - 10);
        ZombieWorld::enter(z, *w.tagged("r"));
        a = z.transform().rotation();
        w.seconds(0.5);
        EXPECT_GT(z.transform().rotation(), a + 10);
    }
}
