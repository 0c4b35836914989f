// The colour boss and the colour-stripping zombies: no stomp, a push with a
// 2 s pause of the chase, a colour lost at its target and the successor of
// the remaining colours 1 s later (0.5 s for the colour boss's zombies),
// the colour boss's count and its win.
#include <gtest/gtest.h>

#include "bosses/colour_boss.h"
#include "bosses/colour_zombies.h"
#include "game/zombie_world.h"

using sb::Vec2;
using zombietest::Held;
using zombietest::ZombieWorld;

namespace {

// A colour zombie of `type` with its chaser, circle collider and templates
// named after their field, kept hidden; effects likewise.
struct ColourWorld : ZombieWorld {
    explicit ColourWorld(Vec2 ballAt = {-3, 0}) : ZombieWorld(ballAt) {}

    // Builds the zombie dormant and wakes it last, so its script finds the other components and
    // its fields on waking. Without fields the json is null and the loop over it does nothing. The
    // chaser can be placed switched off.
    sb::Component* colour(const std::string& type, nlohmann::json fields = {}, bool chaserOn = true) {
        sb::GameObject* z = world->createDormant(type);
        z->tag = "zom";
        z->layer = sb::layerByName("zombie");
        auto* body = z->add<sb::Body>();
        body->mass = 2;
        z->add<sb::CircleCollider>()->radius = 0.5f;
        z->add<sb::SpriteRenderer>()->sprite = "zombie";
        z->add<sb::Animator>();
        z->add<sb::AudioSource>();
        auto* ai = z->add<aimovetowardplayer1>();
        ai->speed = 10;
        ai->setEnabled(chaserOn);
        // The zombie refers to itself through "orgzom". Fields passed by the caller are applied
        // after these two defaults and can replace them.
        sb::Component* c = z->addComponent(sb::Registry::instance().find(type)->create());
        set(*c, "orgzom", z->serial());
        set(*c, "mydes", "stomp");
        for (auto& [k, v] : fields.items()) set(*c, k, v);
        world->wake(*z);
        return c;
    }
    // A hidden template or effect named `name`.
    uint64_t hidden(const std::string& name) {
        sb::GameObject* o = tagged(name);
        o->name = name;
        o->setActive(false);
        return id(o);
    }
    // Any object of that name, shown or hidden.
    sb::GameObject* named(const std::string& name) {
        for (auto& o : world->objects())
            if (o->name == name && !o->destroyed()) return o.get();
        throw std::runtime_error("no object " + name);
    }
    static aimovetowardplayer1& chaser(sb::Component& c) { return *c.gameObject().get<aimovetowardplayer1>(); }
    // Live copies (not the hidden templates) named `name`.
    int copies(const std::string& name) {
        int n = 0;
        for (auto& o : world->objects())
            if (o->name == name && o->activeSelf() && !o->destroyed()) ++n;
        return n;
    }
};

struct Stripper {
    const char* type;
    std::vector<std::string> fields;  // successor templates then effects, by field name
    struct Strip { const char* tag; const char* effect; const char* successor; };
    std::vector<Strip> strips;       // what each colour target does
    std::vector<const char*> ignored;  // targets of colours it does not wear
    // Also the expected state of freezeRotation after a strip: set for the three-colour types,
    // clear for the two-colour ones.
    bool threeColour;
    // Used only in the failure message; no check branches on it.
    const char* killOp;
};

// A successor wears what is left: at "bluet" a blueredyellowzombie becomes "redyellow", and a
// blueredjump becomes "redz". The effect at "redt" is the one whose field has the g, in each row
// that has this target. The fields list must name each effect and successor used in its strips,
// because the templates are created from it.
const Stripper kStrippers[] = {
    {"blueredyellowzombie", {"redblue", "redyellow", "yellowblue", "beffects", "geffects", "yeffects"},
     {{"bluet", "beffects", "redyellow"}, {"redt", "geffects", "yellowblue"}, {"yellowt", "yeffects", "redblue"}},
     {}, true, "OnHitDestroy1"},
    {"bosslevel2", {"redblue", "redyellow", "yellowblue", "beffects", "geffects", "yeffects"},
     {{"bluet", "beffects", "redyellow"}, {"redt", "geffects", "yellowblue"}, {"yellowt", "yeffects", "redblue"}},
     {}, true, "OnHitDestroy"},
    {"blueredjump", {"bluez", "redz", "blasteffectsg", "blasteffectsb"},
     {{"bluet", "blasteffectsb", "redz"}, {"redt", "blasteffectsg", "bluez"}}, {"yellowt"}, false, "OnHitDestroy1"},
    {"blueyellowjump", {"bluez", "yellowz", "blasteffectsb", "blasteffectsy"},
     {{"yellowt", "blasteffectsy", "bluez"}, {"bluet", "blasteffectsb", "yellowz"}}, {"redt"}, false, "OnHitDestroy1"},
    {"redyellow", {"yellowz", "redz", "blasteffectg", "blasteffecty"},
     {{"yellowt", "blasteffecty", "redz"}, {"redt", "blasteffectg", "yellowz"}}, {"bluet"}, false, "OnHitDestroy1"},
};

}  // namespace

