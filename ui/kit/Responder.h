// Responders and their action tables: how a tagged action finds the object that handles it.
#pragma once

#include "ui/kit/Object.h"

#include <initializer_list>
#include <optional>
#include <unordered_map>

namespace kit {

class MenuItem;

class Responder : public Object {
public:
    std::shared_ptr<Responder> nextResponder() const { return next_.lock(); }
    void setNextResponder(const std::shared_ptr<Responder>& next) { next_ = next; }

    // Whether perform() handles the action.
    virtual bool respondsTo(const Selector&) const { return false; }
    // Runs the action's handler with its sender; false when there is none.
    virtual bool perform(const Selector&, const std::shared_ptr<Object>& /*sender*/) { return false; }
    // Enables or disables a menu item whose action this responder handles; nothing when the responder
    // has no opinion (the item is then enabled).
    virtual std::optional<bool> validate(const MenuItem&) { return std::nullopt; }

private:
    std::weak_ptr<Responder> next_;
};

// Maps selectors to member functions of T. A responder class keeps one as a static and answers
// respondsTo/perform from it before asking its base class.
template <class T>
class ActionTable {
public:
    using Handler = void (T::*)(const std::shared_ptr<Object>& sender);

    ActionTable(std::initializer_list<std::pair<const Selector, Handler>> handlers) : handlers_(handlers) {}

    bool contains(const Selector& sel) const { return handlers_.count(sel) != 0; }
    bool invoke(T& self, const Selector& sel, const std::shared_ptr<Object>& sender) const {
        auto it = handlers_.find(sel);
        if (it == handlers_.end()) return false;
        (self.*(it->second))(sender);
        return true;
    }

private:
    std::unordered_map<Selector, Handler> handlers_;
};

}  // namespace kit
