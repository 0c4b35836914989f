/*
 * Carries a zombie from creation through the delayed ball lookup to its removal, and moves the
 * patrol kinds in between. takeOwnParts starts the lookup sequence, which fills the four ball
 * references and then calls lookedUp, where the looping drives begin. Contacts with the ball end
 * in pushBall or in stomp, and a stomp or kill hands over to the death sequence. The walkers share
 * mu, mn and moveforce: markers and stomps write the flags, bursts change the force, and the drive
 * reads them at its next step.
 */
#include "enemies/zombie_rules.h"

#include "enemies/level_manager_calls.h"
#include "level/names.h"
#include "platform/world.h"

// --- Zombie ---

void Zombie::takeOwnParts() {
    mysoure.reset(gameObject().get<sb::AudioSource>());
    amin.reset(gameObject().get<sb::Animator>());
    mybody.reset(gameObject().get<sb::Body>());
    zombietrans.reset(&gameObject());
    startSequence(DelaySomething2());
}

sb::Seq Zombie::DelaySomething2() {
    co_await sb::wait(contact().lookupDelay);
    sb::GameObject* ball = world().findWithTag(tags::p);
    player.reset(ball);
    // Without a ball all four references stay empty and ballFound stays false. The lookup is not
    // repeated, so a ball that appears later is not noticed.
    mycontroller.reset(ball ? ball->get<CatControl>() : nullptr);
    playerbody.reset(ball ? ball->get<sb::Body>() : nullptr);
    playertrans.reset(ball);
    lookedUp();
}

bool Zombie::pushBall() {
    const sb::GameObject* ball = playertrans.get();
    if (!ball) return false;
    const float own = transform().position().x, theirs = ball->transform().position().x;
    if (own == theirs) return false;
    sb::Vec2 force = contact().push;
    // push.x is stored for a ball on the right. With push {4500, 1500}, a zombie at x 5 and a ball
    // at x 3, the force becomes {-4500, 1500}.
    if (own > theirs) force.x = -force.x;
    if (auto* body = playerbody.get()) body->addForce(force);
    enemies::tellLevelManager(world(), contact().pushOp);
    return true;
}

void Zombie::showDeadPose() {
    if (auto* a = amin.get()) a->setInteger(contact().deadPose, contact().deadValue);
}

void Zombie::showBlast() {
    if (auto* b = blasteffect.get()) b->setActive(true);
}

void Zombie::playDeathSound() {
    if (auto* s = mysoure.get(); s && !mydes.empty()) s->playOneShot(mydes);
}

void Zombie::reportKill() { enemies::tellLevelManager(world(), "OnHitDestroy"); }

// The collider goes off rather than being toggled: a zombie killed twice
// stays passable until it is removed.
sb::Seq Zombie::DelaySomething1() {
    reportKill();
    co_await sb::wait(0.5);
    const ZombieDeath death = contact().death;
    // Short skips this block and is removed 0.5 s after the report, with its collider on until
    // then; Standard takes 1 s.
    if (death != ZombieDeath::Short) {
        const bool hides = death != ZombieDeath::Standard;
        const bool drops = death == ZombieDeath::BombDrop || death == ZombieDeath::BombDropAndDoors;
        if (auto* s = gameObject().get<sb::SpriteRenderer>(); s && hides) s->setShown(false);
        if (sb::Collider* c = ownCollider()) c->setEnabled(false);
        if (drops) spawnCopy(bomb, transform().position());
        if (death == ZombieDeath::BombDropAndDoors) {
            co_await sb::wait(3);
            releaseDoors();
            // Leaves before lastSteps and the destroy below, so orgzom survives, 3.5 s after the
            // report.
            co_return;
        }
        co_await sb::wait(0.5);
    }
    lastSteps();
    if (auto* root = orgzom.get()) root->destroy();
}

// --- PatrolZombie ---

