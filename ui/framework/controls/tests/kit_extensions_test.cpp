// The text-field, split-view and tab-view helpers.
#include "ui/framework/controls/KitExtensions.h"

#include <gtest/gtest.h>

namespace {

using kit::Rect;

TEST(KitExtensions, TextOrPlaceholder) {
    auto field = kit::make<kit::TextField>(Rect(0, 0, 100, 22));
    EXPECT_EQ(framework::stringValueOrPlaceholderStringIfEmpty(*field), "");
    field->setPlaceholderString("Search");
    EXPECT_EQ(framework::stringValueOrPlaceholderStringIfEmpty(*field), "Search");
    field->setStringValue("pg_class");
    EXPECT_EQ(framework::stringValueOrPlaceholderStringIfEmpty(*field), "pg_class");
}

TEST(KitExtensions, SubviewWidthsOfTheFirstTheLastAndAMiddleSubview) {
    auto split = kit::make<kit::SplitView>(Rect(0, 0, 302, 100));
    for (int i = 0; i < 3; ++i) split->addSubview(kit::make<kit::View>(Rect(0, 0, 100, 100)));
    split->adjustSubviews();
    const auto& s = split->subviews();
    auto widths = [&s] { return std::vector<double>{s[0]->frame().size.width, s[1]->frame().size.width, s[2]->frame().size.width}; };
    EXPECT_EQ(widths(), (std::vector<double>{100, 100, 100}));
    framework::setSubviewWidthAtIndex(*split, 60, 0);
    EXPECT_EQ(widths(), (std::vector<double>{60, 140, 100}));
    // The last one: the divider before it goes to the split's width less the width (the divider's own
    // point comes out of the last subview).
    framework::setSubviewWidthAtIndex(*split, 50, 2);
    EXPECT_EQ(widths(), (std::vector<double>{60, 191, 49}));
    EXPECT_EQ(s[2]->frame().minX(), 253);
    framework::setSubviewWidthAtIndex(*split, 120, 1);  // the divider after it moves
    EXPECT_EQ(widths(), (std::vector<double>{60, 120, 120}));
    EXPECT_EQ(s[1]->frame().minX(), 61);
    framework::setSubviewWidthAtIndex(*split, 500, 1);  // no more than the neighbour can give
    EXPECT_EQ(widths(), (std::vector<double>{60, 240, 0}));
}

TEST(KitExtensions, SelectedTabIndexIsNotFoundWithoutASelection) {
    auto tabs = kit::make<kit::TabView>(Rect(0, 0, 200, 100));
    EXPECT_EQ(framework::selectedTabIndex(*tabs), 9223372036854775807LL);
    auto first = kit::make<kit::View>(), second = kit::make<kit::View>();
    tabs->addTabViewItem({"sql", "SQL", first});
    tabs->addTabViewItem({"ddl", "DDL", second});
    EXPECT_EQ(framework::selectedTabIndex(*tabs), 0);
    tabs->selectTabViewItemAtIndex(1);
    EXPECT_EQ(framework::selectedTabIndex(*tabs), 1);
    EXPECT_EQ(second->superview(), tabs);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(second->frame(), Rect(0, 0, 200, 100));
    tabs->selectTabViewItemAtIndex(7);
    EXPECT_EQ(framework::selectedTabIndex(*tabs), framework::NotFound);
}

}  // namespace
