// Bombs: the fuse bombs' lighting, times and explosions, member by member;
// the push field on nearby bodies; rolling bombs meeting the ball or a
// "dblock"; droppers dropping once; the bomb counter; the breakable post.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/zombie_world.h"
#include "mechanisms/bomb_droppers.h"
#include "mechanisms/bomb_targets.h"
#include "mechanisms/fuse_bomb.h"
#include "mechanisms/rolling_bomb.h"

using sb::Vec2;
using zombietest::ZombieWorld;

namespace {

// A fuse bomb of the named kind built as a scene would: its picture, sound,
// push field (off), an explosion effect (hidden), a blast body (collider
// off), a chaser (off) and a countdown display (animator off).
struct FuseBombParts {
    mechanisms::FuseBomb* bomb;
    // This becomes empty when the bomb is destroyed. The plain pointers in this struct do not, and
    // what they point at goes with the bomb, so test object before using them.
    sb::Ref<sb::GameObject> object;
    sb::GameObject *effect, *blast, *clock, *circle;
};

// Builds the bomb dormant, sets its fields by name and wakes it last, so its start sees everything
// in place. A caller's fields are kept, apart from those set below without a check, such as timer,
// exp, o3 and o5.
FuseBombParts fuseBomb(ZombieWorld& w, const std::string& type, Vec2 at = {5, 0}, nlohmann::json fields = {}) {
    sb::GameObject* o = w->createDormant(type);
    o->tag = "bomb";
    o->transform().setPosition(at);
    o->add<sb::Body>()->gravityScale = 0;
    o->add<sb::CircleCollider>()->radius = 0.35f;
    o->add<sb::SpriteRenderer>()->sprite = "bomb";
    o->add<sb::AudioSource>();
    auto* field = o->add<sb::PointEffector>();
    // The push field, the chaser, the blast collider and the countdown all start off, so that
    // finding one on later means the bomb switched it on.
    field->setEnabled(false);
    auto* chaser = o->add<aimovetowardplayer>();
    chaser->setEnabled(false);
    sb::GameObject* effect = w->createDormant("effect", o);
    effect->setActive(false);
    sb::GameObject* blast = w->createDormant("blast", o);
    blast->add<sb::Body>()->gravityScale = 0;
    blast->add<sb::CircleCollider>()->setEnabled(false);
    sb::GameObject* clock = w->createDormant("clock", o);
    clock->add<sb::Animator>()->setEnabled(false);
    sb::GameObject* circle = w->createDormant("circle", o);
    circle->setActive(false);
    sb::Component* c = o->addComponent(sb::Registry::instance().find(type)->create());
    // A left-out argument is a JSON null, which becomes an object at the first assignment. A
    // caller's own mydealy is kept; otherwise it is 1 s, the fuse time the tests reckon with.
    if (!fields.is_object() || !fields.contains("mydealy")) fields["mydealy"] = 1.0;
    fields["timer"] = "fuse";
    fields["exp"] = "bomb";
    fields["o3"] = ZombieWorld::id(effect);
    fields["o5"] = ZombieWorld::id(blast);
    // The kinds do not share all their fields, so these are set where the type has them. The ai
    // field names the bomb itself, which carries the chaser.
    if (c->type().field("ai")) {
        fields["ai"] = ZombieWorld::id(o);
        fields["clockdown"] = ZombieWorld::id(clock);
    }
    if (c->type().field("bcircule")) fields["bcircule"] = ZombieWorld::id(circle);
    for (auto& [k, v] : fields.items()) w.set(*c, k, v);
    // Kinds that burn from their creation start their fuse here, so a test has to start timing
    // straight after this call.
    w->wake(*o);
    // The cast is not checked at run time: type must name a component that derives from FuseBomb.
    return {static_cast<mechanisms::FuseBomb*>(c), sb::Ref<sb::GameObject>(o), effect, blast, clock, circle};
}

// Counts from the world's beginning, not since the last call, so a test that expects 1 also rules
// out earlier plays.
int played(ZombieWorld& w, const std::string& clip) {
    const auto& p = w->audio().played();
    return static_cast<int>(std::count(p.begin(), p.end(), clip));
}

// When each part of an explosion happens, in seconds from `start`.
struct Blast {
    // -1 stands for "has not happened".
    double solid = -1, field = -1, picture = -1, removed = -1, muted = -1;
};

// Runs a frame, then looks, so a time can be late by up to a frame but not early. Each time is
// kept from its first sighting. The bomb must still exist when this is called, and the times count
// from the call, not from the lighting.
Blast watch(ZombieWorld& w, FuseBombParts& b, double seconds) {
    Blast t;
    const double start = w->gameTime();
    auto* blastCollider = b.blast->get<sb::CircleCollider>();
    while (w->gameTime() - start < seconds) {
        w.frames(1);
        const double at = w->gameTime() - start;
        // Has to come before the other checks: once the bomb is gone, blastCollider points at a
        // destroyed component. The loop still runs on to the end of its time.
        if (!b.object) {
            if (t.removed < 0) t.removed = at;
            continue;
        }
        sb::GameObject& o = *b.object.get();
        if (t.solid < 0 && blastCollider->enabled()) t.solid = at;
        if (t.field < 0 && o.get<sb::PointEffector>()->enabled()) t.field = at;
        if (t.picture < 0 && !o.get<sb::SpriteRenderer>()->shown()) t.picture = at;
        if (t.muted < 0 && o.get<sb::AudioSource>()->volume == 0) t.muted = at;
    }
    return t;
}

// A wait ends on the first frame past it.
void expectAt(double got, double want, const char* what) {
    EXPECT_GE(got, want - 1e-6) << what;
    EXPECT_LT(got, want + 0.05) << what;
}

}  // namespace

