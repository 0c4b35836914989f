#pragma once
// The rules every zombie shares, written once:
// - the ball lookup: a zombie finds the ball (tag "p") a fixed time after it
//   is created and ignores contacts with the ball until then;
// - stomp or push, decided by the ball controller's ground flag at the moment
//   of contact: a ball in the air stomps the zombie and is bounced up, a ball
//   on the ground is knocked away from the zombie and the level manager is
//   told (nothing when both stand at the same x);
// - the death sequence: report the kill, collider off 0.5 s later, removed
//   after another 0.5 s (or one of the other death kinds below);
// - for walkers: the drive and the turn markers "l" (go right) and "r" (go
//   left).
// Each named zombie is a small class stating its row of values, its fields
// and its extra steps (patrol_zombies.h, boss_minions.h, cube_zombies.h,
// signal_zombie.h, zombiejump.h); the key-driven rollers
// (key_driven_zombies.h) share the lookup, the bounce and the push force but
// judge contacts by store keys.
#include <string>

#include "level/names.h"
#include "level/spawners.h"
#include "platform/fields.h"
#include "platform/physics.h"
#include "platform/presentation.h"
#include "player/catcontrol.h"

// How a zombie dies once it has reported the kill and waited 0.5 s.
enum class ZombieDeath {
    Standard,          // collider off; removed 0.5 s later
    Short,             // removed at once
    BombDrop,          // sprite hidden, collider off, a copy of `bomb` dropped; removed 0.5 s later
    BombDropAndDoors,  // as BombDrop, then its doors open 3 s later; the hidden zombie stays
    Vanish,            // sprite hidden, collider off; removed 0.5 s later
};

// The contact values of one zombie kind.
struct ZombieContact {
    sb::Vec2 bounce{0, 3550};             // given to a ball that stomps
    sb::Vec2 push{4500, 1500};            // given to a ball on the ground; x points away from the zombie
    const char* pushOp = "OnZombiePush";  // the level manager's push operation
    const char* deadPose = params::zstate;  // animator integer of the defeated pose ...
    int deadValue = 2;                    // ... and its value
    ZombieDeath death = ZombieDeath::Standard;
    double lookupDelay = 1;               // seconds from creation to the ball lookup
};

// Rolls a sprite with the motion: -0.9 degrees a step driving right, 0.9 left.
inline void rollWith(sb::Transform& t, bool right) { t.rotate(right ? -0.9f : 0.9f); }

// The family base: the ball, the zombie's own parts, the push and the death.
class Zombie : public sb::Component {
public:
    // The ball, from the lookup.
    sb::Ref<sb::GameObject> playertrans;  // its x decides the push direction
    sb::Ref<CatControl> mycontroller;     // its ground flag decides stomp or push
    sb::Ref<sb::GameObject> player;
    sb::Ref<sb::Body> playerbody;         // bounces and pushes go to it
    // Own parts, taken at creation.
    sb::Ref<sb::GameObject> zombietrans;
    sb::Ref<sb::AudioSource> mysoure;
    sb::Ref<sb::Animator> amin;
    sb::Ref<sb::Body> mybody;
    // Configured per placed zombie.
    std::string mydes;                    // death sound
    sb::Ref<sb::GameObject> orgzom;       // removed at the end of the death sequence
    sb::Ref<sb::GameObject> blasteffect;  // inactive effect shown at the kill ("blasteffects" in some kinds)
    sb::Ref<sb::GameObject> bomb;         // template dropped by the bomb-drop kinds

    virtual const ZombieContact& contact() const = 0;

protected:
    // Takes the own parts and starts the ball lookup.
    void takeOwnParts();
    bool ballFound() const { return mycontroller.get() != nullptr; }
    bool ballOnGround() const { return mycontroller.get() && mycontroller.get()->istouchingground; }
    // Knocks the ball away from the zombie and calls the push operation.
    // Returns false, doing nothing, when both stand at the same x.
    bool pushBall();
    void showDeadPose();
    void showBlast();
    void playDeathSound();
    void startDying() { startSequence(DelaySomething1()); }

    // The death sequence's first step; OnHitDestroy unless a kind says otherwise.
    virtual void reportKill();
    // Runs after the lookup, ball found or not.
    virtual void lookedUp() {}
    virtual sb::Collider* ownCollider() const = 0;
    virtual void releaseDoors() {}
    // The death sequence's last steps, just before `orgzom` goes.
    virtual void lastSteps() {}

private:
    sb::Seq DelaySomething2();  // the ball lookup
    sb::Seq DelaySomething1();  // the death sequence
};

