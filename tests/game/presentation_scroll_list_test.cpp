// The scroll list that keeps the selected entry in view, with the list's
// clipping of presses and the focus reaching entries scrolled out of view.
#include <gtest/gtest.h>

#include "platform/ui.h"
#include "platform/ui_focus.h"
#include "presentation/scroll_list.h"
#include "support/test_world.h"

namespace {

// A 400 x 300 view at (640, 360) over a 1000 px tall content of ten 100 px
// entries, the first at the top.
struct ListFixture {
    sbtest::TestWorld w;
    sb::ScrollView* view = nullptr;
    ggg* keeper = nullptr;
    std::vector<sb::Button*> entries;
    sb::Button* outside = nullptr;

    ListFixture() {
        sb::GameObject* canvas = w->createDormant("canvas");
        canvas->add<sb::Canvas>();
        sb::GameObject* list = w->createDormant("list", canvas);
        list->transform().setLocalPosition({640, 360});
        view = list->add<sb::ScrollView>();
        view->size = {400, 300};
        view->contentHeight = 1000;
        sb::GameObject* content = w->createDormant("content", list);
        content->transform().setLocalPosition({0, (1000 - 300) / 2.0f});
        for (int i = 0; i < 10; ++i) {
            sb::GameObject* e = w->createDormant("entry" + std::to_string(i), content);
            e->transform().setLocalPosition({0, -500 + 50 + 100.0f * i});
            auto* b = e->add<sb::Button>();
            b->size = {380, 90};
            entries.push_back(b);
        }
        sb::GameObject* back = w->createDormant("back", canvas);
        back->transform().setLocalPosition({640, 650});
        outside = back->add<sb::Button>();
        outside->size = {200, 84};
        keeper = list->add<ggg>();
        w->wake(*canvas);
    }
    // The entry's top and bottom on screen.
    std::pair<float, float> span(int i) const {
        float c = entries[i]->screenCentre().y;
        return {c - 45, c + 45};
    }
};

}  // namespace

TEST(ScrollList, AnEntryAlreadyInViewDoesNotMoveTheList) {
    for (int selected : {0, 1, 2}) {
        ListFixture f;
        f.w->selectUi(&f.entries[selected]->gameObject());
        f.w.frames(30);
        EXPECT_EQ(f.view->scrollY, 0) << "entry " << selected;
        EXPECT_EQ(f.view->verticalPosition(), 1);
    }
}

TEST(ScrollList, TheListEasesUntilTheSelectedEntryIsFullyInView) {
    ListFixture f;
    f.view->scroll = 0;
    f.w->selectUi(&f.entries[6]->gameObject());  // 605..695 down the content, below the view
    f.w.frames(1);
    // One frame moves a sixth of the way (speed 10 over 1/60 s).
    EXPECT_NEAR(f.view->scrollY, 395 / 6.0f, 0.5f);
    f.w.frames(120);
    EXPECT_NEAR(f.view->scrollY, 395, 0.5f) << "its lower edge meets the view's";
    auto [top, bottom] = f.span(6);
    EXPECT_LE(bottom, 360 + 150 + 1);

    f.w->selectUi(&f.entries[1]->gameObject());  // back above the view
    f.w.frames(120);
    EXPECT_NEAR(f.view->scrollY, 105, 0.5f) << "its upper edge meets the view's";
    EXPECT_GE(f.span(1).first, 360 - 150 - 1);
}

TEST(ScrollList, ASelectionOutsideTheListOrNoneLeavesItAlone) {
    ListFixture f;
    f.view->scrollY = 250;
    f.w->selectUi(&f.outside->gameObject());
    f.w.frames(30);
    EXPECT_EQ(f.view->scrollY, 250);
    f.w->selectUi(nullptr);
    f.w.frames(30);
    EXPECT_EQ(f.view->scrollY, 250);
    f.view->contentHeight = 200;  // shorter than the view: nothing to scroll
    f.w->selectUi(&f.entries[9]->gameObject());
    f.w.frames(30);
    EXPECT_EQ(f.view->scrollY, 250);
}

TEST(ScrollList, KeysWalkTheWholeListAndPressesMissWhatItHides) {
    ListFixture f;
    sb::UiFocus focus = sb::UiFocus::at(*f.w, *f.entries[0]);
    for (int i = 1; i < 10; ++i) {
        focus.move(*f.w, {0, 1});
        ASSERT_EQ(focus.current(*f.w), f.entries[i]) << "down from entry " << i - 1;
        f.w.frames(120);
        auto [top, bottom] = f.span(i);
        EXPECT_GE(top, 210 - 1);
        EXPECT_LE(bottom, 510 + 1);
    }
    focus.move(*f.w, {0, 1});
    EXPECT_EQ(focus.current(*f.w), f.outside) << "past the end the focus leaves the list";

    // Scrolled by one entry, the first lies above the view, on the screen but
    // not shown: a press there misses it.
    f.view->scrollY = 100;
    const sb::Vec2 hidden = f.entries[0]->screenCentre();
    ASSERT_LT(hidden.y, 210);
    EXPECT_EQ(sb::widgetAt(*f.w, hidden), nullptr);
    EXPECT_FALSE(sb::pressAt(*f.w, hidden));
    // A press on a partly shown entry selects it and the list brings it in.
    f.view->scrollY = 160;
    ASSERT_TRUE(sb::pressAt(*f.w, {640, 505}));
    EXPECT_EQ(f.w->selectedUi(), &f.entries[4]->gameObject());
    f.w.frames(120);
    EXPECT_NEAR(f.view->scrollY, 195, 0.5f);
}
