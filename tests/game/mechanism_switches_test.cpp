// Pressure switches and what they drive, sliding doors, door timers, the
// lift, rolling logs and the one-shot trigger areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ball_fixtures.h"
#include "game/zombie_world.h"
#include "mechanisms/doors.h"
#include "mechanisms/pressure_switches.h"
#include "mechanisms/rolling_logs.h"
#include "mechanisms/trigger_areas.h"

using sb::Vec2;
using zombietest::ZombieWorld;

namespace {

// Looks the type up by name and attaches a new instance, so a table row can name its component as
// a string. The name must be registered, since the result of find is used unchecked. Callers cast
// the returned base pointer with static_cast, so the name must also belong to the family they cast
// to.
sb::Component* addByName(sb::GameObject& o, const std::string& type) {
    return o.addComponent(sb::Registry::instance().find(type)->create());
}

// A door on its own object sliding between (0, 0) and (0, 3).
mechanisms::SlidingDoor* door(ZombieWorld& w, const std::string& type = "open", float step = 0.1f) {
    // The object stays dormant while its markers, step and sound are filled in; wake comes last so
    // that the door starts with its fields in place.
    sb::GameObject* o = w->createDormant("door");
    o->add<sb::AudioSource>();
    auto* d = static_cast<mechanisms::SlidingDoor*>(addByName(*o, type));
    // t1 is the end that isopen 1 slides to and t2 the end for isopen 2. The door itself starts at
    // (0, 0), on t2.
    d->t1.reset(w.tagged("", {0, 3}));
    d->t2.reset(w.tagged("", {0, 0}));
    d->step = step;
    d->movesound = "door";
    w->wake(*o);
    return d;
}

int played(ZombieWorld& w, const std::string& clip) {
    int n = 0;
    // A match adds 1 and a mismatch 0, so repeats of one clip count separately. The list covers
    // the world's whole life, which is why callers use a fresh world for each case.
    for (const auto& c : w->audio().played()) n += c == clip;
    return n;
}

}  // namespace

