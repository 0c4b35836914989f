// Level end, deadly hazards and the areas that create objects.
#include <gtest/gtest.h>

#include "game/level_fixture.h"
#include "level/hazards.h"
#include "level/keys.h"
#include "level/mylevelcontrol.h"
#include "level/spawners.h"

using leveltest::Level;

namespace {

// The tag doubles as the name, and an empty tag gives an untagged object called thing. It has no
// collider, so it takes part only through enter() and hit().
sb::GameObject* other(Level& l, const std::string& tag) {
    sb::GameObject* o = l.world.createObject(tag.empty() ? "thing" : tag);
    o->tag = tag;
    return o;
}

// Puts the hazard at {20, 5}, well clear of the ball's start at {2, 0.5}, and gives it no
// collider, so the test delivers each contact itself. The object is live as soon as it is created;
// hazards that need colliders are built dormant in their own tests.
template <class T>
T* place(Level& l, const std::string& name = "hazard") {
    sb::GameObject* o = l.world.createObject(name);
    o->transform().setPosition({20, 5});
    return o->add<T>();
}

// Five lives go in before load(), so a single death leaves 4 and reloads the level instead of
// opening menusence. settle() then waits until the manager has found the ball.
Level* started(Level& l) {
    l.store.setInt("totallives", 5);
    l.load();
    l.settle();
    return &l;
}

}  // namespace

TEST(LevelHazards, KillOnceOrEveryTimeAndByTheirKindOfContact) {
    struct Case {
        const char* name;
        // A factory rather than a finished object, because each pass has a Level of its own and
        // the hazard must be created inside it.
        std::function<sb::Component*(Level&)> make;
        bool byArea, byBody;  // kills on a trigger entry / on a collision
        bool everyTime;
    };
    std::vector<Case> cases = {
        {"tirgger", [](Level& l) { return place<tirgger>(l); }, true, true, false},
        {"tirgger1", [](Level& l) { return place<tirgger1>(l); }, true, true, false},
        {"tirgger2", [](Level& l) { return place<tirgger2>(l); }, true, true, false},
        {"tirgger3", [](Level& l) { return place<tirgger3>(l); }, false, false, false},
        {"tirgger4", [](Level& l) { return place<tirgger4>(l); }, true, true, false},
        {"tnew", [](Level& l) { return place<tnew>(l); }, true, false, false},
        {"DPE", [](Level& l) { return place<DPE>(l); }, true, false, true},
    };
    for (auto& c : cases) {
        // Area and body are tried in separate levels; in a shared one, a kill by the first contact
        // would use up a one-time hazard before the second was tried.
        for (bool area : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (area ? " area" : " body"));
            Level l;
            started(l);
            sb::Component* h = c.make(l);
            auto meet = [&] { area ? Level::enter(*h, *l.ball()) : Level::hit(*h, *l.ball()); };
            meet();
            const bool kills = area ? c.byArea : c.byBody;
            // The manager's field turns true when a death begins, so it tells whether this contact
            // led to Die().
            EXPECT_EQ(l.gm->myfristtime, kills);
            // Without the manager's own guard a second meeting shows whether
            // the hazard calls again.
            l.gm->myfristtime = false;
            meet();
            // After the reset, DPE met by area is expected to kill again, tirgger is not because
            // it has used its one kill, and DPE met by body is not because that contact did not
            // kill in the first place.
            EXPECT_EQ(l.gm->myfristtime, kills && c.everyTime);
        }
    }
}

TEST(LevelHazards, ASolidHazardTheBallRestsOnKillsOnce) {
    Level l;
    started(l);
    // Dormant until the collider and the hazard are both in place, so the object enters the world
    // complete.
    sb::GameObject* spikes = l.world.createDormant("spikes");
    spikes->transform().setPosition({6, 0.25f});
    spikes->add<sb::BoxCollider>()->size = {1, 0.5f};
    spikes->add<tirgger>();
    l.world.wake(*spikes);
    // The spikes' top is at 0.25 + 0.25 = 0.5 and the ball's lowest point at 1.1 - 0.5 = 0.6, so
    // it drops 0.1 and then stays in contact, which is the case under test.
    l.ball()->transform().setPosition({6, 1.1f});
    l.frames(20);
    EXPECT_TRUE(spikes->get<tirgger>()->firsttime);
    // Die() lowers life1 from 3 to 2 at once, while totallives falls only 0.8 s later. The extra
    // second covers that delay and still ends before the reload, 1.8 s after the death, refills
    // the hearts.
    EXPECT_EQ(l.key("life1"), 2);
    l.seconds(1.0);
    EXPECT_EQ(l.key("totallives"), 4);
}

