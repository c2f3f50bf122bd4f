// Menus and menu items: validation, key equivalents and the responder chain's part in both.
#include "ui/kit/Menu.h"

#include "ui/kit/Application.h"
#include "ui/kit/Backend.h"
#include "ui/kit/Window.h"

#include <algorithm>

namespace kit {

std::string keys::string(char32_t key) {
    std::string out;
    auto c = static_cast<std::uint32_t>(key);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

namespace {

// The first code point of UTF-8 text; nothing for empty or broken text.
std::optional<char32_t> firstCodePoint(const std::string& s) {
    if (s.empty()) return std::nullopt;
    auto b = static_cast<unsigned char>(s[0]);
    if (b < 0x80) return b;
    int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (len == 0 || s.size() < static_cast<std::size_t>(len)) return std::nullopt;
    char32_t c = b & (0x7F >> len);
    for (int i = 1; i < len; ++i) {
        auto cb = static_cast<unsigned char>(s[i]);
        if ((cb & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (cb & 0x3F);
    }
    return c;
}

bool isSpecialKey(char32_t k) {
    return k == keys::Return || k == keys::Tab || k == keys::Escape || k == keys::Delete ||
           (k >= keys::UpArrow && k <= keys::F35);
}

}  // namespace

std::optional<KeyChord> KeyChord::fromKeyEquivalent(const std::string& key, unsigned mask) {
    auto cp = firstCodePoint(key);
    if (!cp) return std::nullopt;
    char32_t k = *cp;
    KeyChord chord;
    chord.ctrl = (mask & (CommandKeyMask | ControlKeyMask)) != 0;
    chord.alt = (mask & OptionKeyMask) != 0;
    chord.shift = (mask & ShiftKeyMask) != 0;
    if (k == U'\n' || k == 0x03) k = keys::Return;  // Enter
    if (k == U'\b') k = keys::Delete;
    if (k == 0x2191) k = keys::UpArrow;    // "↑"
    if (k == 0x2193) k = keys::DownArrow;  // "↓"
    if (k >= U'A' && k <= U'Z') {
        k = k - U'A' + U'a';
        chord.shift = true;
    } else if (!isSpecialKey(k) && !(k > 0x20 && k < 0x7F)) {
        return std::nullopt;  // a character no keyboard key here produces
    }
    chord.key = k;
    return chord;
}

bool KeyChord::matches(const KeyChord& p) const {
    if (key != p.key || ctrl != p.ctrl || alt != p.alt) return false;
    bool shiftCounts = (key >= U'a' && key <= U'z') || isSpecialKey(key);
    return !shiftCounts || shift == p.shift;
}

std::string KeyChord::portableText() const {
    std::string out;
    if (ctrl) out += "Ctrl+";
    if (alt) out += "Alt+";
    if (shift) out += "Shift+";
    switch (key) {
        case keys::Return: return out + "Return";
        case keys::Tab: return out + "Tab";
        case keys::Escape: return out + "Esc";
        case keys::Delete: return out + "Backspace";
        case keys::UpArrow: return out + "Up";
        case keys::DownArrow: return out + "Down";
        case keys::LeftArrow: return out + "Left";
        case keys::RightArrow: return out + "Right";
        default: break;
    }
    if (key >= keys::F1 && key <= keys::F35) return out + "F" + std::to_string(key - keys::F1 + 1);
    if (key >= U'a' && key <= U'z') return out + static_cast<char>(key - U'a' + U'A');
    return out + static_cast<char>(key);
}

MenuItem::MenuItem(std::string t, Selector a, std::string k)
    : title(std::move(t)), action(std::move(a)), keyEquivalent(std::move(k)) {}

MenuItem::MenuItem(std::string t, Selector a, std::string k, long tg, const std::shared_ptr<Responder>& tgt)
    : MenuItem(std::move(t), std::move(a), std::move(k)) {
    tag = tg;
    setTarget(tgt);
}

std::shared_ptr<MenuItem> MenuItem::separatorItem() {
    auto item = make<MenuItem>();
    item->separator_ = true;
    item->enabled = false;
    return item;
}

void MenuItem::setTarget(const std::shared_ptr<Responder>& t) {
    target = t;
    hasTarget = t != nullptr;
}

void MenuItem::setSubmenu(const std::shared_ptr<Menu>& submenu) {
    if (submenu_) submenu_->parent_.reset();
    submenu_ = submenu;
    if (submenu_) submenu_->parent_ = std::static_pointer_cast<MenuItem>(shared_from_this());
}

std::shared_ptr<MenuItem> MenuItem::parentItem() const {
    auto m = menu();
    return m ? m->parentItem() : nullptr;
}

std::vector<std::shared_ptr<MenuItem>> MenuItem::ancestorItems() const {
    std::vector<std::shared_ptr<MenuItem>> out;
    for (auto p = parentItem(); p; p = p->parentItem()) {
        if (std::find(out.begin(), out.end(), p) != out.end()) break;  // a menu inside itself
        out.push_back(p);
    }
    return out;
}

std::shared_ptr<Menu> Menu::supermenu() const {
    auto p = parentItem();
    return p ? p->menu() : nullptr;
}

std::shared_ptr<MenuItem> Menu::itemWithTag(long tag) const {
    for (auto& i : items_)
        if (i->tag == tag) return i;
    return nullptr;
}

std::shared_ptr<MenuItem> Menu::itemWithTitle(const std::string& title) const {
    for (auto& i : items_)
        if (i->title == title) return i;
    return nullptr;
}

void Menu::addItem(const std::shared_ptr<MenuItem>& item) { insertItem(item, items_.size()); }

void Menu::insertItem(const std::shared_ptr<MenuItem>& item, std::size_t index) {
    if (!item) return;
    if (auto old = item->menu()) old->removeItem(item);
    item->menu_ = std::static_pointer_cast<Menu>(shared_from_this());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), item);
}

void Menu::removeItem(const std::shared_ptr<MenuItem>& item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    (*it)->menu_.reset();
    items_.erase(it);
}

void Menu::removeAllItems() {
    for (auto& i : items_) i->menu_.reset();
    items_.clear();
}

std::shared_ptr<MenuItem> Menu::addItemWithTitle(const std::string& title, const Selector& action,
                                                 const std::string& keyEquivalent, long tag,
                                                 const std::shared_ptr<Responder>& target) {
    auto item = make<MenuItem>(title, action, keyEquivalent, tag, target);
    addItem(item);
    return item;
}

void Menu::addSeparatorItemWithTag(long tag) {
    addItem(MenuItem::separatorItem());
    items_.back()->tag = tag;
}

bool Menu::validatedEnabled(const MenuItem& item) {
    if (item.isSeparatorItem()) return false;
    auto menu = item.menu();
    if (menu && !menu->autoenablesItems) return item.enabled;
    if (item.action.empty()) return item.submenu() != nullptr;
    std::shared_ptr<Responder> explicitTarget = item.target.lock();
    if (item.hasTarget && !explicitTarget) return false;  // its target is gone
    auto target = Application::shared().targetForAction(item.action, explicitTarget);
    if (!target) return false;
    return target->validate(item).value_or(true);
}

void Menu::update() {
    for (auto& item : items_)
        if (!item->isSeparatorItem() && autoenablesItems) item->enabled = validatedEnabled(*item);
}

Menu::KeyResult Menu::performKeyEquivalent(const KeyChord& pressed) {
    for (auto& item : items_) {
        if (item->hidden || item->isSeparatorItem()) continue;
        if (auto sub = item->submenu()) {
            KeyResult r = sub->performKeyEquivalent(pressed);
            if (r != KeyResult::NotFound) return r;
            continue;
        }
        auto chord = KeyChord::fromKeyEquivalent(item->keyEquivalent, item->keyEquivalentModifierMask);
        if (!chord || !chord->matches(pressed)) continue;
        item->enabled = validatedEnabled(*item);
        if (!item->enabled) return KeyResult::Disabled;
        auto keep = item;  // the action may rebuild this menu
        Application::shared().sendAction(keep->action, keep->target.lock(), keep);
        return KeyResult::Performed;
    }
    return KeyResult::NotFound;
}

namespace {

void collectChords(const Menu& menu, std::vector<std::pair<KeyChord, std::string>>& out, int depth) {
    if (depth > 32) return;
    for (auto& item : menu.items()) {
        if (item->isSeparatorItem()) continue;
        if (auto sub = item->submenu()) collectChords(*sub, out, depth + 1);
        if (auto chord = KeyChord::fromKeyEquivalent(item->keyEquivalent, item->keyEquivalentModifierMask))
            out.emplace_back(*chord, item->title);
    }
}

}  // namespace

std::vector<std::string> Menu::duplicateKeyEquivalents() const {
    std::vector<std::pair<KeyChord, std::string>> chords;
    collectChords(*this, chords, 0);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < chords.size(); ++i)
        for (std::size_t j = i + 1; j < chords.size(); ++j)
            if (chords[i].first.matches(chords[j].first) || chords[j].first.matches(chords[i].first))
                out.push_back(chords[i].first.portableText() + ": \"" + chords[i].second + "\" and \"" +
                              chords[j].second + "\"");
    return out;
}

void Menu::popUpContextMenu(const std::shared_ptr<Menu>& menu, const std::shared_ptr<Window>& window, Point location) {
    if (!menu) return;
    menu->update();
    if (auto* b = backend()) b->popUpContextMenu(menu, window, location);
}

}  // namespace kit
