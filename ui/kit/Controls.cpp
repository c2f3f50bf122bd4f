#include "ui/kit/Controls.h"

#include "ui/kit/Application.h"
#include "ui/kit/Image.h"
#include "ui/kit/Menu.h"

#include <algorithm>
#include <numeric>

namespace kit {

void Control::setEnabled(bool on) {
    enabled_ = on;
    setNeedsDisplay();
}

void Control::setObjectValue(Value v) {
    value_ = std::move(v);
    setNeedsDisplay();
}

bool Control::sendAction(const Selector& action) {
    const Selector& chosen = action.empty() ? action_ : action;
    if (!enabled_ || chosen.empty()) return false;
    return Application::shared().sendAction(chosen, target(), self<Object>());
}

void Button::setState(long s) {
    state_ = s;
    setObjectValue(Value(s));
}

void Button::performClick() {
    if (!isEnabled()) return;
    if (buttonType == Type::Switch) setState(state_ == 1 ? 0 : 1);
    else if (buttonType == Type::Radio) setState(1);
    sendAction();
}

void Button::mouseDown(const Event&) { performClick(); }

bool Button::performKeyEquivalent(const Event& event) {
    if (isHidden() || !isEnabled() || keyEquivalent.empty() || event.characters != keyEquivalent) return false;
    const unsigned relevant = ShiftKeyMask | ControlKeyMask | OptionKeyMask | CommandKeyMask;
    if ((event.modifierFlags & relevant) != (keyEquivalentModifierMask & relevant)) return false;
    performClick();
    return true;
}

Size Button::intrinsicContentSize() const {
    if (style == Style::Image) return {24, 24};
    return {static_cast<double>(title.size()) * 7 + 24, 21};
}

void Button::draw(Rect, GraphicsContext& context) {
    Appearance a = effectiveAppearance();
    Color ink = Color::textColor().resolved(a);
    if (!isEnabled()) ink = Color(ink.red(), ink.green(), ink.blue(), 0.4);
    Rect b = bounds();
    if (buttonType != Type::MomentaryPush) {
        Rect box(2, (b.size.height - 12) / 2, 12, 12);
        Path p;
        if (buttonType == Type::Radio) p.addRoundedRect(box, 6, 6);
        else p.addRect(box);
        context.fill(p, Color::controlBackgroundColor().resolved(a));
        context.stroke(p, Color::gridColor().resolved(a), 1);
        if (state_ != 0) context.fillRect(Rect(5, box.minY() + 3, 6, 6), ink);
        context.drawText(title, Point{20, context.isFlipped() ? b.size.height - 6 : 6}, ink, 12);
        return;
    }
    if (style == Style::Push) {
        Path p;
        p.addRoundedRect(Rect(0.5, 0.5, b.size.width - 1, b.size.height - 1), 4, 4);
        context.fill(p, Color::controlBackgroundColor().resolved(a));
        context.stroke(p, Color::gridColor().resolved(a), 1);
    }
    if (style == Style::Image) {
        if (auto image = Image::named(imageName)) context.drawImage(*image, b, Rect(), CompositingOperation::SourceOver, isEnabled() ? 1 : 0.4);
        return;
    }
    context.drawText(title, Point{8, context.isFlipped() ? b.size.height - 6 : 6}, ink, 12);
}

void TextField::setStringValue(std::string text) {
    text_ = std::move(text);
    setObjectValue(Value(text_));
}

void TextField::setPlaceholderString(std::string text) {
    placeholder_ = std::move(text);
    setNeedsDisplay();
}

void TextField::keyDown(const Event& event) {
    if (!editable_) {
        View::keyDown(event);
        return;
    }
    if (event.keyCode == static_cast<int>(keys::Delete)) {
        if (text_.empty()) return;
        // Drops the last UTF-8 character.
        std::size_t end = text_.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
        text_.erase(end);
    } else if (!event.characters.empty() && static_cast<unsigned char>(event.characters[0]) >= 0x20 &&
               event.characters[0] != 0x7f) {
        text_ += event.characters;
    } else {
        View::keyDown(event);
        return;
    }
    edited_ = true;
    setObjectValue(Value(text_));
    if (onTextDidChange) onTextDidChange(*this);
}

bool TextField::resignFirstResponder() {
    if (edited_) {
        edited_ = false;
        if (onTextDidEndEditing) onTextDidEndEditing(*this);
        sendAction();
    }
    return true;
}

void TextField::draw(Rect, GraphicsContext& context) {
    Appearance a = effectiveAppearance();
    context.fillRect(bounds(), Color::controlBackgroundColor().resolved(a));
    Path border;
    border.addRect(bounds());
    context.stroke(border, Color::gridColor().resolved(a), 1);
    bool placeholder = text_.empty();
    Color ink = Color::textColor().resolved(a);
    if (placeholder) ink = Color(ink.red(), ink.green(), ink.blue(), 0.45);
    double baseline = context.isFlipped() ? bounds().size.height - 6 : 6;
    context.drawText(placeholder ? placeholder_ : text_, Point{4, baseline}, ink, 12);
}

void SplitView::setVertical(bool on) {
    vertical_ = on;
    adjustSubviews();
}

void SplitView::setFrame(Rect frame) {
    View::setFrame(frame);
    adjustSubviews();
}

void SplitView::place(const std::vector<double>& lengths) {
    double at = 0;
    double total = vertical_ ? frame().size.width : frame().size.height;
    const auto subs = subviews();
    for (std::size_t i = 0; i < subs.size(); ++i) {
        double l = std::max(0.0, lengths[i]);
        if (vertical_) {
            subs[i]->setFrame(Rect(at, 0, l, frame().size.height));
        } else {
            // Stacked from the top in y-up coordinates.
            subs[i]->setFrame(Rect(0, std::max(0.0, total - at - l), frame().size.width, l));
        }
        at += l + dividerThickness();
    }
}

void SplitView::adjustSubviews() {
    const auto& subs = subviews();
    if (subs.empty()) return;
    double room = (vertical_ ? frame().size.width : frame().size.height) - dividerThickness() * static_cast<double>(subs.size() - 1);
    std::vector<double> lengths;
    for (auto& s : subs) lengths.push_back(length(*s));
    double sum = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    for (auto& l : lengths) l = sum > 0 ? l * room / sum : room / static_cast<double>(subs.size());
    place(lengths);
}

void SplitView::setPositionOfDividerAtIndex(double position, std::size_t index) {
    const auto& subs = subviews();
    if (index + 1 >= subs.size()) return;
    std::vector<double> lengths;
    for (auto& s : subs) lengths.push_back(length(*s));
    double start = 0;
    for (std::size_t i = 0; i < index; ++i) start += lengths[i] + dividerThickness();
    double pair = lengths[index] + lengths[index + 1];
    double first = std::clamp(position - start, 0.0, pair);
    lengths[index] = first;
    lengths[index + 1] = pair - first;
    place(lengths);
}

void TabView::addTabViewItem(Item item) {
    items_.push_back(std::move(item));
    if (selected_ < 0) selectTabViewItemAtIndex(0);
}

void TabView::removeTabViewItemAtIndex(std::size_t index) {
    if (index >= items_.size()) return;
    bool wasSelected = static_cast<long long>(index) == selected_;
    if (wasSelected && items_[index].view) items_[index].view->removeFromSuperview();
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    if (wasSelected) {
        selected_ = -1;
        if (!items_.empty()) selectTabViewItemAtIndex(std::min<long long>(static_cast<long long>(index), static_cast<long long>(items_.size()) - 1));
    } else if (static_cast<long long>(index) < selected_) {
        --selected_;
    }
}

void TabView::selectTabViewItemAtIndex(long long index) {
    if (selected_ >= 0 && items_[static_cast<std::size_t>(selected_)].view)
        items_[static_cast<std::size_t>(selected_)].view->removeFromSuperview();
    selected_ = index >= 0 && index < static_cast<long long>(items_.size()) ? index : -1;
    if (selected_ < 0) return;
    if (auto& v = items_[static_cast<std::size_t>(selected_)].view) {
        v->setFrame(bounds());
        v->setAutoresizingMask(ViewWidthSizable | ViewHeightSizable);
        addSubview(v);
    }
}

}  // namespace kit
