#pragma once
// Deadly areas and bodies. The ball meeting one dies through the level
// manager's Die; some hazards are removed or broken by other bodies. Each
// member below states how it differs from the shared rule.
#include <string>

#include "platform/fields.h"

class hazard : public sb::Component {
public:
    bool firsttime = false;  // has killed (or been removed); blocks a second call

    void onTriggerEnter(const sb::Contact& c) override { meet(*c.other); }
    void onCollisionEnter(const sb::Contact& c) override {
        if (solid()) meet(*c.other);
    }

protected:
    // Also reacts to bodies touching its collider, not only to its area.
    virtual bool solid() const { return true; }
    // The ball met it: by default it kills the first time only.
    virtual void ballMet() { killOnce(); }
    // Another body met it.
    virtual void otherMet(sb::GameObject&) {}

    void killOnce();
    void kill();

private:
    void meet(sb::GameObject& other);
};

// Kills the first time.
class tirgger : public sb::ComponentT<tirgger, hazard> {
    SB_COMPONENT(tirgger)
public:
    static void describe(sb::Describe<tirgger>& d) { d.field("firsttime", &tirgger::firsttime); }
};

// Removed by an "fcircle" that meets it before it has killed.
class tirgger1 : public sb::ComponentT<tirgger1, hazard> {
    SB_COMPONENT(tirgger1)
public:
    static void describe(sb::Describe<tirgger1>& d) { d.field("firsttime", &tirgger1::firsttime); }

protected:
    void otherMet(sb::GameObject& other) override;
};

// Removed by every blast circle ("bcircule") that meets it.
class tirgger2 : public sb::ComponentT<tirgger2, hazard> {
    SB_COMPONENT(tirgger2)
public:
    static void describe(sb::Describe<tirgger2>& d) { d.field("firsttime", &tirgger2::firsttime); }

protected:
    void otherMet(sb::GameObject& other) override;
};

// Harmless block broken by a blast circle: shows F2, goes 0.5 s later.
class tirgger3 : public sb::ComponentT<tirgger3, hazard> {
    SB_COMPONENT(tirgger3)
public:
    static void describe(sb::Describe<tirgger3>& d) { d.field("F2", &tirgger3::F2); }
    sb::Ref<sb::GameObject> F2;

protected:
    void ballMet() override {}
    void otherMet(sb::GameObject& other) override;

private:
    sb::Seq removeLater();
};

// Colour target: broken by bodies tagged `Tag`, which counts a hit for the
// colour-boss fight and removes `heart` and `thisobject`.
class tirgger4 : public sb::ComponentT<tirgger4, hazard> {
    SB_COMPONENT(tirgger4)
public:
    static void describe(sb::Describe<tirgger4>& d);
    sb::Ref<sb::GameObject> heart;
    std::string Tag;
    sb::Ref<sb::GameObject> nextObject;
    sb::Ref<sb::GameObject> thisobject;

protected:
    void otherMet(sb::GameObject& other) override;
};

// Deadly area that goes 4 s after its creation.
class tnew : public sb::ComponentT<tnew, hazard> {
    SB_COMPONENT(tnew)
public:
    static void describe(sb::Describe<tnew>& d) { d.field("firsttime", &tnew::firsttime); }
    void start() override;

protected:
    bool solid() const override { return false; }

private:
    sb::Seq removeLater();
};

// Deadly area that calls Die on every entry (the level manager dies once).
class DPE : public sb::ComponentT<DPE, hazard> {
    SB_COMPONENT(DPE)

protected:
    bool solid() const override { return false; }
    void ballMet() override { kill(); }
};
