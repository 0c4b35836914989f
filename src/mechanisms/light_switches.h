#pragma once
// The boss fight with a red and a green light: the ball rolling through a
// light switch turns that light of its boss off 0.9 s later (every entry
// starts its own timer), and the two lights show the boss's flags, which the
// boss copies into them on every physics step.
#include "bosses/boss_rules.h"
#include "level/names.h"
#include "platform/fields.h"
#include "platform/presentation.h"

namespace mechanisms {

class reds;
class greens;

// A light: its animator's `param` follows its flag, 1 off and 0 on, every
// physics step; other values leave the animator as it was.
class BossLight : public sb::Component {
public:
    sb::Ref<sb::Animator> amin;

    void awake() override;
    void fixedUpdate() override;

protected:
    virtual int flag() const = 0;
    virtual const char* param() const = 0;
};

class reds : public sb::ComponentT<reds, BossLight> {
    SB_COMPONENT(reds)
public:
    static void describe(sb::Describe<reds>& d) { d.field("redoff", &reds::redoff).field("amin", &reds::amin); }
    int redoff = 0;

protected:
    int flag() const override { return redoff; }
    const char* param() const override { return params::redoff; }
};

class greens : public sb::ComponentT<greens, BossLight> {
    SB_COMPONENT(greens)
public:
    static void describe(sb::Describe<greens>& d) { d.field("greenoff", &greens::greenoff).field("amin", &greens::amin); }
    int greenoff = 0;

protected:
    int flag() const override { return greenoff; }
    const char* param() const override { return params::greenoff; }
};

// What the light switches need of a boss: its two flags (1 off, 0 on) and
// its two lights. A boss guarded by the lights derives from it and calls
// showLights() on every physics step.
class LightBoss : public Boss {
public:
    static constexpr const char* kTypeName = "boss with red and green lights";
    int redoff = 0, greenoff = 0;
    sb::Ref<reds> rscript;
    sb::Ref<greens> gscript;

    template <class T>
    static void describeLights(sb::Describe<T>& d) {
        d.field("redoff", &T::redoff).field("greenoff", &T::greenoff).field("rscript", &T::rscript)
            .field("gscript", &T::gscript);
    }

protected:
    void showLights();
};

class LightSwitch : public sb::Component {
public:
    sb::Ref<LightBoss> boss1script;

    template <class T>
    static void describe(sb::Describe<T>& d) { d.field("boss1script", &T::boss1script); }

    void onTriggerEnter(const sb::Contact& c) override;

protected:
    virtual bool red() const = 0;

private:
    sb::Seq switchOff();
};

class redoff : public sb::ComponentT<redoff, LightSwitch> {
    SB_COMPONENT(redoff)
protected:
    bool red() const override { return true; }
};

class greenoff : public sb::ComponentT<greenoff, LightSwitch> {
    SB_COMPONENT(greenoff)
protected:
    bool red() const override { return false; }
};

}  // namespace mechanisms
