#pragma once
// Path movers: a path of points placed in the level (`MovementPath`), a
// follower that carries its object along it (`FollowPath`), and the area
// that keeps a follower waiting until the ball arrives (`followactive`).
#include <array>
#include <string>
#include <vector>

#include "platform/fields.h"

namespace mechanisms {

// How a path hands out its points after the last one.
enum class PathTypes { linear = 0, loop = 1 };  // back and forth; round again from the first
// How a follower closes in on its point.
enum class MovementType { MoveTowards = 0, LerpTowards = 1 };  // constant speed; a share of what is left

inline constexpr std::array<const char*, 2> valueNames(PathTypes) { return {"linear", "loop"}; }
inline constexpr std::array<const char*, 2> valueNames(MovementType) { return {"MoveTowards", "LerpTowards"}; }

class MovementPath;

// The points of one path, handed out one after the other without end. The
// path keeps the position in its list (`movingTo`, `movementDirection`), so
// followers sharing a path share it too.
class PathPoints {
public:
    PathPoints() = default;
    explicit PathPoints(MovementPath& path);
    // Moves on and returns the point reached; nullptr once the sequence has
    // ended (a path without points has none to give).
    sb::GameObject* advance();
    // The point handed out last (nullptr before the first or after the end).
    sb::GameObject* current() const { return current_.get(); }
    bool ended() const { return ended_; }

private:
    sb::Ref<MovementPath> path_;
    sb::Ref<sb::GameObject> current_;
    bool started_ = false, ended_ = false;
};

class MovementPath : public sb::ComponentT<MovementPath> {
    SB_COMPONENT(MovementPath)
public:
    static void describe(sb::Describe<MovementPath>& d);
    PathTypes PathType = PathTypes::linear;
    int movementDirection = 1;  // +1 forward through the list, -1 backward
    int movingTo = 0;           // index of the point handed out last
    std::vector<sb::Ref<sb::GameObject>> PathSequence;  // the points, in order

    PathPoints GetNextPathPoint() { return PathPoints(*this); }

private:
    friend class PathPoints;
    // Moves `movingTo` on by the path's type.
    void step();
    // The point at `movingTo`, the index kept inside the list.
    sb::GameObject* pointAtIndex();
};

class FollowPath : public sb::ComponentT<FollowPath> {
    SB_COMPONENT(FollowPath)
public:
    static void describe(sb::Describe<FollowPath>& d);
    MovementType Type = MovementType::MoveTowards;
    sb::Ref<MovementPath> MyPath;
    float Speed = 1;                // m/s, or share of the distance per second
    float MaxDistanceToGoal = 0.1f; // a point closer than this is reached
    PathPoints pointInPath;         // the path's points in use, taken at the start

    void start() override;
    void fixedUpdate() override;
};

// The first time the ball enters its area the waiting follower `mypath`
// (configured switched off) is switched on and sets off.
class followactive : public sb::ComponentT<followactive> {
    SB_COMPONENT(followactive)
public:
    static void describe(sb::Describe<followactive>& d);
    bool fristtime = false;  // the ball has come
    sb::Ref<FollowPath> mypath;

    void onTriggerEnter(const sb::Contact& c) override;
};

}  // namespace mechanisms