TEST(ColourZombies, EachColourTargetStripsItsColourAndTheRemainingColoursStandInItsPlace) {
    for (const Stripper& k : kStrippers) {
        for (const auto& s : k.strips) {
            for (bool byTrigger : {false, true}) {
                SCOPED_TRACE(std::string(k.type) + " at " + s.tag + (byTrigger ? " (area)" : " (body)"));
                ColourWorld w({5, 0});
                // Being in the air makes the expected star the same for both kill operations,
                // since OnHitDestroy gives none for a ball on the ground.
                w.cat->istouchingground = false;  // a star for OnHitDestroy too
                nlohmann::json f;
                for (auto& name : k.fields) f[name] = w.hidden(name);
                Held<> z(w.colour(k.type, f));
                // Past the 2.1 s after which three-colour zombies begin to chase. The chaser is
                // therefore running in every row, and finding it off later is the effect of the
                // touch.
                w.seconds(2.5);
                // The zombie may have moved while chasing, so it is put back at a known place away
                // from the ball.
                z->transform().setPosition({1, 0});
                const int stars = w.stars();
                sb::GameObject* target = w.tagged(s.tag);
                if (byTrigger) ZombieWorld::enter(*z, *target);
                else ZombieWorld::touch(*z, *target);
                EXPECT_EQ(zombietest::animator(*z).getInteger("zstate"), 1) << "defeated pose at once";
                EXPECT_TRUE(w.named(s.effect)->activeSelf());
                EXPECT_FALSE(ColourWorld::chaser(*z).enabled());
                EXPECT_EQ(z->gameObject().get<sb::Body>()->bodyType, "kinematic");
                EXPECT_EQ(z->gameObject().get<sb::Body>()->freezeRotation, k.threeColour);
                // Effects are told from successor templates by "effect" in their field name. Only
                // the one belonging to the lost colour may show.
                for (auto& e : k.fields)
                    if (e != s.effect && e.find("effect") != std::string::npos) {
                        EXPECT_FALSE(w.named(e)->activeSelf()) << e;
                    }
                // The waits add up to 0.4 s, 0.6 s and 1.05 s after the touch. They show the star
                // with the collider still on, then the collider off with no successor yet, then
                // the successor in place of the removed zombie.
                w.seconds(0.4);
                EXPECT_EQ(w.stars(), stars + 1) << k.killOp << " counts the kill";
                EXPECT_TRUE(z->gameObject().get<sb::CircleCollider>()->enabled());
                w.seconds(0.2);
                EXPECT_FALSE(z->gameObject().get<sb::CircleCollider>()->enabled()) << "collider off at 0.5 s";
                EXPECT_EQ(w.copies(s.successor), 0);
                w.seconds(0.45);
                EXPECT_EQ(w.copies(s.successor), 1) << "the remaining colours 1 s after the touch";
                EXPECT_EQ(w.world->findByName(k.type), nullptr);
                // Names without "effect" are the successor templates. None but the expected one
                // may have been copied.
                for (auto& other : k.fields)
                    if (other != s.successor && other.find("effect") == std::string::npos) {
                        EXPECT_EQ(w.copies(other), 0) << other;
                    }
            }
        }
        // The three-colour rows have an empty list here, since they react to all three targets.
        for (const char* tag : k.ignored) {
            SCOPED_TRACE(std::string(k.type) + " at " + tag);
            ColourWorld w;
            Held<> z(w.colour(k.type));
            w.seconds(0.2);
            ZombieWorld::touch(*z, *w.tagged(tag));
            ZombieWorld::enter(*z, *w.tagged(tag));
            // Longer than the 1 s a successor takes, so a strip that started late would be
            // noticed. The chaser is expected on although 2.1 s have not passed, because a
            // two-colour zombie keeps it as placed.
            w.seconds(1.5);
            EXPECT_EQ(zombietest::animator(*z).getInteger("zstate"), 0) << "a colour it does not wear does nothing";
            EXPECT_TRUE(ColourWorld::chaser(*z).enabled());
        }
    }
}

