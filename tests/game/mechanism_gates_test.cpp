// Colour gates opened only by keys of their colour, and the boss light
// switches with their delay and the lights that show the boss's flags.
#include <gtest/gtest.h>

#include <string>

#include "game/ball_fixtures.h"
#include "game/zombie_world.h"
#include "mechanisms/colour_gates.h"
#include "mechanisms/light_switches.h"

using zombietest::ZombieWorld;

namespace {

// A boss with the two lights, as the boss fights keep them.
class LitBoss : public sb::ComponentT<LitBoss, mechanisms::LightBoss> {
    // Registers the test's own boss as a component type, so it can be added to an object like the
    // game's bosses.
    SB_COMPONENT(LitBoss)
public:
    static void describe(sb::Describe<LitBoss>& d) { describeLights(d); }
    // Passes the flags on in every physics step, so a test only has to set them and step the
    // world.
    void fixedUpdate() override { showLights(); }
    // Needed only to complete the base class; the light tests never hit this boss, so an empty
    // contact and no collider are enough.
    const ZombieContact& contact() const override { return kContact; }
    sb::Collider* ownCollider() const override { return nullptr; }
    // Static, so that the reference returned above stays valid after the call.
    static constexpr ZombieContact kContact{};
};

// Adds 1 for each played clip of this name, which shows a repeated sound as well as a missing one.
int played(ZombieWorld& w, const std::string& clip) {
    int n = 0;
    for (const auto& c : w->audio().played()) n += c == clip;
    return n;
}

}  // namespace

TEST(ColourGates, OnlyAKeyOfTheGatesColourRemovesItsBlockOnce) {
    struct Case {
        const char* type;
        const char* tags;  // entrants, in turn
        // Counted from 0 over the words in the tags: in "blue orange p red red" the first red is
        // entrant 3.
        int opensAt;       // index of the entrant that opens it, -1 none
    };
    const Case cases[] = {
        {"reddestroy", "red", 0},
        {"reddestroy", "blue orange p red red", 3},
        {"bluedestroy", "red orange blue", 2},
        {"orangedestoy", "blue orange", 1},
        {"orangedestoy", "red p", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + ": " + c.tags);
        ZombieWorld w;
        sb::GameObject* block = w->createObject("bars");
        // This reference turns null when the block is destroyed, while the plain pointer would be
        // left dangling; the checks below therefore read only the reference.
        sb::Ref<sb::GameObject> blockRef(block);
        sb::GameObject* o = w->createDormant("gate");
        o->add<sb::AudioSource>();
        auto* gate = static_cast<mechanisms::ColourGate*>(o->addComponent(sb::Registry::instance().find(c.type)->create()));
        gate->block.reset(block);
        gate->opensound = "unlock";
        w->wake(*o);
        std::string tags = c.tags;
        int i = 0;
        // Splits the tags at spaces. For "blue orange", 11 characters long, the start goes 0, 5,
        // 12, and 12 ends the loop; the last word has no space after it, so its end is set to the
        // length.
        for (std::size_t at = 0; at <= tags.size(); ++i) {
            std::size_t end = tags.find(' ', at);
            if (end == std::string::npos) end = tags.size();
            const std::string tag = tags.substr(at, end - at);
            at = end + 1;
            gate->onTriggerEnter(ZombieWorld::contactWith(tag == "p" ? *w.ball : *w.tagged(tag)));
            // Gives the removal a frame to take effect before the block is looked up.
            w.frames(1);
            // Compares on every entrant, so the block must still be there before the right key and
            // stay gone after it.
            EXPECT_EQ(blockRef.get() == nullptr, c.opensAt >= 0 && i >= c.opensAt) << "after " << tag;
        }
        // The second red key in the longer row finds the gate already open and must not play the
        // sound again.
        EXPECT_EQ(played(w, "unlock"), c.opensAt >= 0 ? 1 : 0);
        EXPECT_NE(o->get<mechanisms::ColourGate>(), nullptr) << "the gate itself stays";
    }
}

