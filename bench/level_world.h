#pragma once
// A generated level-like world for the step benchmarks: rows of patrol cells
// on tile terrain. Each cell holds a walker driving between an "l" and an "r"
// marker, a trigger area it crosses on the way, and a kinematic mover
// shuttling overhead. One ball rests at the start. The walkers are either the
// game's patrol zombie (the shipped "zombie" prefab, markers from "markerl"
// and "markerr") or a bare walker component of the benchmark's own that does
// only what the zombie's drive does.
//
// The same bodies and shapes can be made in a bare Box2D world and stepped
// there with the same forces, so both sides do the same physics.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/physics.h"
#include "platform/world.h"

namespace sbbench {

// Pushes its body toward the marker it heads for every physics step; turns
// round when it enters an "l" or "r" marker.
class Walker : public sb::ComponentT<Walker> {
    SB_COMPONENT(Walker)
public:
    float force = 20;
    bool right = true;
    void start() override { body_ = gameObject().get<sb::Body>(); }
    void fixedUpdate() override { body_->addForce({right ? force : -force, 0}); }
    void onTriggerEnter(const sb::Contact& c) override;

private:
    sb::Body* body_ = nullptr;
};

// Moves its kinematic body back and forth between two points by movePosition.
class Shuttle : public sb::ComponentT<Shuttle> {
    SB_COMPONENT(Shuttle)
public:
    sb::Vec2 a, b;
    float speed = 2;
    bool toB = true;
    void start() override { body_ = gameObject().get<sb::Body>(); }
    void fixedUpdate() override;

private:
    sb::Body* body_ = nullptr;
};

// Counts what enters its trigger area.
class AreaCount : public sb::ComponentT<AreaCount> {
    SB_COMPONENT(AreaCount)
public:
    int entered = 0;
    void onTriggerEnter(const sb::Contact&) override { ++entered; }
};

enum class WalkerKind { Bench, Zombie };
const char* walkerName(WalkerKind k);

// Builds the level with `n` walkers, movers and trigger areas into `world`
// and attaches every shape, so the Box2D world is complete before any step.
// Zombies come from the world's scene source, which must hold the prefabs.
void buildLevel(sb::World& world, int n, WalkerKind kind = WalkerKind::Bench);

// The level's bodies and shapes in a b2World of its own, stepped by a plain
// loop doing what the components do: a force per walker, a velocity per mover,
// turning in a contact listener. Either a copy of the source's Box2D world, or
// the level made directly from its numbers as a plain Box2D program would (the
// bench walker's and the zombie's bodies are the same): the benchmark shows
// the two step alike, so the copy is a fair floor.
class BareLevel {
public:
    enum class Build { Copy, FromDefinitions };
    BareLevel(sb::World& source, Build how);
    ~BareLevel();
    void step();
    long turns() const { return turns_; }
    // The largest distance between a walker here and the same one in the source.
    float drift() const;

private:
    struct Agent;
    class Listener;
    Agent& addAgent(b2Body* body, int kind);
    void copy(sb::World& source);
    void fromDefinitions(sb::World& source);
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::vector<std::unique_ptr<Agent>> agents_;
    std::vector<Agent*> walkers_, movers_;
    std::vector<b2Body*> sourceWalkers_;
    long turns_ = 0;
};

}  // namespace sbbench
