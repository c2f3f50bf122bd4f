#include "ui/kit/PopUpButton.h"

#include "ui/kit/Image.h"
#include "ui/kit/Window.h"

#include <algorithm>

namespace kit {

// ---- Pop-up button ----

void PopUpButton::setUp() {
    Control::setUp();
    menu_ = make<Menu>("pop-up");
    menu_->autoenablesItems = false;
}

void PopUpButton::addItemWithTitle(const std::string& title) {
    removeItemWithTitle(title);
    auto item = make<MenuItem>(title, Selector(ItemChosenAction), "");
    item->setTarget(self<Responder>());
    menu_->addItem(item);
    if (!pullsDown && !selectedItem()) selectItem(item);
    setNeedsDisplay();
}

void PopUpButton::addItemsWithTitles(const std::vector<std::string>& titles) {
    for (auto& t : titles) addItemWithTitle(t);
}

void PopUpButton::removeItemWithTitle(const std::string& title) {
    if (auto item = menu_->itemWithTitle(title)) {
        bool wasSelected = item == selectedItem();
        menu_->removeItem(item);
        if (wasSelected) selectItemAtIndex(menu_->numberOfItems() > 0 ? 0 : -1);
    }
}

void PopUpButton::removeAllItems() {
    menu_->removeAllItems();
    selected_.reset();
    setNeedsDisplay();
}

std::shared_ptr<MenuItem> PopUpButton::itemAtIndex(long index) const {
    return index < 0 ? nullptr : menu_->itemAtIndex(static_cast<std::size_t>(index));
}

std::shared_ptr<MenuItem> PopUpButton::lastItem() const {
    return menu_->numberOfItems() == 0 ? nullptr : menu_->items().back();
}

std::vector<std::string> PopUpButton::itemTitles() const {
    std::vector<std::string> out;
    for (auto& i : menu_->items()) out.push_back(i->title);
    return out;
}

long PopUpButton::indexOfSelectedItem() const {
    auto s = selectedItem();
    auto& items = menu_->items();
    auto it = std::find(items.begin(), items.end(), s);
    return s && it != items.end() ? static_cast<long>(it - items.begin()) : -1;
}

std::string PopUpButton::titleOfSelectedItem() const {
    auto s = selectedItem();
    return s ? s->title : std::string();
}

void PopUpButton::selectItemAtIndex(long index) { selectItem(itemAtIndex(index)); }

void PopUpButton::selectItem(const std::shared_ptr<MenuItem>& item) {
    for (auto& i : menu_->items()) i->state = i == item && !pullsDown ? 1 : 0;
    selected_ = item && item->menu() == menu_ ? item : nullptr;
    setNeedsDisplay();
}

bool PopUpButton::selectItemWithTag(long tag) {
    auto item = menu_->itemWithTag(tag);
    if (!item) return false;
    selectItem(item);
    return true;
}

std::string PopUpButton::title() const {
    if (pullsDown) return menu_->numberOfItems() > 0 ? menu_->items().front()->title : std::string();
    return titleOfSelectedItem();
}

bool PopUpButton::respondsTo(const Selector& sel) const { return sel.name() == ItemChosenAction || Control::respondsTo(sel); }

bool PopUpButton::perform(const Selector& sel, const std::shared_ptr<Object>& sender) {
    if (sel.name() != ItemChosenAction) return Control::perform(sel, sender);
    if (auto item = std::dynamic_pointer_cast<MenuItem>(sender); item && !pullsDown) selectItem(item);
    sendAction();
    return true;
}

void PopUpButton::mouseDown(const Event&) {
    if (!isEnabled() || menu_->numberOfItems() == 0) return;
    Menu::popUpContextMenu(menu_, window(), convertPointToView(Point{0, 0}, nullptr));
}

void PopUpButton::draw(Rect, GraphicsContext& context) {
    Appearance a = effectiveAppearance();
    Rect b = bounds();
    Path p;
    p.addRoundedRect(Rect(0.5, 0.5, b.size.width - 1, b.size.height - 1), 4, 4);
    context.fill(p, Color::controlBackgroundColor().resolved(a));
    context.stroke(p, Color::gridColor().resolved(a), 1);
    Color ink = Color::textColor().resolved(a);
    context.drawText(title(), Point{8, context.isFlipped() ? b.size.height - 7 : 7}, ink, 12);
    double cx = b.size.width - 12, cy = b.size.height / 2;
    Path arrow;
    arrow.moveTo({cx - 4, cy + 2});
    arrow.lineTo({cx + 4, cy + 2});
    arrow.lineTo({cx, cy - 3});
    arrow.close();
    context.fill(arrow, ink);
}

// ---- Combo box ----

void ComboBox::addItemsWithObjectValues(const std::vector<Value>& values) {
    items_.insert(items_.end(), values.begin(), values.end());
}

void ComboBox::removeAllItems() {
    items_.clear();
    selected_ = -1;
}

Value ComboBox::itemObjectValueAtIndex(long index) const {
    return index >= 0 && index < numberOfItems() ? items_[static_cast<std::size_t>(index)] : Value();
}

void ComboBox::selectItemAtIndex(long index) {
    if (index < 0 || index >= numberOfItems()) {
        selected_ = -1;
        return;
    }
    selected_ = index;
    setStringValue(items_[static_cast<std::size_t>(index)].toString());
}

std::shared_ptr<Menu> ComboBox::dropDownMenu() {
    auto menu = make<Menu>("combo");
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto item = menu->addItemWithTitle(items_[i].toString(), ItemChosenAction, "", static_cast<long>(i), self<Responder>());
        item->state = static_cast<long>(i) == selected_ ? 1 : 0;
    }
    return menu;
}

bool ComboBox::respondsTo(const Selector& sel) const { return sel.name() == ItemChosenAction || TextField::respondsTo(sel); }

bool ComboBox::perform(const Selector& sel, const std::shared_ptr<Object>& sender) {
    if (sel.name() != ItemChosenAction) return TextField::perform(sel, sender);
    if (auto item = std::dynamic_pointer_cast<MenuItem>(sender)) selectItemAtIndex(item->tag);
    sendAction();
    return true;
}

void ComboBox::keyDown(const Event& event) {
    selected_ = -1;  // typed text is no item of the list
    TextField::keyDown(event);
}

void ComboBox::mouseDown(const Event& event) {
    // The arrow at the right end opens the list.
    Point p = convertPointFromView(event.locationInWindow, nullptr);
    if (p.x >= bounds().size.width - 20 && !items_.empty()) {
        Menu::popUpContextMenu(dropDownMenu(), window(), convertPointToView(Point{0, 0}, nullptr));
        return;
    }
    TextField::mouseDown(event);
}

void ComboBox::draw(Rect dirty, GraphicsContext& context) {
    TextField::draw(dirty, context);
    Rect b = bounds();
    double cx = b.size.width - 10, cy = b.size.height / 2;
    Path arrow;
    arrow.moveTo({cx - 4, cy + 2});
    arrow.lineTo({cx + 4, cy + 2});
    arrow.lineTo({cx, cy - 3});
    arrow.close();
    context.fill(arrow, Color::textColor().resolved(effectiveAppearance()));
}

}  // namespace kit