// The prefabs: a red key pushed against the blue gate stays; against the red
// one, it opens it and rolls on through.
TEST(ColourGates, APushedKeyOpensItsOwnGatePrefab) {
    for (const char* gate : {"gatered", "gateblue"}) {
        SCOPED_TRACE(gate);
        balltest::BallWorld w;
        w.terrain();
        sb::GameObject* g = w.spawn(gate, {3, 2});
        // The bars are the gate's first child; the reference shows whether they were removed.
        sb::Ref<sb::GameObject> bars(g->children().front());
        sb::GameObject* key = w.spawn("keyred", {0, 0.45f});
        for (int i = 0; i < 120; ++i) {
            // A force lasts only for the coming step, so it is added anew each frame to keep the
            // key pushed against the gate.
            key->get<sb::Body>()->addForce({15, 0});
            w.frames(1);
        }
        if (std::string(gate) == "gatered") {
            EXPECT_EQ(bars.get(), nullptr);
            EXPECT_GT(key->transform().position().x, 3) << "through";
        } else {
            EXPECT_NE(bars.get(), nullptr);
            EXPECT_LT(key->transform().position().x, 3) << "held by the bars";
        }
    }
}

TEST(LightSwitches, EachEntryOfTheBallTurnsItsLightOffNineTenthsOfASecondLater) {
    for (const char* type : {"redoff", "greenoff"}) {
        SCOPED_TRACE(type);
        const bool red = std::string(type) == "redoff";
        ZombieWorld w;
        sb::GameObject* b = w->createObject("boss");
        auto* boss = b->add<LitBoss>();
        sb::GameObject* o = w->createObject("switch");
        auto* sw = static_cast<mechanisms::LightSwitch*>(o->addComponent(sb::Registry::instance().find(type)->create()));
        sw->boss1script.reset(boss);
        // Bound to the boss's own field, so later reads see what the switch writes, and setting it
        // to 0 plays the boss's part.
        int& flag = red ? boss->redoff : boss->greenoff;
        const int& other = red ? boss->greenoff : boss->redoff;
        const double start = w->gameTime();
        // Waits until a time counted from the start and not from the last call, so the waits do
        // not add up their rounding.
        auto at = [&](double s) {
            while (w->gameTime() - start < s) w.frames(1);
        };
        // The zombie enters before the ball does; had it started a delay, the other light or the
        // late check at 3 s could show it.
        sw->onTriggerEnter(ZombieWorld::contactWith(*w.tagged("zom")));
        sw->onTriggerEnter(ZombieWorld::contactWith(*w.ball));
        at(0.5);
        // Enters while the first delay still runs. The two must not merge or restart each other:
        // they end at 0.9 s and 1.4 s, and each is checked 0.05 s before and after.
        sw->onTriggerEnter(ZombieWorld::contactWith(*w.ball));
        at(0.85);
        EXPECT_EQ(flag, 0);
        at(0.95);
        EXPECT_EQ(flag, 1) << "0.9 s after the first entry";
        flag = 0;  // the boss turns it on again
        at(1.35);
        EXPECT_EQ(flag, 0);
        at(1.45);
        EXPECT_EQ(flag, 1) << "0.9 s after the second";
        flag = 0;
        at(3);
        EXPECT_EQ(flag, 0) << "the zombie started nothing";
        EXPECT_EQ(other, 0);
    }
}

TEST(BossLights, TheLightsShowTheBossFlagsEveryStep) {
    ZombieWorld w;
    sb::GameObject* r = w->createObject("red");
    r->add<sb::Animator>();
    auto* redLight = r->add<mechanisms::reds>();
    sb::GameObject* g = w->createObject("green");
    g->add<sb::Animator>();
    auto* greenLight = g->add<mechanisms::greens>();
    sb::GameObject* b = w->createObject("boss");
    auto* boss = b->add<LitBoss>();
    boss->rscript.reset(redLight);
    boss->gscript.reset(greenLight);
    // Boss flags in turn, and the animators' values after a step.
    struct Case { int red, green, redShown, greenShown; };
    // Flags other than 0 and 1 leave the light as it was, so the order of the rows matters: 7
    // follows a red 0 and still shows 0, while -1 and 3 follow 1 and 1 and still show 1.
    const Case cases[] = {{1, 0, 1, 0}, {0, 1, 0, 1}, {7, 0, 0, 0}, {1, 1, 1, 1}, {-1, 3, 1, 1}};
    for (const Case& c : cases) {
        boss->redoff = c.red;
        boss->greenoff = c.green;
        // Two steps, so the result does not depend on whether the boss or its lights are updated
        // first within a step.
        w.step();
        w.step();
        EXPECT_EQ(r->get<sb::Animator>()->getInteger("redoff"), c.redShown) << c.red;
        EXPECT_EQ(g->get<sb::Animator>()->getInteger("greenoff"), c.greenShown) << c.green;
    }
}
