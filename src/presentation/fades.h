#pragma once
// Timed fades of a picture or a label.
#include "platform/fields.h"
#include "platform/presentation.h"
#include "platform/ui.h"

// The alpha of a sprite fade `t` seconds in: from `minimum` to `maximum`
// over `duration` on a smooth step curve, held at either end.
float fadeAlpha(float minimum, float maximum, float duration, float t);

// The shared sprite fade: white, with the alpha of the curve above counted
// from its start. A minimum above the maximum fades out.
class spritefade : public sb::Component {
public:
    float minimum = 0, maximum = 1;
    float duration = 5;  // seconds
    float startTime = 0;
    sb::Ref<sb::SpriteRenderer> sprite;
    void start() override;
    void update() override;

protected:
    template <class T>
    static void describeFade(sb::Describe<T>& d) {
        d.field("minimum", &T::minimum).field("maximum", &T::maximum).field("duration", &T::duration)
            .field("startTime", &T::startTime);
    }
};

class fadeinout : public sb::ComponentT<fadeinout, spritefade> {
    SB_COMPONENT(fadeinout)
public:
    static void describe(sb::Describe<fadeinout>& d) { describeFade(d); }
};

class fadeoutin : public sb::ComponentT<fadeoutin, spritefade> {
    SB_COMPONENT(fadeoutin)
public:
    static void describe(sb::Describe<fadeoutin>& d) { describeFade(d); }
};

// A label that fades out by 0.01 alpha a frame, turning white at its first
// step; one that is already transparent stays as it is.
class FadeText : public sb::ComponentT<FadeText> {
    SB_COMPONENT(FadeText)
public:
    static void describe(sb::Describe<FadeText>& d) { d.field("alpha", &FadeText::alpha); }
    sb::Ref<sb::Text> textRef;
    float alpha = 0;  // the last alpha computed
    void start() override;
    void update() override;
};