TEST(ColourZombies, OnHitDestroyGivesTheStarOnlyWhileTheBallIsInTheAir) {
    for (bool onGround : {false, true}) {
        ColourWorld w;
        // This is the one row of the table whose kill operation is OnHitDestroy, and the star
        // depends on where the ball is at the touch.
        Held<> z(w.colour("bosslevel2"));
        w.seconds(0.3);
        // Set before the touch, because the kill reads whether the ball is on the ground. The
        // colour target is the same in both rounds, so only this flag can change the star.
        w.cat->istouchingground = onGround;
        ZombieWorld::touch(*z, *w.tagged("redt"));
        w.seconds(0.5);
        EXPECT_EQ(w.stars(), onGround ? 0 : 1);
    }
}

TEST(ColourZombies, NoStompABallOnTheGroundIsPushedAndTheChasePausesTwoSeconds) {
    // One type of each family: three colours, two colours and the colour boss's own zombie. They
    // share the same push.
    for (const char* type : {"blueredyellowzombie", "blueredjump", "colorboss2new"}) {
        for (bool onGround : {false, true}) {
            SCOPED_TRACE(std::string(type) + (onGround ? ", ground" : ", air"));
            ColourWorld w({-3, 0});
            Held<> z(w.colour(type));
            w.seconds(2.5);
            ASSERT_TRUE(ColourWorld::chaser(*z).enabled());
            // Both are put back after the chase, with the ball to the left of the zombie. That
            // fixes the sign of the push, which must be -2700 sideways.
            z->transform().setPosition({0, 0});
            w.ball->transform().setPosition({-3, 0});
            w.cat->istouchingground = onGround;
            const Vec2 before = w.ballBody->velocity();
            ZombieWorld::touch(*z, *w.ball);
            const Vec2 f = w.forceOnBall(before);
            EXPECT_NEAR(f.x, onGround ? -2700 : 0, 1);
            EXPECT_NEAR(f.y, onGround ? 2300 : 0, 1) << "no bounce";
            // Only a push pauses the chase; a touch in the air leaves the chaser running.
            EXPECT_EQ(ColourWorld::chaser(*z).enabled(), !onGround);
            w.seconds(0.4);
            EXPECT_EQ(w.hearts(), onGround ? 2 : 3);
            EXPECT_EQ(w.stars(), 0) << "no stomp";
            // Together with the 0.4 s before it this passes the 2 s pause by a tenth of a second.
            w.seconds(1.7);
            EXPECT_TRUE(ColourWorld::chaser(*z).enabled()) << "chasing again 2 s after the push";
        }
    }
}

// The first part brackets the start of the chase, off at 2.05 s and on at 2.15 s.
TEST(ColourZombies, ThreeColoursChaseFromTwoPointOneSecondsOrTwoSecondsAfterAnEarlierPush) {
    ColourWorld w({-3, 0});
    Held<> z(w.colour("blueredyellowzombie"));
    EXPECT_FALSE(ColourWorld::chaser(*z).enabled());
    w.seconds(2.05);
    EXPECT_FALSE(ColourWorld::chaser(*z).enabled());
    w.seconds(0.1);
    EXPECT_TRUE(ColourWorld::chaser(*z).enabled());

    ColourWorld p({-3, 0});
    Held<> early(p.colour("blueredyellowzombie"));
    // The push comes at 0.25 s, so its 2 s pause alone would end at 2.25 s. The chaser is already
    // on at 2.15 s, so the wake-up at 2.1 s switches it on without waiting for the pause to end.
    p.seconds(0.25);
    p.cat->istouchingground = true;
    ZombieWorld::touch(*early, *p.ball);
    p.seconds(0.4);
    EXPECT_EQ(p.hearts(), 2) << "pushed before it chases";
    p.seconds(1.5);  // 2.15 s after creation: the wake-up came first
    EXPECT_TRUE(ColourWorld::chaser(*early).enabled());

    ColourWorld two;
    Held<> jumper(two.colour("redyellow", {}, false));
    // Well past the 2.1 s of the three-colour types, so a wake-up timer in this type would have
    // switched the chaser on.
    two.seconds(3);
    EXPECT_FALSE(ColourWorld::chaser(*jumper).enabled()) << "a two-colour zombie's chaser stays as placed";
}

