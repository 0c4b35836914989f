#pragma once
// Screen-space user interface state: canvases, buttons bound to component
// operations by name, texts, images with a fill amount, scroll views.
// Positions are logical screen pixels of a 1280x720 canvas, origin top-left.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

namespace sb {

constexpr float kCanvasWidth = 1280, kCanvasHeight = 720;

// Root of a screen-space tree. Widgets under an inactive canvas take no press.
class Canvas : public ComponentT<Canvas> {
    SB_COMPONENT(Canvas)
public:
    static void describe(Describe<Canvas>& d);
    int order = 0;          // higher canvases are on top
    bool overFade = false;  // drawn over the screen's fade, to be read as it goes dark
};

// Shared rectangle of every widget: its object's position is the centre.
class Widget : public Component {
public:
    Widget() = default;
    Vec2 size{100, 40};
    Color color;
    // Screen rectangle through its parents up to the outermost canvas, which
    // stands for the whole screen (its own place does not count).
    Vec2 screenCentre() const;
    Vec2 screenScale() const;
    bool contains(Vec2 screenPoint) const;

protected:
    template <class T>
    static void describeWidget(Describe<T>& d) { d.field("size", &T::size, atLeast(0, "px")).field("color", &T::color); }
};

// A press calls `operation` on the component `component` of `target`.
struct ButtonBinding {
    Ref<GameObject> target;
    std::string component, operation;
};

class Button : public ComponentT<Button, Widget> {
    SB_COMPONENT(Button)
public:
    static void describe(Describe<Button>& d);
    bool pressable = true;   // shown greyed out when false
    bool back = false;       // the screen's way back: Escape, Back or pad B press it
    std::string label;
    float labelSize = 0;     // pixel height of the label; 0: half the button's height, at most 40
    std::string sprite;
    // Bindings from data: onClick.N.target / .component / .operation
    Ref<GameObject> target;
    std::string component, operation;
    std::vector<ButtonBinding> onClick;

    void awake() override;
    // Carries out the press; false when the button cannot take it.
    bool press();
    bool canTakePress() const;
};

class Text : public ComponentT<Text, Widget> {
    SB_COMPONENT(Text)
public:
    static void describe(Describe<Text>& d);
    std::string text;
    float fontSize = 32;
    std::string align = "center";  // "left", "center", "right"
};

class Image : public ComponentT<Image, Widget> {
    SB_COMPONENT(Image)
public:
    static void describe(Describe<Image>& d);
    std::string sprite;
    float fillAmount = 1;          // 0..1, filled from the left
};

// Shifts its children by `scroll` pixels left and `scrollY` pixels up, over
// a content of `contentWidth` x `contentHeight` (its first child). What lies
// outside its rectangle is neither drawn nor pressed.
class ScrollView : public ComponentT<ScrollView, Widget> {
    SB_COMPONENT(ScrollView)
public:
    static void describe(Describe<ScrollView>& d);
    float scroll = 0, scrollY = 0;
    float contentWidth = 0, contentHeight = 0;

    GameObject* content() const;
    // Positions as a scroll list counts them, 0..1: across from the left end,
    // up from the bottom end (1 at the top). A content no larger than the view
    // reads 0 across and 1 up and does not move.
    float horizontalPosition() const;
    float verticalPosition() const;
    void setHorizontalPosition(float x);
    void setVerticalPosition(float y);
};

// The topmost button, image or list under a screen point (what a press there hits).
Widget* widgetAt(World& world, Vec2 screenPoint);
// Presses the topmost pressable button under a screen point; true if taken.
bool pressAt(World& world, Vec2 screenPoint);
// Presses the first active button on an object of that name; true if taken.
bool pressButtonNamed(World& world, const std::string& objectName);

}  // namespace sb
