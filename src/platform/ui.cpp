/*
 * Works out where widgets lie on the screen, finds the topmost one under a point and turns a press
 * into operations on components. A pointer press goes through pressAt() to widgetAt(), which tests
 * widgets with contains(), and then to Button::press(), which invokes the bindings. Screen
 * positions are not cached: each query walks up the parents, so it reflects the transforms and
 * scroll offsets of that moment.
 */
#include "platform/ui.h"

#include <algorithm>

#include "platform/world.h"

namespace sb {

namespace {
// The outermost canvas above (or at) an object: it stands for the screen, so
// its own place, and everything above it, do not count.
const GameObject* screenRoot(const GameObject& o) {
    // Overwritten on the way up, so the outermost canvas wins over nested ones. Without a canvas
    // it stays null, and the callers' walks run to the top of the tree.
    const GameObject* root = nullptr;
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->get<Canvas>()) root = p;
    return root;
}
}  // namespace

Vec2 Widget::screenScale() const {
    Vec2 s{1, 1};
    const GameObject* root = screenRoot(gameObject());
    for (const GameObject* o = &gameObject(); o && o != root; o = o->parent()) {
        Vec2 l = o->transform().localScale();
        s = {s.x * l.x, s.y * l.y};
    }
    return s;
}

Vec2 Widget::screenCentre() const {
    // Positions are canvas pixels added up from the canvas down, each scaled
    // by the objects above it; a scroll view shifts what it holds.
    std::vector<const GameObject*> chain;
    const GameObject* root = screenRoot(gameObject());
    for (const GameObject* o = &gameObject(); o && o != root; o = o->parent()) chain.push_back(o);
    Vec2 p, scale{1, 1};
    // The root is left out of the chain, so a scroll view on the canvas object itself has to be
    // applied here.
    if (root)
        if (auto* sv = root->get<ScrollView>()) p -= Vec2{sv->scroll, sv->scrollY};
    // Goes from the outermost object inwards, because a position is scaled only by what lies above
    // it: a parent at x 100 with scale 2 and a child at x 10 give 120.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = (*it)->transform();
        p += Vec2{t.localPosition().x * scale.x, t.localPosition().y * scale.y};
        scale = {scale.x * t.localScale().x, scale.y * t.localScale().y};
        // A scroll view shifts what it holds but not itself, so the object being measured is
        // skipped.
        if (auto* sv = (*it)->get<ScrollView>(); sv && *it != &gameObject())
            p -= Vec2{sv->scroll * scale.x, sv->scrollY * scale.y};
    }
    return p;
}

bool Widget::contains(Vec2 s) const {
    Vec2 c = screenCentre(), k = screenScale();
    // The absolute value keeps a mirrored widget, one with negative scale, pressable. A width or
    // height of zero contains no point.
    float hx = std::abs(size.x * k.x) / 2, hy = std::abs(size.y * k.y) / 2;
    if (!(hx > 0 && hy > 0 && std::abs(s.x - c.x) <= hx && std::abs(s.y - c.y) <= hy)) return false;
    // A scroll view clips what it holds.
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* sv = o->get<ScrollView>(); sv && sv->isActiveAndEnabled()) return sv->contains(s);
    // Reached only when no active scroll view lies above. Otherwise the nearest one answers, and
    // its own contains() asks the views further out.
    return true;
}

void Canvas::describe(Describe<Canvas>& d) { d.field("order", &Canvas::order).field("overFade", &Canvas::overFade); }

void Button::describe(Describe<Button>& d) {
    describeWidget(d);
    d.field("pressable", &Button::pressable).field("back", &Button::back).field("label", &Button::label)
        .field("labelSize", &Button::labelSize).field("sprite", &Button::sprite)
        .field("target", &Button::target).field("component", &Button::component)
        .operationField("operation", &Button::operation, &Button::target, &Button::component);
}

void Button::awake() {
    // The operation set through the plain fields goes in front, so it runs before the other
    // bindings.
    if (!operation.empty()) onClick.insert(onClick.begin(), ButtonBinding{target, component, operation});
}

bool Button::canTakePress() const {
    if (!pressable || !isActiveAndEnabled()) return false;
    // It must sit under an active canvas.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->get<Canvas>()) return c->isActiveAndEnabled();
    // The nearest canvas alone decides in the loop above; a button with no canvas over it takes no
    // press.
    return false;
}