TEST(ColourBoss, AZombieDiesAtItsColourAndItsSuccessorStandsThereHalfASecondLater) {
    for (bool byTrigger : {false, true}) {
        SCOPED_TRACE(byTrigger ? "area" : "body");
        ColourWorld w({5, 0});
        Held<> z(w.colour("colorboss2new", {{"Tag", "redt"}}));
        // The successor and the effect are set on a zombie that is already awake, so these
        // references have to be read at the death and not copied at creation.
        w.set(*z, "nextzombie", w.hidden("next"));
        w.set(*z, "blasteffects", w.hidden("blast"));
        w.seconds(0.3);
        z->transform().setPosition({2, 1});
        // The wrong colour is tried first on the same zombie, so the reaction that follows can
        // only come from its own colour.
        ZombieWorld::touch(*z, *w.tagged("bluet"));
        EXPECT_TRUE(ColourWorld::chaser(*z).enabled()) << "another colour does nothing";
        sb::GameObject* own = w.tagged("redt");
        if (byTrigger) ZombieWorld::enter(*z, *own);
        else ZombieWorld::touch(*z, *own);
        // The two kinds of contact differ here: an area starts the death and the successor but
        // pays no star and leaves the body dynamic.
        EXPECT_EQ(w.stars(), byTrigger ? 0 : 1) << "a body of its colour gives a star at once";
        EXPECT_EQ(z->gameObject().get<sb::Body>()->bodyType, byTrigger ? "dynamic" : "kinematic");
        EXPECT_TRUE(w.named("blast")->activeSelf());
        EXPECT_FALSE(ColourWorld::chaser(*z).enabled());
        w.seconds(0.45);
        EXPECT_EQ(w.copies("next"), 0);
        // Taken 0.45 s after the touch, just before the swap at 0.5 s. The tolerance of 0.2 allows
        // for drift in the remaining time, and only the horizontal position is compared.
        const Vec2 stood = z->transform().position();
        w.seconds(0.1);
        ASSERT_EQ(w.copies("next"), 1);
        for (auto& o : w.world->objects())
            if (o->name == "next" && o->activeSelf()) {
                EXPECT_NEAR((o->transform().position() - stood).x, 0, 0.2f);
            }
        EXPECT_EQ(w.world->findByName("colorboss2new"), nullptr);
    }
    // No successor field is set here. The zombie must still be removed on time, and the missing
    // reference must not stop it.
    ColourWorld w;
    Held<> last(w.colour("colorboss2new", {{"Tag", "redt"}}));
    w.seconds(0.3);
    ZombieWorld::enter(*last, *w.tagged("redt"));
    w.seconds(0.6);
    EXPECT_EQ(w.world->findByName("colorboss2new"), nullptr) << "without a successor the chain ends";
}

TEST(ColourBoss, SixTargetsWinOnceTheWayOpensFifteenStarsAndBallTwo) {
    ColourWorld w;
    // An old count is stored first, so the reset at creation is visible.
    w.store.setInt("colorboss", 4);
    sb::GameObject* fristend = w.tagged("fristend");
    sb::GameObject* o = w.world->createDormant("controller");
    auto* c = o->add<colorbosscontroller>();
    // The reference is set before the controller wakes.
    c->fristend.reset(fristend);
    w.world->wake(*o);
    EXPECT_EQ(w.store.getInt("colorboss"), 0) << "reset when created";
    // The five values are written with no step between them, so the controller's step sees only 5,
    // the highest count that must not win yet.
    for (int n = 1; n <= 5; ++n) w.store.setInt("colorboss", n);
    w.step();
    EXPECT_TRUE(fristend->activeSelf());
    EXPECT_EQ(w.stars(), 0);
    // The sixth count hides the object in one step and pays 15 stars, and the unlock key becomes
    // 3.
    w.store.setInt("colorboss", 6);
    w.step();
    EXPECT_FALSE(fristend->activeSelf());
    EXPECT_EQ(w.stars(), 15);
    EXPECT_EQ(w.store.getInt("level30abc"), 3);
    // The count stays above six for a whole second of steps. A controller that paid whenever the
    // count was high enough would add stars here.
    w.store.setInt("colorboss", 7);
    w.seconds(1);
    EXPECT_EQ(w.stars(), 15) << "once a fight";
}