// isopen is 1 to open, 2 to shut and 0 while nothing has been asked. In the first row a box enters
// and the door gets 1, its stay writes 1 again, and its exit writes 2 and returns the pose to 0.
// The passvarible1, passvarible3 and passvarible4 rows keep the pose at 1 after the exit, and no
// exit of theirs writes 2.
TEST(PressureSwitches, EachMemberDrivesItsDoorAsBodiesComeStayAndGo) {
    // Events on the switch, in order: '+' a body enters, '=' it stays,
    // '-' it leaves; after each, the door's isopen and the "press" pose.
    struct Case {
        const char* type;
        const char* tag;
        const char* events;
        // Both lists are read with the index of the event, so they need an entry for each
        // character of events.
        std::vector<int> isopen, press;
    };
    const Case cases[] = {
        {"passvarible", "box", "+=-", {1, 1, 2}, {1, 1, 0}},
        {"passvarible", "zom", "+-", {1, 2}, {1, 0}},
        {"passvarible", "box1", "+", {0}, {0}},
        {"passvarible1", "box1", "+=-", {1, 0, 0}, {1, 1, 1}},
        {"passvarible1", "zom", "+", {0}, {0}},
        {"passvarible3", "p", "+-", {1, 1}, {1, 1}},
        {"passvarible4", "bomb", "+-", {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " with " + c.tag + " " + c.events);
        ZombieWorld w;
        sb::GameObject* o = w->createDormant("switch");
        o->add<sb::Animator>();
        o->add<sb::AudioSource>();
        auto* sw = static_cast<mechanisms::PressureSwitch*>(addByName(*o, c.type));
        sw->buttonsound = "switch";
        // passvarible1 is paired with an open1 door and the other switches with open; the rest of
        // the test sees either through the SlidingDoor base.
        mechanisms::SlidingDoor* d = door(w, std::string(c.type) == "passvarible1" ? "open1" : "open");
        sw->myopenscript.reset(d);
        w->wake(*o);
        // "p" stands for the ball the world already has, so no new body is made for it; the other
        // tags each get a body of their own.
        sb::GameObject* body = std::string(c.tag) == "p" ? w.ball : w.tagged(c.tag);
        const sb::Contact contact = ZombieWorld::contactWith(*body);
        for (std::size_t i = 0; c.events[i]; ++i) {
            // With the order wiped, a 1 afterwards can only come from the stay handler. In the
            // passvarible1 row the 0 remains, which shows that its stay writes nothing.
            if (c.events[i] == '=') d->isopen = 0;  // a stay must say it again
            if (c.events[i] == '+') sw->onTriggerEnter(contact);
            if (c.events[i] == '=') sw->onTriggerStay(contact);
            if (c.events[i] == '-') sw->onTriggerExit(contact);
            // No step runs between an event and these checks, so the handlers have to write isopen
            // and the pose themselves, at once.
            EXPECT_EQ(d->isopen, c.isopen[i]) << "after event " << i;
            EXPECT_EQ(o->get<sb::Animator>()->getInteger("press"), c.press[i]) << "after event " << i;
        }
        // isopen[0] is 1 in the rows whose tag the switch accepts. The count is taken after the
        // last event, so a click on a stay or an exit would raise it above 1.
        EXPECT_EQ(played(w, "switch"), c.isopen[0] ? 1 : 0) << "a click as a body steps on";
    }
}

TEST(PressureSwitches, TheBombSwitchArmsItsBombWhilePressed) {
    ZombieWorld w;
    sb::GameObject* b = w->createObject("bomb");
    auto* bomb = b->add<mechanisms::forsmallbomb2>();
    sb::GameObject* o = w->createObject("switch");
    o->add<sb::Animator>();
    auto* sw = o->add<mechanisms::passvarible2>();
    sw->mysmallbombscript.reset(bomb);
    sw->onTriggerEnter(ZombieWorld::contactWith(*w.tagged("box")));
    // The entry itself sets stime, while ftime is set when the world next steps, so it is checked
    // on the far side of w.step().
    EXPECT_TRUE(bomb->stime);
    w.step();
    EXPECT_TRUE(bomb->ftime) << "gone off on the next step";
    sw->onTriggerExit(ZombieWorld::contactWith(*w.tagged("box")));
    EXPECT_EQ(o->get<sb::Animator>()->getInteger("press"), 1) << "leaving does nothing";
}

// The game's prefabs under gravity: a crate resting on a switch holds the
// door open; a second crate leaving does not shut it; taking the last off does.
TEST(PressureSwitches, ACrateLeftOnTheSwitchKeepsTheDoorOpenUntilItIsTakenOff) {
    balltest::BallWorld w;
    w.terrain();
    sb::GameObject* doorObj = w.spawn("door", {6, 1.5f});
    auto* d = doorObj->get<mechanisms::open>();
    // The markers sit at the door's spawn height, 1.5, and 3 units above it, so the open door
    // rests at 4.5.
    d->t1.reset(w->createObject("up"));
    d->t1.get()->transform().setPosition({6, 4.5f});
    d->t2.reset(w->createObject("down"));
    d->t2.get()->transform().setPosition({6, 1.5f});
    sb::GameObject* sw = w.spawn("switch", {0, 0.15f});
    sw->get<mechanisms::passvarible>()->myopenscript.reset(d);
    sb::GameObject* crate = w.spawn("crate", {0, 1});
    // The second crate starts above the first, so both come down over the switch and two bodies
    // have to be accounted for.
    sb::GameObject* other = w.spawn("crate", {0, 2.2f});
    w.seconds(1.5);
    EXPECT_EQ(d->isopen, 1);
    EXPECT_NEAR(doorObj->transform().position().y, 4.5f, 0.01f) << "slid open";
    // Moving the crate away ends its contact with no call to the exit handler from the test; the
    // physics has to notice. The short run that follows gives the crate left behind time to show
    // that it still holds the door.
    other->transform().setPosition({-10, 1});
    w.seconds(0.2);
    EXPECT_EQ(d->isopen, 1) << "the crate that stays holds it open";
    // The crate goes to -14 and not to -10, where the other one already is, so the two do not land
    // on each other.
    crate->transform().setPosition({-14, 1});
    w.seconds(1.5);
    EXPECT_EQ(d->isopen, 2);
    EXPECT_NEAR(doorObj->transform().position().y, 1.5f, 0.01f) << "slid shut";
}

TEST(SlidingDoors, EachSlidesByItsStepToThePointAndStops) {
    struct Case {
        const char* type;
        bool perFrame;  // a move a rendered frame rather than a physics step
    };
    for (const Case& c : {Case{"open", false}, Case{"open1", true}, Case{"open2", false}}) {
        SCOPED_TRACE(c.type);
        ZombieWorld w;
        mechanisms::SlidingDoor* d = door(w, c.type);
        w.frames(6);
        EXPECT_EQ(d->transform().position(), (Vec2{0, 0})) << "isopen 0 stays";
        d->isopen = 1;
        // The number of physics steps in 12 frames is measured, not assumed. A per-frame door must
        // have moved 12 * 0.1 = 1.2, the others 0.1 for each step counted.
        const uint64_t steps = w->physicsSteps();
        w.frames(12);
        const float moves = c.perFrame ? 12.f : static_cast<float>(w->physicsSteps() - steps);
        EXPECT_NEAR(d->transform().position().y, 0.1f * moves, 1e-4f);
        // The full slide of 3 units takes 30 moves of 0.1. Running for a second beyond the first
        // 12 frames leaves moves to spare, so a door that did not stop at t1 would be seen past
        // it.
        w.seconds(1);
        EXPECT_NEAR(d->transform().position().y, 3, 1e-4f) << "stops at t1";
        d->isopen = 2;
        w.seconds(1);
        EXPECT_NEAR(d->transform().position().y, 0, 1e-4f) << "back to t2";
        // One sound belongs to the opening and one to the shutting. A sound for each move would
        // give dozens.
        EXPECT_EQ(played(w, "door"), 2) << "a sound each time it sets off";
    }
}

TEST(DoorTimers, TheBallShutsBothDoorsOnceAndTheyOpenOnTime) {
    ZombieWorld w;
    sb::GameObject* stop = w.tagged("stop");
    auto* timer = w->createObject("timer")->add<mechanisms::blockins>();
    timer->mydealy = 3;
    timer->bombstop.reset(stop);
    mechanisms::SlidingDoor* doors[] = {door(w), door(w)};
    timer->myopenscript1.reset(doors[0]);
    timer->myopenscript2.reset(doors[1]);
    // The zombie goes first, while the doors still read 0, so a timer that accepted it would show
    // at once as a 2.
    ZombieWorld::enter(*timer, *w.tagged("zom"));
    EXPECT_EQ(doors[0]->isopen, 0) << "only the ball";
    ZombieWorld::enter(*timer, *w.ball);
    EXPECT_FALSE(stop->activeSelf());
    for (auto* d : doors) EXPECT_EQ(d->isopen, 2);
    // The delay is 3 s, so the doors are checked at 2.95 s and again at 3.05 s, close on either
    // side of it.
    w.seconds(2.95);
    ZombieWorld::enter(*timer, *w.ball);  // a second pass starts nothing
    for (auto* d : doors) EXPECT_EQ(d->isopen, 2);
    w.seconds(0.1);
    for (auto* d : doors) EXPECT_EQ(d->isopen, 1);
    // A timer started by the second pass at 2.95 s would end at 5.95 s; the clock now stands at
    // 6.15 s, past that point.
    w.seconds(3.1);
    for (auto* d : doors) EXPECT_EQ(d->isopen, 1) << "no second timer ran";
}

TEST(Lift, RisesASecondAfterItsLowerMarkerAndFallsFromItsUpperOne) {
    ZombieWorld w;
    w->physics().setGravity({0, -9.81f});
    sb::GameObject* o = w->createDormant("lift");
    // World gravity is on, but a scale of 0 keeps it off the lift, so the height measured below
    // comes from the lift's own steps.
    o->add<sb::Body>()->gravityScale = 0;
    o->add<sb::BoxCollider>()->size = {3, 0.5f};
    auto* lift = o->add<mechanisms::news>();
    lift->t1.reset(w.tagged("top", {0, 2}));
    lift->step = 0.05f;
    w->wake(*o);
    auto* body = o->get<sb::Body>();
    ZombieWorld::enter(*lift, *w.tagged("e1"));
    // The wait is bracketed at 0.95 s and 1.05 s. The switch to kinematic has to come together
    // with fristtime, which marks the lift as rising.
    w.seconds(0.95);
    EXPECT_FALSE(lift->fristtime);
    EXPECT_EQ(body->bodyType, "dynamic");
    w.seconds(0.1);
    EXPECT_TRUE(lift->fristtime);
    EXPECT_EQ(body->bodyType, "kinematic");
    // From 0 to 2 in steps of 0.05 takes 40 moves, so two seconds also leave time to show that the
    // lift rests at t1 and does not run on.
    w.seconds(2);
    EXPECT_NEAR(o->transform().position().y, 2, 1e-3f) << "without an upper marker it stays at the top";
    ZombieWorld::enter(*lift, *w.tagged("e1"));
    // Longer than the one-second wait, so a delayed reaction to the second touch would have had
    // its chance to show.
    w.seconds(1.1);
    EXPECT_NEAR(o->transform().position().y, 2, 1e-3f) << "the lower marker means nothing while it rises";
    // Unlike the rise, the drop has no wait: both changes are checked with no step in between.
    // Since the gravity scale is 0, the test reads the state and not an actual fall.
    ZombieWorld::enter(*lift, *w.tagged("e2"));
    EXPECT_FALSE(lift->fristtime);
    EXPECT_EQ(body->bodyType, "dynamic");
}

// For desit the end is 1 s lying, mydealy = 2 s rolling and 1.5 s more, 4.5 s in all. desit1 and
// desit4 go after mydealy alone, at 2 s, and desit2 stays. A log that lies still at 0.5 s kills
// the ball; desit4, which rolls from the start, does not.
TEST(RollingLogs, EachMemberRollsEndsAndKillsByItsRow) {
    struct Case {
        const char* type;
        double rollsAt;   // seconds after creation; < 0: never by itself
        bool killsEarly;  // the ball touching it at 0.5 s dies
        double goneAt;    // seconds after creation; < 0: stays
    };
    const Case cases[] = {
        {"desit", 1, true, 1 + 2 + 1.5}, {"desit3", 1, true, 1 + 2 + 1.5}, {"desit1", -1, true, 2},
        {"desit4", 0, false, 2},         {"desit2", -1, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ZombieWorld w({-30, 0});
        sb::GameObject* o = w->createDormant("log");
        o->add<sb::Body>()->gravityScale = 0;
        o->add<sb::CircleCollider>();
        auto* log = static_cast<mechanisms::RollingLog*>(addByName(*o, c.type));
        log->mydealy = 2;
        log->speed = 3;
        log->isleft = true;
        w->wake(*o);
        // The reference turns false once the object is destroyed, so the later checks need not
        // touch the raw pointer, which would dangle by then.
        sb::Ref<sb::GameObject> alive(o);
        w.seconds(0.5);
        // At 0.5 s desit4 alone is rolling, the one row with rollsAt 0. By 1.1 s the rows with a
        // start at 1 s have joined it.
        EXPECT_EQ(log->thistime, c.rollsAt == 0);
        ZombieWorld::touch(*log, *w.ball);
        EXPECT_EQ(w.gm->myfristtime, c.killsEarly);
        w.seconds(0.6);
        EXPECT_EQ(log->thistime, c.rollsAt >= 0);
        if (log->thistime) {
            // The angle is read just before a single step, so the difference is the turn of one
            // step, 1.4 degrees.
            const float angle = o->transform().rotation();
            w.step();
            EXPECT_NEAR(o->get<sb::Body>()->velocity().x, -3, 1e-4f);
            EXPECT_NEAR(o->transform().rotation() - angle, 1.4f, 1e-3f) << "turns left as it rolls left";
        }
        if (c.goneAt < 0) {
            w.seconds(5);
            EXPECT_TRUE(alive);
            continue;
        }
        // The time left is worked out from the game clock because rolling rows have run one step
        // more than the others. The log must still exist 0.03 s before goneAt and be gone 0.03 s
        // after it.
        w.seconds(c.goneAt - w->gameTime() - 0.03);
        EXPECT_TRUE(alive);
        w.seconds(0.06);
        EXPECT_FALSE(alive);
    }
}

TEST(RollingLogs, AZombieKnocksALyingLogRollingAndARolledLogFadesOut) {
    ZombieWorld w({-30, 0});
    sb::GameObject* o = w->createDormant("log");
    // The log lies as a kinematic body; the zombie's touch has to make it dynamic before it can
    // roll.
    o->add<sb::Body>()->bodyType = "kinematic";
    o->add<sb::CircleCollider>();
    auto* sound = o->add<sb::AudioSource>();
    auto* log = o->add<mechanisms::desit1>();
    log->mydealy = 5;
    log->speed = 3;
    w->wake(*o);
    EXPECT_FALSE(sound->enabled()) << "silent while it lies";
    // A box comes first to show that the tag decides, and not just being hit.
    ZombieWorld::touch(*log, *w.tagged("box"));
    EXPECT_FALSE(log->thistime);
    ZombieWorld::touch(*log, *w.tagged("zom"));
    EXPECT_TRUE(log->thistime);
    EXPECT_TRUE(sound->enabled());
    EXPECT_EQ(o->get<sb::Body>()->bodyType, "dynamic");

    sb::GameObject* r = w->createDormant("log");
    r->add<sb::Body>()->gravityScale = 0;
    auto* collider = r->add<sb::CircleCollider>();
    r->add<sb::SpriteRenderer>();
    auto* fade = r->add<fadeinout>();
    // The fade starts disabled, as the log itself has to enable it when its roll ends.
    fade->setEnabled(false);
    auto* rolled = r->add<mechanisms::desit>();
    rolled->mydealy = 1;
    w->wake(*r);
    // With mydealy 1 the roll ends at 1 + 1 = 2 s, so the states are read at 1.95 s and 2.05 s.
    // The object outlives this moment because removal comes 1.5 s later.
    w.seconds(1.95);
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(fade->enabled());
    w.seconds(0.1);
    EXPECT_FALSE(collider->enabled()) << "passable while it fades";
    EXPECT_TRUE(fade->enabled());
}

TEST(TriggerAreas, EachActsOnItsEntrantOnceOrEveryTime) {
    // What the area changed after each of two entries of its entrant.
    struct Case {
        const char* type;
        const char* entrant;
        bool once;
    };
    const Case cases[] = {
        {"desother", "p", true},      {"appearother", "p", false}, {"lestineffect", "p", false},
        {"insprf", "p", true},        {"firecircle", "p", true},   {"firecircle1", "p", true},
        {"destroyfallowblock", "threelife", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ZombieWorld w;
        sb::GameObject* o = w->createDormant("area");
        sb::Component* area = addByName(*o, c.type);
        sb::GameObject* target = w.tagged("target", {3, 4});
        // The target starts inactive so that being switched on shows as a change. Rows that need
        // it active turn it on again below.
        target->setActive(false);
        sb::GameObject* sign = w.tagged("sign");
        const std::string type = c.type;
        // How many times the area has acted, read from the scene.
        auto acted = [&] {
            // These three areas act by putting copies into the scene. The inactive original must
            // not count, since 0 is expected before the first valid entry. The other types are
            // judged by the target itself.
            if (type == "insprf" || type == "firecircle" || type == "firecircle1")
                return static_cast<int>(w->findAllWithTag("target").size());
            return 0;
        };
        if (type == "desother") w.set(*area, "myobject1", ZombieWorld::id(target));
        if (type == "appearother") w.set(*area, "myobject", ZombieWorld::id(target));
        if (type == "lestineffect") {
            // Switched on before the area wakes, yet expected to be off after the first frame: the
            // area has to silence it at the start and bring it back on entry.
            target->setActive(true);
            w.set(*area, "mylisten", ZombieWorld::id(target));
        }
        if (type == "insprf") w.set(*area, "insobject", ZombieWorld::id(target));
        if (type == "firecircle" || type == "firecircle1") {
            w.set(*area, "fire1", ZombieWorld::id(target));
            w.set(*area, "t1", ZombieWorld::id(w.tagged("", {5, 5})));
        }
        // fire1 and fire2 both point to the same target, so one entry makes two copies with the
        // same tag and acted() reads 2.
        if (type == "firecircle") {
            w.set(*area, "fire2", ZombieWorld::id(target));
            w.set(*area, "t2", ZombieWorld::id(w.tagged("", {7, 5})));
            w.set(*area, "signboard", ZombieWorld::id(sign));
        }
        if (type == "destroyfallowblock") {
            target->setActive(true);
            w.set(*area, "destroyit", ZombieWorld::id(target));
        }
        w->wake(*o);
        sb::Ref<sb::GameObject> targetAlive(target), areaAlive(o), signAlive(sign);
        w.frames(1);
        EXPECT_EQ(target->activeSelf(), type == "destroyfallowblock") << "nothing before the first entry";
        sb::GameObject* other = std::string(c.entrant) == "p" ? w.ball : w.tagged(c.entrant);
        area->onTriggerEnter(ZombieWorld::contactWith(*w.tagged("zom")));
        w.frames(1);
        EXPECT_EQ(acted(), 0) << "not its entrant";
        area->onTriggerEnter(ZombieWorld::contactWith(*other));
        w.frames(1);
        if (type == "destroyfallowblock") {
            EXPECT_FALSE(targetAlive);
            continue;
        }
        if (type == "desother" || type == "appearother" || type == "lestineffect") {
            EXPECT_TRUE(target->activeSelf());
            // Switching the target off again makes a second action visible: it comes back on for a
            // repeating area and stays off for a one-shot one.
            target->setActive(false);
            // An area may have removed itself on the first entry, so it is called again only while
            // its reference holds.
            if (areaAlive) area->onTriggerEnter(ZombieWorld::contactWith(*other));
            EXPECT_EQ(target->activeSelf(), !c.once);
            continue;
        }
        const int first = acted();
        EXPECT_EQ(first, type == "firecircle" ? 2 : 1);
        if (areaAlive) area->onTriggerEnter(ZombieWorld::contactWith(*other));
        w.frames(1);
        EXPECT_EQ(acted(), first) << "once only";
        if (type == "firecircle") {
            EXPECT_FALSE(signAlive);
            EXPECT_FALSE(areaAlive) << "removes itself";
        }
    }
}

// The entries at 0 s and 0.5 s start timers that end at 1 s and 1.5 s. The checks at 0.95 s and
// 1.05 s show that the first timer removes the target and that the second entry does not put it
// off. The run then goes on to 1.65 s, past the second.
TEST(TriggerAreas, EveryEntryIntoARemovalAreaStartsItsOwnTimer) {
    ZombieWorld w;
    sb::GameObject* target = w.tagged("target");
    auto* area = w->createObject("area")->add<mechanisms::destroyother>();
    area->myobject.reset(target);
    area->dealy = 1;
    sb::Ref<sb::GameObject> alive(target), ball(w.ball);
    w.ball->transform().setParent(&target->transform());  // riding it, as on a platform
    ZombieWorld::enter(*area, *w.ball);
    w.seconds(0.5);
    ZombieWorld::enter(*area, *w.ball);
    w.seconds(0.45);
    EXPECT_TRUE(alive);
    w.seconds(0.1);
    EXPECT_FALSE(alive) << "removed when the first timer ends";
    EXPECT_TRUE(ball) << "the ball riding it is let go of, not removed with it";
    EXPECT_EQ(w.ball->transform().parent(), nullptr);
    w.seconds(0.6);  // the second timer finds nothing to remove
}
