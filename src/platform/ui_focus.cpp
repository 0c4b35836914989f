#include "platform/ui_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui.h"
#include "platform/world.h"

namespace sb {

namespace {

bool onCanvas(Vec2 p) { return p.x >= 0 && p.x <= kCanvasWidth && p.y >= 0 && p.y <= kCanvasHeight; }

bool within(const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

const ScrollView* holdingList(const Button& b) {
    for (const GameObject* o = b.gameObject().parent(); o; o = o->parent())
        if (auto* sv = o->get<ScrollView>(); sv && sv->isActiveAndEnabled()) return sv;
    return nullptr;
}

// A press at its centre would reach it: nothing lies over it but its own parts.
// An entry a list has scrolled out of view is in reach while the list's edge
// nearest to it is: moving the focus there scrolls it into view.
bool reachable(World& world, Button& b) {
    if (b.gameObject().destroyed() || !b.canTakePress()) return false;
    Vec2 c = b.screenCentre();
    const GameObject* owner = &b.gameObject();
    if (const ScrollView* list = holdingList(b); list && !list->contains(c)) {
        Vec2 mid = list->screenCentre(), k = list->screenScale();
        Vec2 half{std::max(0.0f, std::fabs(list->size.x * k.x) / 2 - 1), std::max(0.0f, std::fabs(list->size.y * k.y) / 2 - 1)};
        c = {std::clamp(c.x, mid.x - half.x, mid.x + half.x), std::clamp(c.y, mid.y - half.y, mid.y + half.y)};
        owner = &list->gameObject();
    }
    if (!onCanvas(c)) return false;
    Widget* top = widgetAt(world, c);
    return top && within(&top->gameObject(), *owner);
}

// Where the focus starts: the button nearest the middle of the screen, the
// screen's main choice as menus lay them out.
Button* first(const std::vector<Button*>& buttons) {
    const Vec2 middle{kCanvasWidth / 2, kCanvasHeight / 2};
    Button* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Button* b : buttons)
        if (float d = distance(b->screenCentre(), middle); d < bestDistance) { best = b; bestDistance = d; }
    return best;
}

}  // namespace

std::vector<Button*> UiFocus::inReach(World& world) {
    std::vector<Button*> out;
    for (auto& o : world.objects())
        if (auto* b = o->get<Button>(); b && reachable(world, *b)) out.push_back(b);
    return out;
}

Button* UiFocus::current(World& world) {
    GameObject* o = world.selectedUi();
    auto* b = o ? o->get<Button>() : nullptr;
    return b && reachable(world, *b) ? b : nullptr;
}

UiFocus UiFocus::at(World& world, Button& b) {
    UiFocus f;
    world.selectUi(&b.gameObject());
    f.visible_ = true;
    return f;
}

void UiFocus::move(World& world, Vec2 dir) {
    visible_ = true;
    auto buttons = inReach(world);
    Button* from = current(world);
    if (!from) {
        Button* b = first(buttons);
        world.selectUi(b ? &b->gameObject() : nullptr);
        return;
    }
    const Vec2 at = from->screenCentre();
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : buttons) {
        if (b == from) continue;
        Vec2 d = b->screenCentre() - at;
        float ahead = d.x * dir.x + d.y * dir.y;
        float aside = std::fabs(d.x * dir.y - d.y * dir.x);
        if (ahead <= 1) continue;
        // Straight ahead wins over a nearer button far to the side.
        float score = ahead + 2 * aside;
        if (score < bestScore) { best = b; bestScore = score; }
    }
    if (best) world.selectUi(&best->gameObject());
}

Button* UiFocus::target(World& world) {
    visible_ = true;
    if (Button* b = current(world)) return b;
    move(world, {0, 0});
    return nullptr;
}

bool UiFocus::press(World& world) {
    Button* b = target(world);
    return b && b->press();
}

Button* UiFocus::wayBack(World& world) {
    // The last one stands on top, as with presses.
    Button* way = nullptr;
    for (Button* b : inReach(world))
        if (b->back) way = b;
    return way;
}

bool UiFocus::back(World& world) {
    Button* b = wayBack(world);
    return b && b->press();
}

}  // namespace sb
