#pragma once
// What every boss fight shares, written once. A fight is a few components
// of one scene (the boss, its dropper or minions, a watcher) that meet only
// through a hit counter in the store, links set in the scene and the level
// manager. Here:
// - the hit counter, reset when the fight is created;
// - indicator rows: scene objects hidden one a hit, so a row shows the hits
//   still needed;
// - the boss body: the zombie rules (ball lookup, push away from the boss,
//   sounds) with a rolling drive, the turn markers "l"/"r" and the start
//   markers "lb"/"rb" with their speed burst, and the boss resume by which a
//   minion restarts a stopped boss the way it last went;
// - the win: 15 stars more (the top rating at the level end) and, for three
//   fights, the unlock of a ball in the character selection.
// Each boss states its own contact values, fields and steps.
#include <initializer_list>

#include "enemies/zombie_rules.h"
#include "level/keys.h"

namespace bosses {

// A fight's shared counter, a store key every member reads.
struct HitCounter {
    const char* key;
    void reset(sb::World& world) const;
    int raise(sb::World& world) const;  // +1; the new count
    int read(sb::World& world) const;
};

// A won fight's rewards: "star" +15 and, unless `unlockKey` is null, the
// ball unlock key = 3.
void winRewards(sb::World& world, const char* unlockKey);

// Hides member `hit` (1 for the first) of an indicator row; past its end,
// or an unset member, nothing.
void hideIndicator(std::initializer_list<const sb::Ref<sb::GameObject>*> row, int hit);

}  // namespace bosses

// The boss body. Drive flags: `mu`/`mn` (right, left); `mr`/`ml` the way
// taken at the last start marker, kept through a stop so a resume restarts
// the same way.
class Boss : public Zombie {
public:
    bool mu = false, mn = false;
    bool mr = false, ml = false;
    float moveforce = 0;

    // The boss resume, called by the minion or bomb that wakes a stopped
    // boss: the drive flag of the last start marker back on, the animator
    // on, the drive force 23.
    void resume();

    // Turns at the markers "l" and "r"; bosses that meet more in their
    // trigger areas say so themselves.
    void onTriggerEnter(const sb::Contact& c) override { turnMarker(c.other->tag); }

protected:
    // One drive step: (+-moveforce * factor, 0) on the own body and, with
    // `turn`, a roll of -+0.9 * factor degrees. Both flags may be set.
    void roll(bool right, bool left, float factor = 1, bool turn = true);
    // "l" (go right) and "r" (go left); false for other tags.
    bool turnMarker(const std::string& tag);
    // "lb" and "rb": the same with `mr`/`ml`, "aspeed" and the speed burst
    // (force 23, 1 s later 20); false for other tags.
    bool startMarker(const std::string& tag);
    void setWalkPose(float aspeed);
    void setAnimatorOn(bool on);
    // The ball body taken for the fight; with none (a scene that names one of
    // the six balls while another was chosen), the body of `touching`.
    sb::Body* fightBall(sb::GameObject* touching = nullptr) const;
    void bounceBall(sb::Vec2 force, sb::GameObject* touching = nullptr);

    // How the ball touches the boss: not at all (another party, or before the
    // lookup), in the air or on the ground.
    enum class Touch { None, Air, Ground };
    Touch ballTouch(const sb::GameObject& other) const;

private:
    sb::Seq speedBurst();
};
