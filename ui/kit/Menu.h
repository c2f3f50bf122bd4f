// Menus as data: items with title, action, key equivalent, tag and weak target, validated before a
// menu opens and before a key equivalent fires.
#pragma once

#include "ui/kit/Responder.h"
#include "ui/kit/Value.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kit {

class Menu;
class View;

// Modifier flags of key equivalents, with the platform's values.
enum ModifierFlags : unsigned {
    ShiftKeyMask = 1u << 17,
    ControlKeyMask = 1u << 18,
    OptionKeyMask = 1u << 19,
    CommandKeyMask = 1u << 20,
};

// Key codes of the keys that have no character, as key-equivalent strings write them.
namespace keys {
inline constexpr char32_t Return = U'\r';
inline constexpr char32_t Tab = U'\t';
inline constexpr char32_t Escape = U'\x1b';
inline constexpr char32_t Delete = U'\x7f';
inline constexpr char32_t UpArrow = 0xF700;
inline constexpr char32_t DownArrow = 0xF701;
inline constexpr char32_t LeftArrow = 0xF702;
inline constexpr char32_t RightArrow = 0xF703;
inline constexpr char32_t F1 = 0xF704;  // F1 to F35 follow in order
inline constexpr char32_t F35 = 0xF726;
// A key code as a key-equivalent string (UTF-8).
std::string string(char32_t key);
}  // namespace keys

// A key with the modifiers as this platform's keyboard has them: Command and Control are both Ctrl.
struct KeyChord {
    char32_t key = 0;  // a lower-case character or one of the codes in `keys`
    bool ctrl = false, alt = false, shift = false;
    friend bool operator==(const KeyChord&, const KeyChord&) = default;

    // The chord of a key equivalent and modifier mask; nothing for an empty or unknown key. An
    // upper-case letter adds Shift. "↑" and "↓" stand for the arrow keys.
    static std::optional<KeyChord> fromKeyEquivalent(const std::string& key, unsigned modifierMask);
    // Whether a pressed chord fires this key equivalent: Shift counts only for letters and keys without
    // a character (it is part of how other characters are typed).
    bool matches(const KeyChord& pressed) const;
    // "Ctrl+Shift+S", "Return", "F5": the portable text of the chord.
    std::string portableText() const;
};

class MenuItem final : public Object {
public:
    MenuItem() = default;
    MenuItem(std::string title, Selector action, std::string keyEquivalent);
    // The extended initializer: the platform one, then tag and target.
    MenuItem(std::string title, Selector action, std::string keyEquivalent, long tag,
             const std::shared_ptr<Responder>& target);
    static std::shared_ptr<MenuItem> separatorItem();

    std::string title;
    Selector action;
    std::string keyEquivalent;
    unsigned keyEquivalentModifierMask = CommandKeyMask;
    long tag = 0;
    std::weak_ptr<Responder> target;
    bool hasTarget = false;  // set with a target: a target that died disables the item
    Value representedObject;
    bool enabled = true;
    bool hidden = false;
    int state = 0;  // 0 off, 1 on, -1 mixed
    bool alternate = false;
    std::shared_ptr<View> view;

    void setTarget(const std::shared_ptr<Responder>& t);
    bool isSeparatorItem() const { return separator_; }
    std::shared_ptr<Menu> submenu() const { return submenu_; }
    void setSubmenu(const std::shared_ptr<Menu>& submenu);
    std::shared_ptr<Menu> menu() const { return menu_.lock(); }
    // The item whose submenu holds this item; null at the top.
    std::shared_ptr<MenuItem> parentItem() const;
    // The parent item, its parent item, and so on up to the top; empty for a top-level item.
    std::vector<std::shared_ptr<MenuItem>> ancestorItems() const;

private:
    friend class Menu;
    bool separator_ = false;
    std::shared_ptr<Menu> submenu_;
    std::weak_ptr<Menu> menu_;
};

class Menu final : public Object {
public:
    Menu() = default;
    explicit Menu(std::string title) : title(std::move(title)) {}

    std::string title;
    bool autoenablesItems = true;

    const std::vector<std::shared_ptr<MenuItem>>& items() const { return items_; }
    std::size_t numberOfItems() const { return items_.size(); }
    std::shared_ptr<MenuItem> itemAtIndex(std::size_t i) const { return i < items_.size() ? items_[i] : nullptr; }
    std::shared_ptr<MenuItem> itemWithTag(long tag) const;
    std::shared_ptr<MenuItem> itemWithTitle(const std::string& title) const;
    void addItem(const std::shared_ptr<MenuItem>& item);
    void insertItem(const std::shared_ptr<MenuItem>& item, std::size_t index);
    void removeItem(const std::shared_ptr<MenuItem>& item);
    void removeAllItems();

    // Makes an item with the extended initializer, appends it and returns it.
    std::shared_ptr<MenuItem> addItemWithTitle(const std::string& title, const Selector& action,
                                               const std::string& keyEquivalent, long tag,
                                               const std::shared_ptr<Responder>& target);
    // Appends a separator and gives the menu's last item that tag.
    void addSeparatorItemWithTag(long tag);

    // The item whose submenu this menu is; null for a top menu.
    std::shared_ptr<MenuItem> parentItem() const { return parent_.lock(); }
    std::shared_ptr<Menu> supermenu() const;

    // Enables each item as the platform does when the menu auto-enables: an item with an action is enabled
    // when a target for it is found (its own, or else along the responder chain) and that target's
    // validate() does not say no; an item without an action is enabled only when it has a submenu.
    void update();
    // Whether the item would be enabled now (the rule above; an item of a menu that does not auto-enable
    // keeps its flag).
    static bool validatedEnabled(const MenuItem& item);

    enum class KeyResult { NotFound, Disabled, Performed };
    // Finds the visible item (this menu or its submenus) whose key equivalent the chord fires, validates it
    // and, when enabled, sends its action with the item as sender.
    KeyResult performKeyEquivalent(const KeyChord& pressed);

    // Every pair of items of this menu tree whose key equivalents are the same chord, as text, one
    // line per pair; empty when there is none.
    std::vector<std::string> duplicateKeyEquivalents() const;

    // Shows the menu as a context menu at a point of the window (in the window's y-up coordinates). The
    // menu stays alive while it is open, even when the caller drops it.
    static void popUpContextMenu(const std::shared_ptr<Menu>& menu, const std::shared_ptr<class Window>& window,
                                 struct Point location);

private:
    friend class MenuItem;
    std::vector<std::shared_ptr<MenuItem>> items_;
    std::weak_ptr<MenuItem> parent_;
};

}  // namespace kit
