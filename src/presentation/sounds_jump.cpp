/*
 * Looks for the tagged ball each frame until it holds one, then passes a Jump press to the level
 * manager if the ball is grounded and its jump force is not zero.
 */
#include "presentation/sounds_jump.h"

#include "level/gamemanger.h"
#include "level/names.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(jumpsound);

void jumpsound::update() {
    // The chosen ball is switched on after the scene starts.
    if (!ball_)
        if (auto* b = world().findWithTag(tags::p)) ball_.reset(b->get<CatControl>());
    const CatControl* c = ball_.get();
    if (!c || !world().input().buttonDown("Jump") || world().timeScale() == 0) return;
    if (c->istouchingground && c->m_JumpForce != 0)
        if (auto* gm = GameManger::find(world())) gm->Onjump();
}
