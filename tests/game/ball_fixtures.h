#pragma once
// Small worlds for the ball tests: flat or sloped terrain, the ball prefabs,
// and a bare ball built in code for exact force checks.
#include <cmath>
#include <string>

#include "platform/physics.h"
#include "platform/presentation.h"
#include "player/catcontrol.h"
#include "support/test_world.h"

namespace balltest {

// A world that can build the game's prefabs.
struct BallWorld : sbtest::TestWorld {
    BallWorld() : TestWorld(SB_ASSET_DIR) {}

    // A copy of a prefab at `at`, awake.
    sb::GameObject* spawn(const std::string& prefab, sb::Vec2 at) {
        sb::GameObject* o = scenes->buildPrefab(*world, prefab);
        o->transform().setPosition(at);
        world->wake(*o);
        return o;
    }
    // Static terrain on the "ground" layer, friction as map tiles have it.
    // Flat with its top at y = 0, rising at `slopeDeg` right of x = 0.
    sb::GameObject* terrain(float slopeDeg = 0) {
        sb::GameObject* g = world->createObject("terrain");
        g->layer = sb::layerByName("ground");
        auto* e = g->add<sb::EdgeCollider>();
        float rise = 40 * std::tan(slopeDeg * sb::kDegToRad);
        e->points = {{-60, 0}, {0, 0}, {40, rise}};
        return g;
    }
    void hold(float axis) { world->input().setAxis("Horizontal", axis); }
    void pressJump() { world->input().press("Jump"); }
};

// A ball without gravity, drag or friction: a force shows as exactly
// F * step / mass of velocity after the next physics step.
inline sb::GameObject* bareBall(sbtest::TestWorld& w, sb::Vec2 at, float mass = 1) {
    sb::GameObject* b = w->createDormant("ball");
    b->tag = "p";
    b->layer = sb::layerByName("player");
    b->transform().setPosition(at);
    auto* body = b->add<sb::Body>();
    body->mass = mass;
    body->gravityScale = 0;
    body->angularDrag = 0;
    auto* col = b->add<sb::CircleCollider>();
    col->radius = 0.5f;
    col->friction = 0;
    sb::GameObject* feet = w->createDormant("feet", b);
    auto* cc = b->add<CatControl>();
    cc->groundcheckpoint.reset(feet);
    cc->groundcheckradius = 0.55f;
    cc->groundLayer.bits = 1u << sb::layerByName("ground");
    w->wake(*b);
    return b;
}

// A static box on a layer, centred at `at`.
inline sb::GameObject* block(sbtest::TestWorld& w, sb::Vec2 at, sb::Vec2 size, const std::string& layer = "ground") {
    sb::GameObject* o = w->createObject(layer + "-block");
    o->layer = sb::layerByName(layer);
    o->transform().setPosition(at);
    o->add<sb::BoxCollider>()->size = size;
    return o;
}

}  // namespace balltest
