#pragma once
// Shared part of the two star pickups: what a pickup shows and plays. The
// sound plays from the star's own source (a one-shot plays out after the
// star is gone) and a copy of the sparkle template appears where it was.
#include <string>

#include "platform/fields.h"
#include "platform/presentation.h"

class StarPickup : public sb::Component {
public:
    sb::Ref<sb::AudioSource> mysoure;  // its own sound source
    std::string myclip;                // pickup sound
    sb::Ref<sb::GameObject> mytrans;   // sparkle to create at the star

    void awake() override;

protected:
    template <class T>
    static void describeCommon(sb::Describe<T>& d) {
        d.field("mysoure", &T::mysoure).field("myclip", &T::myclip).field("mytrans", &T::mytrans);
    }
    // The pickup's sound and sparkle.
    void celebrate();
};
