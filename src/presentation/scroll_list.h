#pragma once
// Keeps the selected entry of a scroll list in view: the list on the same
// object eases towards the entry whenever it sits partly outside the view.
#include "platform/fields.h"

namespace sb {
class ScrollView;
}

class ggg : public sb::ComponentT<ggg> {
    SB_COMPONENT(ggg)
public:
    static void describe(sb::Describe<ggg>& d) { d.field("scrollSpeed", &ggg::scrollSpeed, sb::atLeast(0, "1/s")); }
    float scrollSpeed = 10;
    // Taken at creation: the list, its own rectangle and its content.
    sb::Ref<sb::Component> m_ScrollRect, m_RectTransform;
    sb::Ref<sb::GameObject> m_ContentRectTransform;
    sb::Ref<sb::GameObject> m_SelectedRectTransform;  // the selected entry, while it is one of the list's

    void awake() override;
    void update() override;

private:
    sb::ScrollView* list() const;
};
