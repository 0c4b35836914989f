/*
 * Carries an object from point to point: FollowPath takes a point from its PathPoints cursor,
 * moves toward it on each physics step and asks for the next one when near enough. The cursor
 * holds the point in use, while the index and direction live in the MovementPath. start() has to
 * come first, since it creates the cursor and puts the object on the first point.
 */
#include "mechanisms/path_movers.h"

#include <algorithm>
#include <cstdio>

#include "level/names.h"
#include "mechanisms/kinematic_move.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(MovementPath);
SB_REGISTER_COMPONENT(FollowPath);
SB_REGISTER_COMPONENT(followactive);

// --- the point sequence ---

PathPoints::PathPoints(MovementPath& path) : path_(&path) {}

sb::GameObject* PathPoints::advance() {
    MovementPath* path = path_.get();
    // The end is final: once a call finds the path missing or empty, later calls return nullptr
    // even if points are added.
    if (ended_ || !path || path->PathSequence.empty()) {
        ended_ = true;
        current_.reset();
        return nullptr;
    }
    // The first call does not step, so the sequence begins at the configured `movingTo`, which may
    // lie in the middle of the list.
    if (started_) path->step();
    started_ = true;
    current_.reset(path->pointAtIndex());
    return current();
}

void MovementPath::describe(sb::Describe<MovementPath>& d) {
    d.field("PathType", &MovementPath::PathType).field("movementDirection", &MovementPath::movementDirection)
        .field("movingTo", &MovementPath::movingTo).field("PathSequence", &MovementPath::PathSequence);
}

void MovementPath::step() {
    const int count = static_cast<int>(PathSequence.size());
    if (count == 1) return;
    // The direction turns before the step: with 3 points and a start at 0 the indexes run 0, 1, 2,
    // 1, 0, 1.
    if (PathType == PathTypes::linear) {
        if (movingTo <= 0) movementDirection = 1;
        else if (movingTo >= count - 1) movementDirection = -1;
    }
    movingTo += movementDirection;
    if (PathType == PathTypes::loop) {
        if (movingTo >= count) movingTo = 0;
        else if (movingTo < 0) movingTo = count - 1;
    }
}

// A start index set outside the list, or a step of more than one, would
// read past its end: the index stays on the first or last point.
sb::GameObject* MovementPath::pointAtIndex() {
    // The list must not be empty here, as the upper bound would be -1, below the lower one;
    // advance() checks that first.
    movingTo = std::clamp(movingTo, 0, static_cast<int>(PathSequence.size()) - 1);
    return PathSequence[static_cast<std::size_t>(movingTo)].get();
}

// --- the follower ---

namespace {
void reportError(const sb::GameObject& o, const char* message) {
    std::fprintf(stderr, "stompball: %s: %s\n", o.name.c_str(), message);
}
}  // namespace

void FollowPath::describe(sb::Describe<FollowPath>& d) {
    d.field("Type", &FollowPath::Type).field("MyPath", &FollowPath::MyPath).field("Speed", &FollowPath::Speed)
        .field("MaxDistanceToGoal", &FollowPath::MaxDistanceToGoal);
}

void FollowPath::start() {
    MovementPath* path = MyPath.get();
    if (!path) {
        reportError(gameObject(), "Movement Path cannot be null, I must have a path to follow.");
        return;
    }
    pointInPath = path->GetNextPathPoint();
    if (sb::GameObject* first = pointInPath.advance()) transform().setPosition(first->transform().position());
    else reportError(gameObject(), "A path must have points in it to follow");
}

void FollowPath::fixedUpdate() {
    const sb::GameObject* point = pointInPath.current();
    if (!point) return;
    const sb::Vec2 here = transform().position(), goal = point->transform().position();
    const float dt = static_cast<float>(world().physicsStepTime());
    sb::Vec2 to;
    // The share is capped at 1 so a high Speed cannot overshoot: with a 0.02 s step, Speed 5
    // covers 0.1 of the remaining way and Speed 100 all of it.
    if (Type == MovementType::MoveTowards) to = sb::moveTowards(here, goal, dt * Speed);
    else to = here + (goal - here) * std::clamp(dt * Speed, 0.f, 1.f);
    mechanisms::moveTo(*this, to);
    const sb::Vec2 left = goal - to;
    // Squared lengths are compared, so the default 0.1 means below 0.01. The test is strict: with
    // a MaxDistanceToGoal of 0 the follower never asks for the next point.
    if (left.x * left.x + left.y * left.y < MaxDistanceToGoal * MaxDistanceToGoal) pointInPath.advance();
}

// --- the waiting trigger ---

void followactive::describe(sb::Describe<followactive>& d) {
    d.field("fristtime", &followactive::fristtime).field("mypath", &followactive::mypath);
}

void followactive::onTriggerEnter(const sb::Contact& c) {
    if (fristtime || c.other->tag != tags::p) return;
    fristtime = true;
    if (auto* follower = mypath.get()) follower->setEnabled(true);
}

}  // namespace mechanisms