bool Button::press() {
    if (!canTakePress()) return false;
    auto bindings = onClick;  // a handler may change the list
    for (auto& b : bindings) {
        GameObject* t = b.target.get();
        // A binding whose target is gone is skipped, and the others still run.
        if (!t) continue;
        Component* c = b.component.empty() ? nullptr : t->getByName(b.component);
        // With no component named, or none found by that name, the first component that offers the
        // operation is used.
        if (!c) {
            for (auto& comp : t->components())
                if (comp->type().ops.count(b.operation)) { c = comp.get(); break; }
        }
        if (c) c->invoke(b.operation);
    }
    // True means the press was accepted, even if no binding found anything to call.
    return true;
}

void Text::describe(Describe<Text>& d) {
    describeWidget(d);
    d.field("text", &Text::text).field("fontSize", &Text::fontSize, positive("px"))
        .field("align", &Text::align, oneOf({"left", "center", "right"}));
}

void Image::describe(Describe<Image>& d) {
    describeWidget(d);
    d.field("sprite", &Image::sprite).field("fillAmount", &Image::fillAmount, range(0, 1));
}

void ScrollView::describe(Describe<ScrollView>& d) {
    describeWidget(d);
    d.field("scroll", &ScrollView::scroll, unit("px")).field("scrollY", &ScrollView::scrollY, unit("px"))
        .field("contentWidth", &ScrollView::contentWidth, atLeast(0, "px"))
        .field("contentHeight", &ScrollView::contentHeight, atLeast(0, "px"));
}

GameObject* ScrollView::content() const {
    const auto& kids = gameObject().children();
    return kids.empty() ? nullptr : kids.front();
}

float ScrollView::horizontalPosition() const {
    // The range is the farthest useful scroll: content 1000 wide in a view of 400 gives 600, so a
    // scroll of 150 reads 0.25.
    float range = contentWidth - size.x;
    return range > 0 ? std::clamp(scroll / range, 0.0f, 1.0f) : 0;
}

float ScrollView::verticalPosition() const {
    float range = contentHeight - size.y;
    // scrollY counts down from the top while the position counts up from the bottom, hence the
    // flip: scrollY 0 reads 1.
    return range > 0 ? 1 - std::clamp(scrollY / range, 0.0f, 1.0f) : 1;
}

void ScrollView::setHorizontalPosition(float x) {
    float range = contentWidth - size.x;
    scroll = range > 0 ? std::clamp(x, 0.0f, 1.0f) * range : 0;
}

void ScrollView::setVerticalPosition(float y) {
    float range = contentHeight - size.y;
    // Inverse of verticalPosition(). Content that fits the view resets the scroll to 0.
    scrollY = range > 0 ? (1 - std::clamp(y, 0.0f, 1.0f)) * range : 0;
}

namespace {
// Takes the nearest canvas, unlike screenRoot(), so a nested canvas can set its own order.
int canvasOrder(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (auto* c = p->get<Canvas>()) return c->order;
    return 0;
}
}  // namespace

Widget* widgetAt(World& world, Vec2 point) {
    // Buttons, images and lists take presses (texts let them through); later
    // objects and higher canvases lie on top.
    Widget* top = nullptr;
    int topOrder = 0;
    for (auto& o : world.objects()) {
        for (auto& c : o->components()) {
            auto* w = dynamic_cast<Widget*>(c.get());
            if (!w || !w->isActiveAndEnabled() || !w->contains(point)) continue;
            if (!dynamic_cast<Button*>(w) && !dynamic_cast<Image*>(w) && !dynamic_cast<ScrollView*>(w)) continue;
            int order = canvasOrder(*o);
            // With equal orders the later object replaces the earlier one; a lower order does not.
            if (!top || order >= topOrder) { top = w; topOrder = order; }
        }
    }
    return top;
}

bool pressAt(World& world, Vec2 point) {
    // Only the topmost widget under the point counts, so nothing clicks
    // through to what lies beneath.
    auto* b = dynamic_cast<Button*>(widgetAt(world, point));
    // An image or list on top makes the cast null, so it blocks the button beneath it.
    if (!b || !b->canTakePress()) return false;
    // Selecting before the press lets a handler that selects something else have the last word.
    world.selectUi(&b->gameObject());
    return b->press();
}

// Does no hit test, so a covered or off-screen button can be pressed too. Objects of that name
// whose button cannot take a press are passed over and the search goes on.
bool pressButtonNamed(World& world, const std::string& name) {
    for (auto& o : world.objects())
        if (o->name == name && !o->destroyed() && o->activeInHierarchy())
            if (auto* b = o->get<Button>(); b && b->canTakePress()) return b->press();
    return false;
}

}  // namespace sb

