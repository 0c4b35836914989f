/*
 * Eases the list's scroll position towards the selected entry. awake() takes the view and its
 * content once; update() works each frame, but only while the selected UI object is a direct child
 * of that content.
 */
#include "presentation/scroll_list.h"

#include <algorithm>

#include "platform/ui.h"
#include "platform/world.h"

SB_REGISTER_COMPONENT(ggg);

void ggg::awake() {
    auto* sv = gameObject().get<sb::ScrollView>();
    m_ScrollRect.reset(sv);
    m_RectTransform.reset(sv);
    m_ContentRectTransform.reset(sv ? sv->content() : nullptr);
}

sb::ScrollView* ggg::list() const { return static_cast<sb::ScrollView*>(m_ScrollRect.get()); }

void ggg::update() {
    sb::ScrollView* sv = list();
    sb::GameObject* content = m_ContentRectTransform.get();
    sb::GameObject* selected = world().selectedUi();
    if (!sv || !content || !selected || selected->parent() != content) return;
    m_SelectedRectTransform.reset(selected);
    auto* entry = selected->get<sb::Widget>();

    // Heights along the list, measured up from the content's bottom end: the
    // content is centred on its object and its entries hang from that centre.
    const float C = sv->contentHeight, V = sv->size.y, S = entry ? entry->size.y : 0;
    // Past this point C - V is above zero, so the divisions below never divide by zero.
    if (C <= V) return;  // nothing to scroll
    const float P = C / 2 - selected->transform().localPosition().y;
    const float n = sv->verticalPosition();
    const float O = (C - V) * n;
    // With C 1000, V 400, S 100 and n 0 the band is 50 to 350; P 500 lies 150 above it, so the
    // target is 150 / 600 = 0.25.
    const float upper = O - S / 2 + V, lower = O + S / 2;
    float target;
    if (P > upper) target = (O + P - upper) / (C - V);
    else if (P < lower) target = (O + P - lower) / (C - V);
    else return;

    // Capped at 1, so a long frame lands on the target instead of overshooting it.
    const float k = std::clamp(scrollSpeed * static_cast<float>(world().frameTime()), 0.0f, 1.0f);
    const float x = sv->horizontalPosition();
    sv->setHorizontalPosition(x - x * k);
    sv->setVerticalPosition(n + (target - n) * k);
}
