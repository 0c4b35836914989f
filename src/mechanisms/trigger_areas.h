#pragma once
// Areas that act when the ball (or, for some, another body) enters them:
// show, create or remove configured objects. One-shot kinds act on the first
// entry only, guarded by their bool field; the others on every entry.
#include "enemies/homing_orbs.h"
#include "level/names.h"
#include "platform/fields.h"

namespace mechanisms {

class TriggerArea : public sb::Component {
public:
    bool used = false;  // a one-shot area has acted

    void onTriggerEnter(const sb::Contact& c) override;

protected:
    virtual bool once() const { return false; }
    virtual const char* entrant() const { return tags::p; }
    virtual void entered() = 0;
};

// After `dealy` s removes `myobject`; every entry starts its own timer.
class destroyother : public sb::ComponentT<destroyother, TriggerArea> {
    SB_COMPONENT(destroyother)
public:
    static void describe(sb::Describe<destroyother>& d);
    sb::Ref<sb::GameObject> myobject;
    float dealy = 0;

protected:
    void entered() override { startSequence(removeLater()); }

private:
    sb::Seq removeLater();
};

// Shows `myobject1` the first time.
class desother : public sb::ComponentT<desother, TriggerArea> {
    SB_COMPONENT(desother)
public:
    static void describe(sb::Describe<desother>& d);
    sb::Ref<sb::GameObject> myobject1;

protected:
    bool once() const override { return true; }
    void entered() override;
};

// Shows `myobject` on every entry.
class appearother : public sb::ComponentT<appearother, TriggerArea> {
    SB_COMPONENT(appearother)
public:
    static void describe(sb::Describe<appearother>& d);
    sb::Ref<sb::GameObject> myobject;

protected:
    void entered() override;
};

// Hides `mylisten` when created and shows it on every entry.
class lestineffect : public sb::ComponentT<lestineffect, TriggerArea> {
    SB_COMPONENT(lestineffect)
public:
    static void describe(sb::Describe<lestineffect>& d);
    sb::Ref<sb::GameObject> mylisten;

    void awake() override;

protected:
    void entered() override;
};

// Creates a copy of `insobject` (where the template stands) the first time.
class insprf : public sb::ComponentT<insprf, TriggerArea> {
    SB_COMPONENT(insprf)
public:
    static void describe(sb::Describe<insprf>& d);
    sb::Ref<sb::GameObject> insobject;

protected:
    bool once() const override { return true; }
    void entered() override;
};

// The first time: `fire1` at `t1` and `fire2` at `t2`, then `signboard` and
// the area itself are removed.
class firecircle : public sb::ComponentT<firecircle, TriggerArea> {
    SB_COMPONENT(firecircle)
public:
    static void describe(sb::Describe<firecircle>& d);
    sb::Ref<sb::GameObject> fire1, fire2, t1, t2, signboard;

protected:
    bool once() const override { return true; }
    void entered() override;
};

// The first time: `fire1` at `t1`.
class firecircle1 : public sb::ComponentT<firecircle1, TriggerArea> {
    SB_COMPONENT(firecircle1)
public:
    static void describe(sb::Describe<firecircle1>& d);
    sb::Ref<sb::GameObject> fire1, t1;

protected:
    bool once() const override { return true; }
    void entered() override;
};

// Removes `destroyit` when a body tagged "threelife" enters.
class destroyfallowblock : public sb::ComponentT<destroyfallowblock, TriggerArea> {
    SB_COMPONENT(destroyfallowblock)
public:
    static void describe(sb::Describe<destroyfallowblock>& d);
    sb::Ref<sb::GameObject> destroyit;

protected:
    const char* entrant() const override { return tags::threelife; }
    void entered() override;
};

// Sets its orb homing on the ball on every entry; a homing orb keeps homing.
template <class Orb>
class OrbRelease : public TriggerArea {
public:
    sb::Ref<Orb> myfallow;

protected:
    void entered() override {
        if (auto* orb = myfallow.get()) orb->isfallow = 1;
    }
};

class fallowb : public sb::ComponentT<fallowb, OrbRelease<fallowplayer2>> {
    SB_COMPONENT(fallowb)
public:
    static void describe(sb::Describe<fallowb>& d) { d.field("myfallow", &fallowb::myfallow); }
};

class fallowo : public sb::ComponentT<fallowo, OrbRelease<fallowplayer>> {
    SB_COMPONENT(fallowo)
public:
    static void describe(sb::Describe<fallowo>& d) { d.field("myfallow", &fallowo::myfallow); }
};

class fallowr : public sb::ComponentT<fallowr, OrbRelease<fallowplayer1>> {
    SB_COMPONENT(fallowr)
public:
    static void describe(sb::Describe<fallowr>& d) { d.field("myfallow", &fallowr::myfallow); }
};

}  // namespace mechanisms
