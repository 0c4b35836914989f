// What a boss fight shows: the boss flinching at each hit, the bar of marks for
// the hits still needed, the way on sinking open.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/presentation.h"
#include "platform/ui.h"
#include "presentation/boss_looks.h"
#include "support/test_world.h"

namespace {

long count(const std::vector<std::string>& v, const std::string& s) { return std::count(v.begin(), v.end(), s); }

// The object's name doubles as its sprite name, which lets a test recognise a copy of the picture
// later.
sb::GameObject* picture(sb::World& w, const std::string& name, sb::Vec2 size) {
    sb::GameObject* o = w.createObject(name);
    auto* s = o->add<sb::SpriteRenderer>();
    s->sprite = name;
    s->size = size;
    return o;
}

}  // namespace

TEST(BossLooks, EachRiseOfTheCounterSquashesAndBlinksTheBossWithASoundThenItIsAsBefore) {
    sbtest::TestWorld w;
    w.store.setInt("counterboss1", 4);  // a count left from another scene
    sb::GameObject* boss = picture(*w, "bossball", {3, 3});
    boss->add<sb::AudioSource>();
    auto* r = boss->add<HitReaction>();
    r->counter = "counterboss1";
    r->sound = "boss_hurt";
    // These frames let the reaction take the 4 as its starting point, so that only a later rise
    // counts as a hit.
    w.frames(5);
    EXPECT_EQ(count(w->audio().played(), "boss_hurt"), 0) << "a count there before the boss is no hit";

    w.store.setInt("counterboss1", 5);
    auto* sprite = boss->get<sb::SpriteRenderer>();
    // The squash and the blink need not fall in the same frame, so each is remembered over 30
    // frames. The limits are a tenth away from the size of 3: wider than 3.3 and lower than 2.7 at
    // once.
    bool squashed = false, blinked = false;
    for (int i = 0; i < 30; ++i) {
        w.frames(1);
        squashed = squashed || (sprite->size.x > 3.3f && sprite->size.y < 2.7f);
        blinked = blinked || !sprite->shown();
    }
    EXPECT_TRUE(squashed);
    EXPECT_TRUE(blinked);
    EXPECT_EQ(count(w->audio().played(), "boss_hurt"), 1);
    w.store.setInt("counterboss1", 6);  // a second hit while the first still plays out
    w.frames(3);
    // Waits the full reaction time from the second hit. The size must then be exactly {3, 3}: a
    // reaction that took the squashed size as its normal one would leave the boss misshapen.
    w.seconds(HitReaction::kTime + 0.2);
    EXPECT_EQ(count(w->audio().played(), "boss_hurt"), 2);
    EXPECT_EQ(sprite->size, (sb::Vec2{3, 3}));
    EXPECT_TRUE(sprite->shown());
}

TEST(BossLooks, TheBarTakesTheMarksOntoTheScreenAndEachOneGoneLeavesAPopThenTheBarGoes) {
    sbtest::TestWorld w(SB_ASSET_DIR);
    std::vector<sb::GameObject*> marks;
    for (const char* c : {"red", "blue", "yellow"}) marks.push_back(w->instantiateResource(std::string("bosstoken_") + c));
    sb::GameObject* bar = w->instantiateResource("bossbar");
    auto* row = bar->get<IndicatorBar>();
    // The order of the members is their order on the screen, from left to right.
    for (sb::GameObject* m : marks) row->members.emplace_back(m);
    w.frames(1);

    const float centre = w->viewWidth() / 2;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* img = marks[i]->get<sb::Image>();
        ASSERT_NE(img, nullptr) << "a world picture becomes a picture on the screen";
        EXPECT_FALSE(marks[i]->get<sb::SpriteRenderer>()->shown());
        // With three marks the middle one, i = 1, sits on the centre and the others one spacing to
        // each side.
        EXPECT_EQ(img->screenCentre(), (sb::Vec2{centre + row->spacing * (static_cast<float>(i) - 1), row->top}));
    }
    w->setViewWidth(w->viewWidth() + 200);
    w.frames(1);
    // The view grew by 200, so its centre moved by 100, and the first mark stays one spacing to
    // the left of it.
    EXPECT_EQ(marks[0]->get<sb::Image>()->screenCentre().x, centre + 100 - row->spacing) << "a wider screen: still centred";
    // Counts the active "blast" pictures on the screen now, so pops that have ended no longer
    // count.
    auto pops = [&] {
        int n = 0;
        for (auto& o : w->objects())
            if (auto* img = o->get<sb::Image>(); img && img->sprite == "blast" && o->activeInHierarchy()) ++n;
        return n;
    };
    marks[1]->hide();
    w.frames(1);
    EXPECT_EQ(pops(), 1);
    marks[0]->destroy();
    marks[2]->destroy();
    w.frames(1);
    // The pop from one frame ago is still playing, so the two new ones bring the count to 3.
    EXPECT_EQ(pops(), 3) << "hidden or removed, each mark pops";
    EXPECT_TRUE(bar->activeSelf());
    // The bar outlives its last mark so the pops can finish; only after this wait is it hidden.
    w.seconds(1.1);
    EXPECT_FALSE(bar->activeSelf()) << "the empty bar goes";
}

TEST(BossLooks, TheWayOnSinksIntoTheGroundWhenItGoesAndOnlyThen) {
    sbtest::TestWorld w;
    sb::GameObject* gate = picture(*w, "gate_boss", {1, 6});
    gate->transform().setPosition({40, 3});
    sb::GameObject* opener = w->createObject("opener");
    auto* o = opener->add<OpeningGate>();
    o->gate.reset(gate);
    o->time = 1;
    o->sound = "gate_open";
    // Looks the object up afresh at each call, so the test holds no pointer to one that is gone.
    auto sinking = [&]() -> sb::GameObject* { return w->findByName("gate sinking"); };
    w.frames(10);
    EXPECT_EQ(sinking(), nullptr);

    gate->destroy();
    w.frames(2);
    sb::GameObject* ghost = sinking();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->get<sb::SpriteRenderer>()->sprite, "gate_boss");
    EXPECT_LT(ghost->get<sb::SpriteRenderer>()->order, 0) << "drawn behind the ground";
    EXPECT_EQ(count(w->audio().played(), "gate_open"), 1);
    // The sinking takes 1 s. After 0.6 s the picture must be more than 1 below its start at y 3,
    // and after 1.2 s it must be gone.
    w.seconds(0.6);
    ASSERT_EQ(sinking(), ghost);
    EXPECT_LT(ghost->transform().position().y, 3 - 1.f);
    w.seconds(0.6);
    EXPECT_EQ(sinking(), nullptr) << "gone once sunk";

    // Inactive before the opener first looks at it, so there is no change from shown to gone for
    // it to react to.
    sb::GameObject* never = w->createObject("never shown");
    never->setActive(false);
    o = w->createObject("opener2")->add<OpeningGate>();
    o->gate.reset(never);
    w.frames(5);
    EXPECT_EQ(sinking(), nullptr) << "a gate hidden from the start opens nothing";
}