TEST(FuseBombs, EachMemberBurnsExplodesAndGoesOnItsOwnTimes) {
    struct Case {
        const char* type;
        bool byBall;   // waits for the ball; otherwise burns from its creation
        double fuse;   // from lighting to the blast bodies turning solid
        bool ticks;
        bool field;    // its push field comes on
        bool chases;   // chaser and countdown switched on when lit
        bool circle;   // shows its blast circle, muted 0.9 s after the picture goes
    };
    // With a fuse of 1 s, forsmallbomb3 turns solid at 1.0, loses its picture at 1.1, is muted at
    // 1.9 and is gone at 2.1. The others keep the same times without the muting, and
    // forsmallbomb2, with no fuse, runs them from 0.
    const Case cases[] = {
        {"forsmallbomb", true, 1, true, true, true, false},
        {"forsmallbomb1", false, 1, true, false, false, false},
        {"forsmallbomb2", true, 0, false, true, false, false},
        {"forsmallbomb3", false, 1, true, true, false, true},
        {"forsmallbomb4", false, 1, true, true, false, false},
        {"expscript", true, 1, true, true, true, false},
        {"expscript1", false, 1, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ZombieWorld w;
        FuseBombParts b = fuseBomb(w, c.type);
        if (c.byBall) {
            w.seconds(0.5);
            EXPECT_FALSE(b.blast->get<sb::CircleCollider>()->enabled()) << "waits for the ball";
            EXPECT_EQ(played(w, "fuse"), 0);
            // A zombie enters first, and two frames pass, to show that it does not light the bomb.
            // The ball's entry follows, and the watch below times from there.
            ZombieWorld::enter(*b.bomb, *w.tagged("zom"));
            w.frames(2);
            EXPECT_FALSE(b.bomb->thistime) << "only the ball lights it";
            ZombieWorld::enter(*b.bomb, *w.ball);
        }
        // No frame has run since the lighting, so the sound, the chaser and the countdown must
        // come on at once.
        EXPECT_EQ(played(w, "fuse"), c.ticks ? 1 : 0);
        EXPECT_EQ(b.object.get()->get<aimovetowardplayer>()->enabled(), c.chases);
        EXPECT_EQ(b.clock->get<sb::Animator>()->enabled(), c.chases);
        // Removal is due 1.1 s after the fuse, so 1.3 s leaves room to see it.
        Blast t = watch(w, b, c.fuse + 1.3);
        expectAt(t.solid, c.fuse, "blast bodies solid");
        // Compared exactly: both times come from the same clock reading if the two are switched on
        // in one frame.
        EXPECT_EQ(t.field, c.field ? t.solid : -1) << "push field with the blast bodies";
        expectAt(t.picture, c.fuse + 0.1, "picture gone");
        // The removal is tested first because effect may no longer be used once the bomb is gone.
        // The circle check below follows the same order.
        EXPECT_TRUE(t.removed > 0 || b.effect->activeSelf()) << "the effect is gone only with the bomb";
        EXPECT_EQ(played(w, "bomb"), 1);
        expectAt(t.removed, c.fuse + 1.1, "removed");
        if (c.circle) {
            // Counted from the blast bodies turning solid, which is 0.8 s after the picture goes.
            expectAt(t.muted, c.fuse + 0.9, "muted");
            EXPECT_TRUE(t.removed > 0 || b.circle->activeSelf());
        } else {
            EXPECT_EQ(t.muted, -1);
        }
    }
}

TEST(FuseBombs, TheBallLightsAPlainBombOnceButASwitchBombAtEveryEntry) {
    {
        ZombieWorld w;
        FuseBombParts b = fuseBomb(w, "forsmallbomb");
        ZombieWorld::enter(*b.bomb, *w.ball);
        w.seconds(0.5);
        ZombieWorld::enter(*b.bomb, *w.ball);
        EXPECT_EQ(played(w, "fuse"), 1) << "a second entry during the fuse does nothing";
        // The watch starts 0.5 s after the lighting, so removal at 1 + 1.1 = 2.1 s shows up as
        // 1.6. A fuse restarted by the second entry would give 2.1.
        Blast t = watch(w, b, 1.8);
        expectAt(t.removed, 1.6, "removed on the first lighting's time");
    }
    {
        ZombieWorld w;
        FuseBombParts b = fuseBomb(w, "forsmallbomb2");
        ZombieWorld::enter(*b.bomb, *w.ball);
        w.seconds(0.05);
        ZombieWorld::enter(*b.bomb, *w.ball);
        // The first entry was 0.05 s earlier, so its removal at 1.1 s shows up as 1.05. The second
        // entry adds an explosion but does not put off the removal.
        Blast t = watch(w, b, 1.3);
        EXPECT_EQ(played(w, "bomb"), 2) << "each entry its own explosion";
        expectAt(t.removed, 1.05, "gone 1.1 s after the first entry");
    }
}

TEST(FuseBombs, ASwitchBombGoesOffOnTheStepAfterItsSwitchIsPressed) {
    ZombieWorld w;
    FuseBombParts b = fuseBomb(w, "forsmallbomb2");
    auto& bomb = static_cast<mechanisms::forsmallbomb2&>(*b.bomb);
    w.seconds(0.5);
    EXPECT_FALSE(bomb.ftime);
    // Set straight on the bomb in place of a real switch. The flag is left set, so ftime has to
    // keep later steps from setting the bomb off again.
    bomb.stime = true;
    w.step();
    EXPECT_TRUE(bomb.ftime);
    EXPECT_TRUE(b.blast->get<sb::CircleCollider>()->enabled());
    w.seconds(1.2);
    EXPECT_FALSE(b.object);
    EXPECT_EQ(played(w, "bomb"), 1) << "one explosion, though the flag stayed set";
}

TEST(FuseBombs, ABurstingBombLeavesSixFragmentsAtItsPoints) {
    ZombieWorld w;
    sb::GameObject* fragment = w.tagged("fragment", {-20, 0});
    // Switched off, the template is not found by its tag, so the searches below see the thrown
    // copies alone.
    fragment->setActive(false);
    nlohmann::json fields;
    for (int i = 1; i <= 6; ++i) {
        fields["b" + std::to_string(i)] = ZombieWorld::id(fragment);
        fields["t" + std::to_string(i)] = ZombieWorld::id(w.tagged("point", {static_cast<float>(i), 4}));
    }
    FuseBombParts b = fuseBomb(w, "expscript1", {5, 0}, fields);
    // The fuse is 1 s: at 0.9 s there must be no fragment yet, at 1.1 s all six.
    w.seconds(0.9);
    EXPECT_TRUE(w->findAllWithTag("fragment").empty());
    w.seconds(0.2);
    auto pieces = w->findAllWithTag("fragment");
    ASSERT_EQ(pieces.size(), 6u);
    // The pieces are expected in the order of the points: piece 0 at x = 1, up to piece 5 at x =
    // 6.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(pieces[i]->transform().position(), (Vec2{i + 1.f, 4}));
}

// The game's bomb prefab in a world with gravity: what its push field does to
// bodies around it when it goes off.
TEST(FuseBombs, TheExplosionThrowsNearbyBodiesAwayAndLeavesFarOnesAlone) {
    ZombieWorld w;
    // With gravity at zero here, and the scale at zero on the bodies and the bomb, the push field
    // is left as the cause of any speed.
    w->physics().setGravity({0, 0});
    auto body = [&](const char* layer, Vec2 at) {
        sb::GameObject* o = w->createObject(layer);
        o->layer = sb::layerByName(layer);
        o->transform().setPosition(at);
        auto* b = o->add<sb::Body>();
        b->gravityScale = 0;
        o->add<sb::CircleCollider>()->radius = 0.3f;
        return b;
    };
    // One body on the zombie layer and one on Default, each 1.5 from the bomb, show that the field
    // acts on both layers. The third is 10 away.
    sb::Body* left = body("zombie", {8.5f, 0});
    sb::Body* above = body("Default", {10, 1.5f});
    sb::Body* far = body("zombie", {20, 0});
    sb::GameObject* bomb = w.scenes->buildPrefab(*w, "bomb");
    bomb->transform().setPosition({10, 0});
    bomb->get<sb::Body>()->gravityScale = 0;
    // The bomb is moved and its gravity switched off before it wakes, so its fuse starts with it
    // in place.
    w->wake(*bomb);
    // The two waits bracket the explosion: nothing has moved at 1.4 s, and by 1.7 s the near
    // bodies are flying.
    w.seconds(1.4);
    EXPECT_NEAR(left->velocity().x, 0, 1e-4f) << "nothing before the fuse has burnt";
    w.seconds(0.3);
    EXPECT_LT(left->velocity().x, -1) << "thrown left";
    EXPECT_GT(above->velocity().y, 1) << "thrown up";
    EXPECT_NEAR(far->velocity().x, 0, 1e-4f) << "outside the field's radius";
}

TEST(RollingBomb, RollsAtItsSpeedAndExplodesOnTheBallOrADblock) {
    struct Case {
        const char* name;
        int myint;
        const char* meets;   // tag of what it meets; nullptr: nothing
        bool trigger;        // met in its area rather than touched
        float vx;            // its speed while rolling
        double removedAt;    // seconds after its creation
    };
    // A bomb that meets something at 0.5 s is removed 1.4 s later, at 1.9 s. One that meets
    // nothing burns out at 2.3 s and is removed at 2.8 s. A meeting that does not count must leave
    // the second timetable as it is.
    const Case cases[] = {
        {"right, meeting nothing burns out", 1, nullptr, false, 4, 2.8},
        {"left, meeting nothing", 0, nullptr, false, -4, 2.8},
        {"the ball in its area", 1, "p", true, 4, 0.5 + 1.4},
        {"the ball touching it", 0, "p", false, -4, 0.5 + 1.4},
        {"a dblock touching it", 1, "dblock", false, 4, 0.5 + 1.4},
        {"a dblock in its area is no meeting", 1, "dblock", true, 4, 2.8},
        {"a zombie touching it is no meeting", 1, "zom", false, 4, 2.8},
        {"any other direction keeps what physics gives it", 2, nullptr, false, 1.5f, 2.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZombieWorld w({-30, 0});
        sb::GameObject* o = w->createDormant("rollingbomb");
        o->tag = "bomb";
        auto* body = o->add<sb::Body>();
        body->gravityScale = 0;
        body->linearDrag = 0;
        o->add<sb::CircleCollider>()->radius = 0.4f;
        o->add<sb::Animator>();
        o->add<sb::AudioSource>();
        sb::GameObject* sparks = w->createDormant("sparks", o);
        auto* ps = sparks->add<sb::ParticleSystem>();
        // Off beforehand, so that the sparks seen below must have been switched on by the bomb as
        // it woke.
        ps->emitting = false;
        auto* bomb = o->add<mechanisms::bombscript>();
        bomb->myint = c.myint;
        bomb->myclip = "bomb";
        bomb->p.reset(sparks);
        w->wake(*o);
        // Neither of the bomb's own speeds, so the bomb has to replace it when myint is 1 or 0.
        // With myint 2 it must stay, which the zero drag allows.
        body->setVelocity({1.5f, 0});
        sb::Ref<sb::GameObject> alive(o);
        EXPECT_TRUE(ps->emitting) << "sparks while it burns";
        w.seconds(0.5);
        EXPECT_NEAR(body->velocity().x, c.vx, 1e-4f);
        if (c.meets) {
            sb::GameObject* other = std::string(c.meets) == "p" ? w.ball : w.tagged(c.meets);
            if (c.trigger) ZombieWorld::enter(*bomb, *other);
            else ZombieWorld::touch(*bomb, *other);
        }
        // Whether the meeting counts is read from the table's time: 1.9 is below 2.8, so it does.
        const bool met = c.removedAt < 2.8;
        EXPECT_EQ(o->get<sb::Animator>()->getInteger("bstate"), met ? 1 : 0);
        if (!met) {
            // Brings the clock to 0.5 + 1.85 = 2.35 s, just past the burning out at 2.3 s.
            w.seconds(1.85);
            EXPECT_EQ(o->get<sb::Animator>()->getInteger("bstate"), 1) << "burnt out at 2.3 s";
            EXPECT_FALSE(ps->emitting);
        }
        // The world is new, so its game time is also the bomb's age. For a meeting this waits 1.9
        // - 0.5 - 0.03 = 1.37 s, and the 0.06 s below then crosses the moment of removal.
        w.seconds(c.removedAt - w->gameTime() - 0.03);
        EXPECT_TRUE(alive) << "still there just before its time";
        w.seconds(0.06);
        EXPECT_FALSE(alive) << "gone at its time";
    }
}

// The touches come at 0.2 s and 0.5 s. The bomb is alive at 1.55 s and gone at 1.65 s, which fits
// 0.2 + 1.4 = 1.6. Going by the second touch it would last until 1.9. Each touch still plays the
// sound.
TEST(RollingBomb, MeetingTheBallAndADblockAtOnceGoesOnTheFirstTimer) {
    ZombieWorld w({-30, 0});
    sb::GameObject* o = w->createObject("rollingbomb");
    o->add<sb::AudioSource>();
    auto* bomb = o->add<mechanisms::bombscript>();
    bomb->myclip = "bomb";
    sb::Ref<sb::GameObject> alive(o);
    w.seconds(0.2);
    ZombieWorld::touch(*bomb, *w.ball);
    w.seconds(0.3);
    ZombieWorld::touch(*bomb, *w.tagged("dblock"));
    EXPECT_EQ(played(w, "bomb"), 2);
    w.seconds(1.05);
    EXPECT_TRUE(alive);
    w.seconds(0.1);
    EXPECT_FALSE(alive) << "1.4 s after the first meeting";
}

TEST(BombDroppers, EachDropsItsBombsTheFirstTimeTheBallPassesOnly) {
    struct Case {
        const char* type;
        int bombs;
    };
    for (const Case& c : {Case{"bombintintite", 1}, Case{"bombintintite1", 2}, Case{"bombintintite2", 1}}) {
        SCOPED_TRACE(c.type);
        ZombieWorld w;
        sb::GameObject* tmpl = w.tagged("bomb", {-40, 0});
        // Hidden from searches by tag, so the counts below take in the dropped bombs and not the
        // template they are copied from.
        tmpl->setActive(false);
        sb::Component* dropper = w->createObject("dropper")->addComponent(sb::Registry::instance().find(c.type)->create());
        sb::GameObject* p1 = w.tagged("", {2, 5});
        sb::GameObject* p2 = w.tagged("", {4, 5});
        // The dropper of two bombs has numbered fields, a bomb and a point for each; the other two
        // types have a single pair.
        if (c.bombs == 2) {
            w.set(*dropper, "bomb1", ZombieWorld::id(tmpl));
            w.set(*dropper, "bomb2", ZombieWorld::id(tmpl));
            w.set(*dropper, "t1", ZombieWorld::id(p1));
            w.set(*dropper, "t2", ZombieWorld::id(p2));
        } else {
            w.set(*dropper, "bomb", ZombieWorld::id(tmpl));
            w.set(*dropper, "t", ZombieWorld::id(p1));
        }
        ZombieWorld::enter(*dropper, *w.tagged("zom"));
        EXPECT_TRUE(w->findAllWithTag("bomb").empty()) << "only the ball";
        // Two entries in a row with no frame between them, so the dropper has to remember the
        // first at once.
        ZombieWorld::enter(*dropper, *w.ball);
        ZombieWorld::enter(*dropper, *w.ball);
        w.frames(1);
        auto bombs = w->findAllWithTag("bomb");
        ASSERT_EQ(static_cast<int>(bombs.size()), c.bombs);
        // Checked in the order of dropping: the first bomb at p1, the second at p2.
        EXPECT_EQ(bombs[0]->transform().position(), (Vec2{2, 5}));
        if (c.bombs == 2) {
            EXPECT_EQ(bombs[1]->transform().position(), (Vec2{4, 5}));
        }
    }
}

TEST(BombDroppers, TheDoorDropperShutsItsDoorsWhileItsBombFalls) {
    ZombieWorld w;
    sb::GameObject* tmpl = w.tagged("bomb", {-40, 0});
    tmpl->setActive(false);
    auto* dropper = w->createObject("dropper")->add<mechanisms::bombintintite2>();
    // The doors get 2 in isopen as the ball enters and 1 when this delay of 2 s is over; the
    // checks at 1.95 s and 2.05 s lie on either side of it.
    dropper->mydealy = 2;
    dropper->bomb.reset(tmpl);
    dropper->t.reset(w.tagged("", {2, 5}));
    mechanisms::open* doors[2];
    for (int i = 0; i < 2; ++i) {
        doors[i] = w->createObject("door")->add<mechanisms::open>();
        (i ? dropper->myopenscript2 : dropper->myopenscript1).reset(doors[i]);
    }
    ZombieWorld::enter(*dropper, *w.ball);
    for (auto* d : doors) EXPECT_EQ(d->isopen, 2);
    w.seconds(1.95);
    for (auto* d : doors) EXPECT_EQ(d->isopen, 2);
    w.seconds(0.1);
    for (auto* d : doors) EXPECT_EQ(d->isopen, 1);
}

// The store holds the count and the field follows it at each step. Two entries take the key from 4
// to 6 with no step between them. After the key is set back to 0 the next entry gives 1, so an old
// total must not be written back.
TEST(BombCounter, CountsEveryEntryOfACountedBodyInTheStore) {
    ZombieWorld w;
    auto* counter = w->createObject("counter")->add<mechanisms::bombcounter>();
    w.store.setInt("bombcounter1", 4);
    w.step();
    EXPECT_EQ(counter->bombcounter1, 4) << "follows the key";
    sb::GameObject* bomb = w.tagged("bcounter");
    ZombieWorld::enter(*counter, *bomb);
    ZombieWorld::enter(*counter, *bomb);
    ZombieWorld::enter(*counter, *w.tagged("bomb"));
    EXPECT_EQ(w.store.getInt("bombcounter1"), 6) << "the same bomb twice counts twice; others not at all";
    w.store.setInt("bombcounter1", 0);  // as the boss does at its start
    w.step();
    ZombieWorld::enter(*counter, *bomb);
    EXPECT_EQ(w.store.getInt("bombcounter1"), 1);
}

// A post breaks when desvalue is 1 and the toucher is a bomb, whether it has just arrived or is
// resting there. The other two cases each change one of these conditions.
TEST(BreakablePost, ABombBreaksItOnlyWhileItIsBreakable) {
    struct Case {
        const char* name;
        int desvalue;
        const char* toucher;
        bool stays;  // a stay event instead of an enter
        bool breaks;
    };
    const Case cases[] = {
        {"a bomb touching it", 1, "bomb", false, true},
        {"a bomb resting on it", 1, "bomb", true, true},
        {"not yet breakable", 0, "bomb", false, false},
        {"the ball touching it", 1, "p", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZombieWorld w;
        sb::GameObject* o = w->createObject("post");
        o->add<sb::Animator>();
        auto* post = o->add<mechanisms::fordongdestroy>();
        post->desvalue = c.desvalue;
        sb::Ref<sb::GameObject> alive(o);
        sb::GameObject* other = w.tagged(c.toucher);
        // Contact is repeated over three steps, as with a bomb that lies against the post, so the
        // break has to cope with being asked for again.
        for (int i = 0; i < 3; ++i) {
            if (c.stays) post->onCollisionStay(ZombieWorld::contactWith(*other));
            else ZombieWorld::touch(*post, *other);
            w.step();
        }
        EXPECT_EQ(o->get<sb::Animator>()->getInteger("cr"), c.breaks ? 1 : 0);
        // The post outlives its animation change: it is still there 0.2 s after the last contact
        // step and gone by 0.35 s. A post that does not break must be there at both times.
        w.seconds(0.2);
        EXPECT_TRUE(alive);
        w.seconds(0.15);
        EXPECT_EQ(!alive, c.breaks);
    }
}