// How a walker moves.
enum class ZombieDrive {
    None,
    ForceEachStep,  // (+-moveforce, 0) on every physics step
    Loop,           // the same force from a sequence repeating every `period` s
    VelocityLoop,   // velocity (+-moveforce, 0) every `period` s
};

// What the animator float "aspeed" shows (-1 walking right, 1 left, 0 standing).
enum class ZombieWalkPose {
    None,       // never set
    Turning,    // -1 at creation; -1 at "l", 1 at "r"
    FromFlags,  // at creation -1 if mu is set, then 1 if mn is set; markers as Turning
    Standing,   // 0 at creation, never changed
};

// What a walker does after each turn at a marker.
enum class TurnBurst {
    None,
    Add8,    // moveforce + 8, 1 s later - 8 (bursts close together add up)
    Set30,   // moveforce 30, 1 s later 20
};

// One patrol zombie kind: its contact values, its movement and the fields
// it has (a field it lacks is never set, so the step using it does nothing).
struct PatrolRow {
    ZombieContact contact;
    ZombieDrive drive = ZombieDrive::ForceEachStep;
    double period = 0;        // of the loops; they start when the lookup ends
    bool rolling = false;     // the sprite rolls with each drive
    ZombieWalkPose walk = ZombieWalkPose::None;
    bool markers = true;      // turns at "l" and "r"
    TurnBurst burst = TurnBurst::None;
    bool timercircle = false; // dies ("destroy") on entering a "timercircle" area, after the marker tests
    bool startsRight = true;  // creation sets mu; otherwise the scene sets the start
    bool direction = true;    // has mu and mn
    bool collider = true;     // has myCollider
    const char* blast = "blasteffect";  // name of its blast effect field, or nullptr
    bool hinge = true;        // has hj2d
    bool destroyOp = true;    // has the operation "destroy"
};

// The patrol zombie family: drive, markers, stomp and the kill from outside.
class PatrolZombie : public Zombie {
public:
    sb::Ref<sb::PolygonCollider> myCollider;  // own solid collider, taken at creation
    bool mu = false;        // drive right
    bool mn = false;        // drive left
    float moveforce = 0;    // drive force
    sb::Ref<sb::HingeJoint> hj2d;  // switched off on a stomp

    virtual const PatrolRow& row() const = 0;
    const ZombieContact& contact() const override { return row().contact; }

    // The fields of T's row, in the patrol zombie's declaration order.
    template <class T>
    static void describe(sb::Describe<T>& d);

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(const sb::Contact& c) override;
    void onCollisionEnter(const sb::Contact& c) override;

    // The operation "destroy": a kill by something other than a stomp. The
    // zombie walks on while it dies; the ball is not bounced.
    void kill();

protected:
    // Extra steps at a marker, after the flags and "aspeed" are set.
    virtual void turned(bool right) {}
    // A ball in the air touched the zombie after the lookup.
    virtual void stomp();
    sb::Collider* ownCollider() const override { return myCollider.get(); }
    void lookedUp() override;

private:
    void turn(bool right);
    sb::Seq speedBurst();
    void applyDrive();
    sb::Seq driveLoop();
    sb::Seq velocityLoop();
};

template <class T>
void PatrolZombie::describe(sb::Describe<T>& d) {
    const PatrolRow& r = T::kRow;
    d.field("playertrans", &T::playertrans).field("zombietrans", &T::zombietrans).field("mysoure", &T::mysoure)
        .field("mydes", &T::mydes).field("mycontroller", &T::mycontroller);
    if (r.collider) d.field("myCollider", &T::myCollider);
    d.field("player", &T::player).field("playerbody", &T::playerbody).field("amin", &T::amin)
        .field("mybody", &T::mybody);
    if (r.direction) d.field("mu", &T::mu).field("mn", &T::mn);
    d.field("moveforce", &T::moveforce).field("orgzom", &T::orgzom);
    if (r.blast) d.field(r.blast, &T::blasteffect);
    if (r.hinge) d.field("hj2d", &T::hj2d);
    if (r.destroyOp) d.op("destroy", &T::kill);
}
