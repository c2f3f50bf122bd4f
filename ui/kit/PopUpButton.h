// Menu-based choosers: the pop-up button (a menu of items, one selected, or a pull-down menu under a
// fixed title) and the combo box (a text field with a list of values to pick from).
#pragma once

#include "ui/kit/Controls.h"
#include "ui/kit/Menu.h"

#include <string>
#include <vector>

namespace kit {

class PopUpButton : public Control {
public:
    using Control::Control;

    std::shared_ptr<Menu> menu() const { return menu_; }
    // Pull-down: the first item is the title and choosing an item selects nothing.
    bool pullsDown = false;

    // Adds an item of that title at the end; an item of the same title is removed first.
    void addItemWithTitle(const std::string& title);
    void addItemsWithTitles(const std::vector<std::string>& titles);
    void removeItemWithTitle(const std::string& title);
    void removeAllItems();
    long numberOfItems() const { return static_cast<long>(menu_->numberOfItems()); }
    std::shared_ptr<MenuItem> itemAtIndex(long index) const;
    std::shared_ptr<MenuItem> itemWithTitle(const std::string& title) const { return menu_->itemWithTitle(title); }
    std::shared_ptr<MenuItem> lastItem() const;
    std::vector<std::string> itemTitles() const;

    // -1 when none is selected.
    long indexOfSelectedItem() const;
    std::shared_ptr<MenuItem> selectedItem() const { return selected_.lock(); }
    std::string titleOfSelectedItem() const;
    void selectItemAtIndex(long index);
    void selectItem(const std::shared_ptr<MenuItem>& item);
    bool selectItemWithTag(long tag);
    // The title shown: the selected item's, or in pull-down mode the first item's.
    std::string title() const;

    bool perform(const Selector& sel, const std::shared_ptr<Object>& sender) override;
    bool respondsTo(const Selector& sel) const override;
    void mouseDown(const Event& event) override;
    bool acceptsFirstMouse(const Event*) const override { return true; }
    Size intrinsicContentSize() const override { return {ViewNoIntrinsicMetric, 22}; }
    void draw(Rect dirty, GraphicsContext& context) override;

    // The action items added by title send to the button, which selects them and sends its own action.
    static constexpr const char* ItemChosenAction = "popUpItemChosen:";

protected:
    void setUp() override;

private:
    std::shared_ptr<Menu> menu_;
    std::weak_ptr<MenuItem> selected_;
};

class ComboBox : public TextField {
public:
    using TextField::TextField;

    const std::vector<Value>& objectValues() const { return items_; }
    void addItemWithObjectValue(const Value& value) { items_.push_back(value); }
    void addItemsWithObjectValues(const std::vector<Value>& values);
    void removeAllItems();
    long numberOfItems() const { return static_cast<long>(items_.size()); }
    Value itemObjectValueAtIndex(long index) const;
    // Shows the item's text; out of range selects nothing.
    void selectItemAtIndex(long index);
    long indexOfSelectedItem() const { return selected_; }
    // The items as a menu whose items select them.
    std::shared_ptr<Menu> dropDownMenu();

    bool perform(const Selector& sel, const std::shared_ptr<Object>& sender) override;
    bool respondsTo(const Selector& sel) const override;
    void keyDown(const Event& event) override;
    void draw(Rect dirty, GraphicsContext& context) override;
    void mouseDown(const Event& event) override;

    static constexpr const char* ItemChosenAction = "comboBoxItemChosen:";

private:
    std::vector<Value> items_;
    long selected_ = -1;
};

}  // namespace kit
