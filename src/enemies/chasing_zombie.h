#pragma once
// Zombies moved by their own chaser (aimovetowardplayer1 on the same object)
// instead of a drive. None can be stomped: a ball in the air that touches one
// causes nothing, a ball on the ground is knocked away and the chase pauses
// for 2 s. The chasing zombie, the colour boss's zombies and the
// colour-stripping zombies are members.
#include "enemies/chase_movers.h"
#include "enemies/zombie_rules.h"

class ChasingZombie : public Zombie {
public:
    sb::Ref<sb::CircleCollider> myCollider;  // own, taken at creation
    sb::Ref<aimovetowardplayer1> myai;       // own chaser, taken at creation

protected:
    // Takes the collider and the chaser, then what every zombie takes.
    void takeChaserParts();
    // The ball on the ground touched it: knocked away (not at the same x)
    // and the chase off for 2 s. Each push starts its own wait; the first to
    // end resumes the chase.
    void pushOnGround(const sb::GameObject& other);
    void setChasing(bool on);
    sb::Collider* ownCollider() const override { return myCollider.get(); }

private:
    sb::Seq DelaySomethingnew();  // the chase pause after a push
};
