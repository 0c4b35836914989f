#pragma once
// Colour gates: a key of the gate's colour reaching its area removes the
// gate's `block`, with `opensound`; keys of other colours do nothing, and
// the gate itself stays. Red, blue and orange also differ by shape (round,
// square, three-cornered) on keys and gates alike.
#include <string>

#include "level/names.h"
#include "platform/fields.h"

namespace mechanisms {

class ColourGate : public sb::Component {
public:
    sb::Ref<sb::GameObject> block;
    std::string opensound;

    template <class T>
    static void describe(sb::Describe<T>& d) {
        d.field("block", &T::block).field("opensound", &T::opensound);
    }

    void onTriggerEnter(const sb::Contact& c) override;

protected:
    virtual const char* key() const = 0;
};

class reddestroy : public sb::ComponentT<reddestroy, ColourGate> {
    SB_COMPONENT(reddestroy)
protected:
    const char* key() const override { return tags::red; }
};

class bluedestroy : public sb::ComponentT<bluedestroy, ColourGate> {
    SB_COMPONENT(bluedestroy)
protected:
    const char* key() const override { return tags::blue; }
};

class orangedestoy : public sb::ComponentT<orangedestoy, ColourGate> {
    SB_COMPONENT(orangedestoy)
protected:
    const char* key() const override { return tags::orange; }
};

}  // namespace mechanisms
