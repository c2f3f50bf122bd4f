// Pop-up buttons and combo boxes through the shared menu builders: adding by title replaces an item of
// that title, tagged separators, items chosen from the open menu, the combo box's list replaced whole,
// and the table's last visible row.
#include "ui/framework/controls/KitExtensions.h"
#include "ui/kit/ScrollView.h"
#include "ui/kit/Window.h"
#include "ui/kit/testing/Testing.h"

#include <gtest/gtest.h>

namespace {

using kit::Rect;

class Handler final : public kit::Responder {
public:
    std::vector<std::pair<std::string, long>> performed;
    bool respondsTo(const kit::Selector& sel) const override { return sel.name() == "pick:" || sel.name() == "changed:"; }
    bool perform(const kit::Selector& sel, const std::shared_ptr<kit::Object>& sender) override {
        if (!respondsTo(sel)) return false;
        auto item = std::dynamic_pointer_cast<kit::MenuItem>(sender);
        performed.emplace_back(sel.name(), item ? item->tag : -1);
        return true;
    }
};

TEST(PopUpButtonBuilders, AddingATitleAgainReplacesItAndSeparatorsCarryTheirTag) {
    auto button = kit::make<kit::PopUpButton>(Rect(0, 0, 160, 22));
    auto handler = kit::make<Handler>();
    auto first = framework::addItemWithTitle(*button, "Table", "pick:", "t", 1, handler);
    framework::addSeparatorItemWithTag(*button, 99);
    framework::addItemWithTitle(*button, "View", "pick:", "", 2, handler);
    auto again = framework::addItemWithTitle(*button, "Table", "pick:", "", 3, handler);
    EXPECT_EQ(button->itemTitles(), (std::vector<std::string>{"", "View", "Table"}));
    EXPECT_TRUE(button->itemAtIndex(0)->isSeparatorItem());
    EXPECT_EQ(button->itemAtIndex(0)->tag, 99);
    EXPECT_EQ(again, button->lastItem());
    EXPECT_NE(again, first);
    EXPECT_EQ(again->tag, 3);
    EXPECT_EQ(again->target.lock(), handler);
    EXPECT_EQ(again->action.name(), "pick:");
    // The first item added was selected; it went with its title, and the first item took its place.
    EXPECT_EQ(button->indexOfSelectedItem(), 0);
    EXPECT_TRUE(button->selectItemWithTag(2));
    EXPECT_EQ(button->titleOfSelectedItem(), "View");
}

TEST(PopUpButtonMenus, AnItemChosenFromTheOpenMenuIsSelectedAndSendsTheButtonsAction) {
    auto window = kit::make<kit::Window>(Rect(100, 100, 300, 120), "Pop-up");
    auto content = kit::make<kit::View>();
    auto button = kit::make<kit::PopUpButton>(Rect(20, 50, 160, 22));
    auto handler = kit::make<Handler>();
    button->addItemsWithTitles({"Ascending", "Descending"});
    button->setTarget(handler);
    button->setAction("changed:");
    window->setContentView(content);
    content->addSubview(button);
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(kit::test::waitForWindowShown(window));
    EXPECT_EQ(button->titleOfSelectedItem(), "Ascending");
    kit::test::click(window, {60, 60});
    ASSERT_TRUE(kit::test::waitUntil([] { return kit::test::isMenuOpen(); }));
    auto entries = kit::test::openMenuEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].checked);
    ASSERT_TRUE(kit::test::chooseOpenMenuItem("Descending"));
    EXPECT_TRUE(kit::test::waitUntil([&] { return button->indexOfSelectedItem() == 1; }));
    EXPECT_EQ(handler->performed, (std::vector<std::pair<std::string, long>>{{"changed:", -1}}));
}

TEST(ComboBoxList, SetDropDownListReplacesTheItemsAndAChosenItemFillsTheField) {
    auto window = kit::make<kit::Window>(Rect(100, 100, 300, 120), "Combo");
    auto content = kit::make<kit::View>();
    auto box = kit::make<kit::ComboBox>(Rect(20, 50, 200, 22));
    window->setContentView(content);
    content->addSubview(box);
    box->addItemWithObjectValue("old");
    framework::setDropDownList(*box, {kit::Value("utf8"), kit::Value("latin1"), kit::Value(42)});
    EXPECT_EQ(box->numberOfItems(), 3);
    EXPECT_EQ(box->itemObjectValueAtIndex(2).toString(), "42");
    framework::setDropDownList(*box, {});
    EXPECT_EQ(box->numberOfItems(), 0);
    framework::setDropDownList(*box, {kit::Value("utf8"), kit::Value("latin1")});
    window->makeKeyAndOrderFront();
    ASSERT_TRUE(kit::test::waitForWindowShown(window));
    kit::test::click(window, {212, 60});  // the arrow
    ASSERT_TRUE(kit::test::waitUntil([] { return kit::test::isMenuOpen(); }));
    ASSERT_TRUE(kit::test::chooseOpenMenuItem("latin1"));
    EXPECT_TRUE(kit::test::waitUntil([&] { return box->stringValue() == "latin1"; }));
    EXPECT_EQ(box->indexOfSelectedItem(), 1);
}

class ManyRows final : public kit::TableViewDataSource {
public:
    long count = 100;
    long numberOfRowsInTableView(kit::TableView&) override { return count; }
};

TEST(TableLastVisibleRow, IsTheRowAtTheBottomEdgeOfTheClipViewOrNone) {
    auto scroll = kit::make<kit::ScrollView>(Rect(0, 0, 200, 100));
    auto table = kit::make<kit::TableView>(Rect(0, 0, 200, 100));
    auto rows = std::make_shared<ManyRows>();
    table->addTableColumn(kit::make<kit::TableColumn>("a"));
    table->setDataSource(rows);
    scroll->setDocumentView(table);
    table->reloadData();
    EXPECT_EQ(framework::lastVisibleRow(*table), 4);  // rows of 20 points: 0 to 4 fill 100
    table->scrollRowToVisible(50);
    EXPECT_EQ(framework::lastVisibleRow(*table), 50);
    rows->count = 2;
    table->reloadData();
    EXPECT_EQ(framework::lastVisibleRow(*table), -1);  // the bottom edge lies below the last row
}

}  // namespace
