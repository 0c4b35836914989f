#pragma once
// Objects that create a copy of a template: the areas do it the first time
// the ball enters them, `prefins` when it is created.
#include "platform/fields.h"

// A live copy of a template object (kept hidden in the scene) at `at`,
// upright. Nothing without a template.
sb::GameObject* spawnCopy(const sb::Ref<sb::GameObject>& original, sb::Vec2 at);

class spawnarea : public sb::Component {
public:
    bool fristtime = true;  // until the ball first enters

    void onTriggerEnter(const sb::Contact& c) override;

protected:
    virtual void spawn() = 0;
};

// Creates a copy of the template `l1` at (a, b) with depth c, unrotated, and
// keeps the copy in `l1`.
class l61 : public sb::ComponentT<l61, spawnarea> {
    SB_COMPONENT(l61)
public:
    static void describe(sb::Describe<l61>& d);
    sb::Ref<sb::GameObject> l1;
    float a = 0, b = 0, c = 0;

protected:
    void spawn() override;
};

// Creates the stored object "l62".
class l62 : public sb::ComponentT<l62, spawnarea> {
    SB_COMPONENT(l62)
public:
    static void describe(sb::Describe<l62>& d);
    sb::Ref<sb::GameObject> zvoice;  // the copy

protected:
    void spawn() override;
};

// Creates the stored object "l6".
class NewBehaviourScript : public sb::ComponentT<NewBehaviourScript, spawnarea> {
    SB_COMPONENT(NewBehaviourScript)
public:
    static void describe(sb::Describe<NewBehaviourScript>& d);
    sb::Ref<sb::GameObject> zvoice;  // the copy

protected:
    void spawn() override;
};

// Creates the stored object "level1" when it is created.
class prefins : public sb::ComponentT<prefins> {
    SB_COMPONENT(prefins)
public:
    static void describe(sb::Describe<prefins>& d) { d.field("level1", &prefins::level1); }
    sb::Ref<sb::GameObject> level1;  // the copy

    void start() override;
};
