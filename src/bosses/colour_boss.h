#pragma once
// The colour boss: a chain of chasing colour zombies and a row of colour
// targets (tirgger4), watched by `colorbosscontroller`. A zombie dies at an
// object of its own `Tag` and 0.5 s later its successor `nextzombie` stands
// in its place; each target broken by its colour counts in "colorboss". Six
// win the fight: the way's block goes, 15 stars and ball 2.
#include <string>

#include "bosses/boss_rules.h"
#include "bosses/colour_zombies.h"

class colorboss2new : public sb::ComponentT<colorboss2new, ColourZombie> {
    SB_COMPONENT(colorboss2new)
public:
    static void describe(sb::Describe<colorboss2new>& d);
    sb::Ref<sb::GameObject> nextzombie;  // template of the successor
    std::string Tag;                     // what kills it

    void awake() override { takeChaserParts(); }
    void onCollisionEnter(const sb::Contact& c) override;
    void onTriggerEnter(const sb::Contact& c) override;

private:
    bool killedBy(const sb::GameObject& other) const { return !Tag.empty() && other.tag == Tag; }
    void die();
};

class colorbosscontroller : public sb::ComponentT<colorbosscontroller> {
    SB_COMPONENT(colorbosscontroller)
public:
    static constexpr bosses::HitCounter kCounter{keys::colorboss};
    static constexpr int kTargets = 6;
    static void describe(sb::Describe<colorbosscontroller>& d);
    sb::Ref<sb::GameObject> fristend;  // the way's block, hidden at the win

    void awake() override;
    void fixedUpdate() override;

private:
    bool won_ = false;
};