void PatrolZombie::awake() {
    takeOwnParts();
    const PatrolRow& r = row();
    // Set before the pose is chosen, so that FromFlags already sees it and shows -1.
    if (r.startsRight && r.direction) mu = true;
    if (r.collider) myCollider.reset(gameObject().get<sb::PolygonCollider>());
    if (auto* a = amin.get()) {
        if (r.walk == ZombieWalkPose::Turning) a->setFloat(params::aspeed, -1);
        if (r.walk == ZombieWalkPose::Standing) a->setFloat(params::aspeed, 0);
        if (r.walk == ZombieWalkPose::FromFlags) {
            if (mu) a->setFloat(params::aspeed, -1);
            if (mn) a->setFloat(params::aspeed, 1);
        }
    }
}

// ForceEachStep needs no start here: fixedUpdate drives it, so such a zombie walks even before the
// lookup ends.
void PatrolZombie::lookedUp() {
    if (row().drive == ZombieDrive::Loop) startSequence(driveLoop());
    if (row().drive == ZombieDrive::VelocityLoop) startSequence(velocityLoop());
}

void PatrolZombie::fixedUpdate() {
    if (row().drive == ZombieDrive::ForceEachStep) applyDrive();
}

// The flags are tested separately: with both set the two forces cancel out, with neither the body
// gets no force.
void PatrolZombie::applyDrive() {
    auto* body = mybody.get();
    if (mu) {
        if (body) body->addForce({moveforce, 0});
        if (row().rolling) rollWith(transform(), true);
    }
    if (mn) {
        if (body) body->addForce({-moveforce, 0});
        if (row().rolling) rollWith(transform(), false);
    }
}

// Never ends by itself. After a stomp it goes on with both flags clear, which is why a marker can
// set the zombie moving again.
sb::Seq PatrolZombie::driveLoop() {
    for (;;) {
        applyDrive();
        co_await sb::wait(row().period);
    }
}

// Holds the zombie at its height while it patrols; after a stomp neither
// flag is set and the body moves on by itself.
sb::Seq PatrolZombie::velocityLoop() {
    for (;;) {
        if (auto* body = mybody.get()) {
            if (mu) body->setVelocity({moveforce, 0});
            if (mn) body->setVelocity({-moveforce, 0});
        }
        co_await sb::wait(row().period);
    }
}

void PatrolZombie::onTriggerEnter(const sb::Contact& c) {
    if (row().markers) {
        if (c.other->tag == tags::l) turn(true);
        else if (c.other->tag == tags::r) turn(false);
    }
    if (row().timercircle && c.other->tag == tags::timercircle) kill();
}

// Markers work in every state: a stomped zombie sliding into one drives again.
void PatrolZombie::turn(bool right) {
    mu = right;
    mn = !right;
    if (row().walk == ZombieWalkPose::Turning || row().walk == ZombieWalkPose::FromFlags)
        if (auto* a = amin.get()) a->setFloat(params::aspeed, right ? -1.f : 1.f);
    // A kind with its own burst leaves this at None and starts its sequence from turned, as
    // clonezom2 does.
    if (row().burst != TurnBurst::None) startSequence(speedBurst());
    turned(right);
}

// Add8 takes back just its own step, so overlapping bursts return to the starting force: from 20,
// two quick turns give 28, 36, 28, 20. Set30 ends at 20 whatever the force was before.
sb::Seq PatrolZombie::speedBurst() {
    if (row().burst == TurnBurst::Add8) {
        moveforce += 8;
        co_await sb::wait(1);
        moveforce -= 8;
    } else {
        moveforce = 30;
        co_await sb::wait(1);
        moveforce = 20;
    }
}

void PatrolZombie::onCollisionEnter(const sb::Contact& c) {
    // ballFound has to be tested first: without a controller ballOnGround is false too, and the
    // contact would count as a stomp.
    if (c.other->tag != tags::p || !ballFound()) return;
    if (!ballOnGround()) stomp();
    else pushBall();
}

void PatrolZombie::stomp() {
    // Ends the drive but not the speed the body already has.
    mu = false;
    mn = false;
    if (auto* body = playerbody.get()) body->addForce(contact().bounce);
    showDeadPose();
    showBlast();
    if (auto* h = hj2d.get()) h->setEnabled(false);
    playDeathSound();
    startDying();
}

void PatrolZombie::kill() {
    showDeadPose();
    playDeathSound();
    startDying();
}
