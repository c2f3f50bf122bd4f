// Controls (buttons, text fields), split views and tabless tab views.
#pragma once

#include "ui/kit/Value.h"
#include "ui/kit/View.h"

#include <functional>
#include <string>
#include <vector>

namespace kit {

// A view that sends its action to its target (weak; none: up the key window's responder chain).
class Control : public View {
public:
    using View::View;

    std::shared_ptr<Responder> target() const { return target_.lock(); }
    void setTarget(const std::shared_ptr<Responder>& t) { target_ = t; }
    const Selector& action() const { return action_; }
    void setAction(Selector a) { action_ = std::move(a); }
    long tag = 0;
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    const Value& objectValue() const { return value_; }
    void setObjectValue(Value v);

    // Sends the control's action (or the one given) with the control as sender; false when disabled,
    // without an action, or when nobody handled it.
    bool sendAction(const Selector& action = {});

private:
    std::weak_ptr<Responder> target_;
    Selector action_;
    bool enabled_ = true;
    Value value_;
};

// Push buttons, check boxes, radio buttons, borderless and image buttons.
class Button : public Control {
public:
    enum class Type { MomentaryPush, Switch, Radio };
    enum class Style { Push, Borderless, Image };
    using Control::Control;

    Type buttonType = Type::MomentaryPush;
    Style style = Style::Push;
    std::string title;
    std::string imageName;
    // Pressed by the key window's keys when set (a key-equivalent string, "\r" for Return).
    std::string keyEquivalent;
    unsigned keyEquivalentModifierMask = 0;
    // 0 off, 1 on, -1 mixed; check boxes and radio buttons keep it.
    long state() const { return state_; }
    void setState(long s);

    // As a click would: switches a check box, turns a radio button on, and sends the action.
    void performClick();
    bool performKeyEquivalent(const Event& event) override;
    void mouseDown(const Event& event) override;
    bool acceptsFirstMouse(const Event*) const override { return true; }
    Size intrinsicContentSize() const override;
    void draw(Rect dirty, GraphicsContext& context) override;

private:
    long state_ = 0;
};

// A one-line text field. Editable fields take the focus and edit their text with the keys they get.
class TextField : public Control {
public:
    using Control::Control;

    const std::string& stringValue() const { return text_; }
    void setStringValue(std::string text);
    const std::string& placeholderString() const { return placeholder_; }
    void setPlaceholderString(std::string text);
    bool isEditable() const { return editable_; }
    void setEditable(bool on) { editable_ = on; }

    // Run after each edit by a key, and when the field gives up the focus after an edit.
    std::function<void(TextField&)> onTextDidChange;
    std::function<void(TextField&)> onTextDidEndEditing;

    bool acceptsFirstResponder() const override { return editable_; }
    bool resignFirstResponder() override;
    void keyDown(const Event& event) override;
    Size intrinsicContentSize() const override { return {ViewNoIntrinsicMetric, 22}; }
    void draw(Rect dirty, GraphicsContext& context) override;

private:
    std::string text_, placeholder_;
    bool editable_ = true;
    bool edited_ = false;
};

// Subviews side by side (vertical dividers) or stacked from the top (horizontal dividers), with a
// divider between each two.
class SplitView : public View {
public:
    using View::View;

    bool isVertical() const { return vertical_; }
    void setVertical(bool on);
    double dividerThickness() const { return 1; }
    // Lays the subviews out again, sharing the room as their sizes stand.
    void adjustSubviews();
    // Moves a divider to a position along the split (x for vertical dividers, from the top otherwise);
    // the subviews on either side give and take the room.
    void setPositionOfDividerAtIndex(double position, std::size_t index);
    void setFrame(Rect frame) override;

private:
    double length(const View& v) const { return vertical_ ? v.frame().size.width : v.frame().size.height; }
    void place(const std::vector<double>& lengths);
    bool vertical_ = true;
};

// A tab view without tabs: it shows the view of its selected item, filling itself.
class TabView : public View {
public:
    struct Item {
        std::string identifier;
        std::string label;
        std::shared_ptr<View> view;
    };
    using View::View;

    const std::vector<Item>& tabViewItems() const { return items_; }
    void addTabViewItem(Item item);
    void removeTabViewItemAtIndex(std::size_t index);
    // Out of range: nothing is selected.
    void selectTabViewItemAtIndex(long long index);
    // The selected item's index, or -1 when none is.
    long long indexOfSelectedTabViewItem() const { return selected_; }

private:
    std::vector<Item> items_;
    long long selected_ = -1;
};

}  // namespace kit
