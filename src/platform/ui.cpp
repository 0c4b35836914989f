#include "platform/ui.h"

#include <algorithm>

#include "platform/world.h"

namespace sb {

Vec2 Widget::screenCentre() const {
    // Widget positions are pixels; a scroll view shifts what it holds.
    Vec2 p = transform().localPosition();
    for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
        p += o->transform().localPosition();
        if (auto* sv = o->get<ScrollView>()) p.x -= sv->scroll;
    }
    return p;
}

bool Widget::contains(Vec2 s) const {
    Vec2 c = screenCentre();
    return std::abs(s.x - c.x) <= size.x / 2 && std::abs(s.y - c.y) <= size.y / 2;
}

void Canvas::describe(Describe<Canvas>& d) { d.field("order", &Canvas::order); }

void Button::describe(Describe<Button>& d) {
    describeWidget(d);
    d.field("pressable", &Button::pressable).field("label", &Button::label).field("sprite", &Button::sprite)
        .field("target", &Button::target).field("component", &Button::component)
        .field("operation", &Button::operation);
}

void Button::awake() {
    if (!operation.empty()) onClick.insert(onClick.begin(), ButtonBinding{target, component, operation});
}

bool Button::canTakePress() const {
    if (!pressable || !isActiveAndEnabled()) return false;
    // It must sit under an active canvas.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->get<Canvas>()) return c->isActiveAndEnabled();
    return false;
}

bool Button::press() {
    if (!canTakePress()) return false;
    auto bindings = onClick;  // a handler may change the list
    for (auto& b : bindings) {
        GameObject* t = b.target.get();
        if (!t) continue;
        Component* c = b.component.empty() ? nullptr : t->getByName(b.component);
        if (!c) {
            for (auto& comp : t->components())
                if (comp->type().ops.count(b.operation)) { c = comp.get(); break; }
        }
        if (c) c->invoke(b.operation);
    }
    return true;
}

void Text::describe(Describe<Text>& d) {
    describeWidget(d);
    d.field("text", &Text::text).field("fontSize", &Text::fontSize).field("align", &Text::align);
}

void Image::describe(Describe<Image>& d) {
    describeWidget(d);
    d.field("sprite", &Image::sprite).field("fillAmount", &Image::fillAmount);
}

void ScrollView::describe(Describe<ScrollView>& d) {
    describeWidget(d);
    d.field("scroll", &ScrollView::scroll).field("contentWidth", &ScrollView::contentWidth);
}

namespace {
int canvasOrder(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* c = p->get<Canvas>()) return c->order;
    return 0;
}
}  // namespace

bool pressAt(World& world, Vec2 point) {
    // The topmost widget under the point takes the press, so nothing clicks
    // through to what lies beneath; later objects draw on top.
    Widget* top = nullptr;
    int topOrder = 0;
    for (auto& o : world.objects()) {
        for (auto& c : o->components()) {
            auto* w = dynamic_cast<Widget*>(c.get());
            if (!w || !w->isActiveAndEnabled() || !w->contains(point)) continue;
            auto* b = dynamic_cast<Button*>(w);
            if (!b && !dynamic_cast<Image*>(w)) continue;  // texts let presses through
            int order = canvasOrder(*o);
            if (!top || order >= topOrder) { top = w; topOrder = order; }
        }
    }
    auto* b = dynamic_cast<Button*>(top);
    return b && b->press();
}

bool pressButtonNamed(World& world, const std::string& name) {
    for (auto& o : world.objects())
        if (o->name == name && !o->destroyed() && o->activeInHierarchy())
            if (auto* b = o->get<Button>(); b && b->canTakePress()) return b->press();
    return false;
}

}  // namespace sb