TEST(LevelHazards, DeadlyAreaDuringTheDeathChangesNothing) {
    Level l;
    started(l);
    auto* pit = place<DPE>(l);
    // The entries fall at frames 0, 10 and 70: at the death, before the life is spent at frame 48,
    // and between that and the reload at frame 108. DPE calls on every entry, so the manager's own
    // guard has to keep it to one death.
    Level::enter(*pit, *l.ball());
    l.frames(10);
    Level::enter(*pit, *l.ball());
    l.seconds(1.0);
    Level::enter(*pit, *l.ball());
    EXPECT_EQ(l.key("life1"), 2);
    EXPECT_EQ(l.key("totallives"), 4);
    l.seconds(1.0);
    // Frame 130 is past the reload; two builds mean one reload, not one for each entry.
    EXPECT_EQ(l.builds, 2);
}

TEST(LevelHazards, RemovedByTheirBreakers) {
    struct Case {
        const char* name;
        std::function<sb::Component*(Level&)> make;
        const char* breaker;
        // Lets the hazard meet the ball before its breaker. Having killed keeps tirgger1 in place,
        // while tirgger2 is removed all the same.
        bool killedFirst;
        bool removed;
    };
    std::vector<Case> cases = {
        {"tirgger1 by fcircle", [](Level& l) { return place<tirgger1>(l); }, "fcircle", false, true},
        {"tirgger1 that has killed", [](Level& l) { return place<tirgger1>(l); }, "fcircle", true, false},
        {"tirgger1 by a blast", [](Level& l) { return place<tirgger1>(l); }, "bcircule", false, false},
        {"tirgger2 by a blast", [](Level& l) { return place<tirgger2>(l); }, "bcircule", false, true},
        {"tirgger2 that has killed", [](Level& l) { return place<tirgger2>(l); }, "bcircule", true, true},
        {"tirgger2 by fcircle", [](Level& l) { return place<tirgger2>(l); }, "fcircle", false, false},
        {"tirgger by a blast", [](Level& l) { return place<tirgger>(l); }, "bcircule", false, false},
    };
    for (auto& c : cases) {
        Level l;
        started(l);
        sb::Component* h = c.make(l);
        if (c.killedFirst) Level::enter(*h, *l.ball());
        Level::hit(*h, *other(l, c.breaker));
        // Removal takes effect with the frame, so one has to run before the lookup by name.
        l.frames(1);
        EXPECT_EQ(l.world.findByName("hazard") == nullptr, c.removed) << c.name;
    }
    // Removed by fcircle, tirgger1 no longer kills even while it is still there.
    Level l;
    started(l);
    auto* h = place<tirgger1>(l);
    Level::enter(*h, *other(l, "fcircle"));
    Level::enter(*h, *l.ball());
    EXPECT_FALSE(l.gm->myfristtime);
}

TEST(LevelHazards, BlastBreaksTheHarmlessBlockShowingWhatLiesBehind) {
    Level l;
    started(l);
    auto* block = place<tirgger3>(l);
    sb::GameObject* behind = l.world.createObject("behind");
    behind->hide();
    block->F2.reset(behind);
    Level::hit(*block, *l.ball());
    EXPECT_FALSE(l.gm->myfristtime) << "the block is harmless";
    Level::hit(*block, *other(l, "bcircule"));
    // What lies behind appears at once, but the block itself stays for half a second: still there
    // after 29 frames, gone after the 30th.
    EXPECT_TRUE(behind->activeSelf());
    l.frames(29);
    EXPECT_NE(l.world.findByName("hazard"), nullptr);
    l.frames(1);
    EXPECT_EQ(l.world.findByName("hazard"), nullptr);
}

TEST(LevelHazards, ColourTargetCountsOneHitAndGoesWithItsHeart) {
    Level l;
    started(l);
    l.store.setInt("colorboss", 2);
    auto* target = place<tirgger4>(l);
    target->Tag = "redt";
    sb::GameObject* heart = l.world.createObject("bossheart");
    sb::GameObject* next = l.world.createObject("next");
    next->hide();
    target->heart.reset(heart);
    target->nextObject.reset(next);
    // The target refers to itself here, and the test expects it to go together with the heart.
    target->thisobject.reset(&target->gameObject());
    // A body with another colour's tag is ignored, so the count stays at 2.
    Level::hit(*target, *other(l, "bluet"));
    EXPECT_EQ(l.key("colorboss"), 2);
    sb::GameObject* red = other(l, "redt");
    Level::hit(*target, *red);
    Level::enter(*target, *red);  // the same body again before the removal
    // One hit adds exactly 1, although the red body arrived both as a collision and as a trigger
    // entry within the same frame.
    EXPECT_EQ(l.key("colorboss"), 3);
    EXPECT_TRUE(next->activeSelf());
    l.frames(1);
    EXPECT_EQ(l.world.findByName("bossheart"), nullptr);
    EXPECT_EQ(l.world.findByName("hazard"), nullptr);
}

