// A responder for the kit's Qt tests: records the actions it handles and validates as told.
#pragma once

#include "ui/kit/Menu.h"
#include "ui/kit/Responder.h"

#include <map>
#include <string>
#include <vector>

namespace kit::test {

class Recorder : public Responder {
public:
    std::map<std::string, std::optional<bool>> answers;  // by action; missing: no opinion
    std::vector<std::pair<std::string, long>> performed;  // action and the sending item's tag

    bool respondsTo(const Selector& sel) const override { return handles(sel) || Responder::respondsTo(sel); }
    bool perform(const Selector& sel, const std::shared_ptr<Object>& sender) override {
        if (!handles(sel)) return Responder::perform(sel, sender);
        auto item = std::dynamic_pointer_cast<MenuItem>(sender);
        performed.emplace_back(sel.name(), item ? item->tag : -1);
        return true;
    }
    std::optional<bool> validate(const MenuItem& item) override {
        auto it = answers.find(item.action.name());
        return it == answers.end() ? std::nullopt : it->second;
    }

private:
    static bool handles(const Selector& sel) { return !sel.empty() && sel.name() != "unhandled:"; }
};

}  // namespace kit::test