TEST(LevelHazards, TimedHazardGoesFourSecondsAfterItsCreation) {
    Level l;
    started(l);
    place<tnew>(l);
    l.frames(1);
    // 1 + 234 frames bring the first check to frame 235 and 9 more the second to 244, on either
    // side of the 240 that make four seconds.
    l.seconds(3.9);
    EXPECT_NE(l.world.findByName("hazard"), nullptr);
    l.seconds(0.15);
    EXPECT_EQ(l.world.findByName("hazard"), nullptr);
    EXPECT_FALSE(l.gm->myfristtime);
}

TEST(LevelEnd, ReachedTwiceCompletesOnce) {
    Level l;
    started(l);
    l.store.setInt("star", 15);
    sb::GameObject* end = l.world.createDormant("end");
    end->transform().setPosition({8, 1});
    auto* area = end->add<sb::BoxCollider>();
    area->isTrigger = true;
    area->size = {1, 2};
    auto* e = end->add<mylevelcontrol>();
    l.world.wake(*end);
    l.ball()->transform().setPosition({8, 0.5f});
    l.frames(3);
    EXPECT_TRUE(e->thistime);
    EXPECT_EQ(l.key("level7"), 3);
    // Moving the ball out and back in produces a second real trigger entry. The stars are stored
    // again in between, because the first completion set them to 0 and a second clearing would
    // otherwise go unseen.
    l.ball()->transform().setPosition({2, 0.5f});
    l.frames(3);
    l.store.setInt("star", 15);
    l.ball()->transform().setPosition({8, 0.5f});
    l.frames(3);
    EXPECT_EQ(l.key("star"), 15) << "a second completion would have cleared it";
    // These 150 frames come on top of the ones already run, so the 2.5 s from the level end to
    // clevel8 have passed.
    l.seconds(2.5);
    EXPECT_EQ(l.interstitials(), std::vector<std::string>{"interstitial1"});
    EXPECT_EQ(l.world.sceneLoads(), (std::vector<std::string>{"clevel7", "clevel8"}));
}

TEST(LevelSpawners, CreateTheirCopyTheFirstTimeTheBallEnters) {
    Level l;
    l.scenes.resources = {"l6", "l62", "level1"};
    started(l);
    sb::GameObject* crate = other(l, "box");

    sb::GameObject* original = l.world.createObject("template");
    original->transform().setPosition({1, 1});
    auto* a = place<l61>(l, "area61");
    a->l1.reset(original);
    a->a = 30;
    a->b = 4;
    a->c = 2;
    auto* b = place<l62>(l, "area62");
    auto* c = place<NewBehaviourScript>(l, "area6");
    // The ball enters twice, so an area that made a copy on each entry would push the count below
    // past 4.
    for (sb::Component* s : std::initializer_list<sb::Component*>{a, b, c}) {
        Level::enter(*s, *crate);
        Level::enter(*s, *l.ball());
        Level::enter(*s, *l.ball());
    }
    EXPECT_FALSE(a->fristtime);
    // The reference now leads to the copy instead of the template, so the original has to be
    // compared through the local pointer.
    ASSERT_NE(a->l1.get(), original);
    // The copy takes the position and depth set above, not the original's place at {1, 1}.
    EXPECT_EQ(a->l1.get()->transform().position(), (sb::Vec2{30, 4}));
    EXPECT_EQ(a->l1.get()->transform().rotation(), 0);
    EXPECT_EQ(a->l1.get()->transform().depth, 2);
    EXPECT_EQ(b->zvoice.get()->name, "l62");
    EXPECT_EQ(c->zvoice.get()->name, "l6");
    int copies = 0;
    // The template's copy keeps its name, so that name counts twice; with one l62 and one l6 this
    // makes 4. The crate is named box and stays out.
    for (auto& o : l.world.objects()) copies += o->name == "template" || o->name == "l62" || o->name == "l6";
    EXPECT_EQ(copies, 4) << "the original and one copy each";

    // This one needs no ball: it creates its object as it starts, so one frame is enough.
    auto* p = place<prefins>(l, "prefins");
    l.frames(1);
    ASSERT_NE(p->level1.get(), nullptr);
    EXPECT_EQ(p->level1.get()->name, "level1");
}
