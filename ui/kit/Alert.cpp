// Alerts, their factories and the presenter they are shown by.
#include "ui/kit/Alert.h"

#include "ui/kit/Backend.h"
#include "ui/kit/Menu.h"
#include "ui/kit/Strings.h"

#include <cctype>
#include <mutex>

namespace kit {
namespace {

std::shared_ptr<AlertPresenter>& presenterOverride() {
    static std::shared_ptr<AlertPresenter> p;
    return p;
}

}  // namespace

Alert::Button& Alert::addButtonWithTitle(const std::string& title) {
    Button b{title, {}};
    if (buttons_.empty())
        b.keyEquivalent = "\r";
    else if (title == localized("Cancel"))
        b.keyEquivalent = "\x1b";
    buttons_.push_back(std::move(b));
    return buttons_.back();
}

std::optional<int> Alert::returnCodeForKey(const std::string& key) const {
    if (key.empty()) return std::nullopt;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].keyEquivalent == key) return AlertFirstButtonReturn + static_cast<int>(i);
    for (auto& a : aliases_)
        if (a.keyEquivalent == key && a.button < buttons_.size()) return AlertFirstButtonReturn + static_cast<int>(a.button);
    return std::nullopt;
}

std::optional<int> Alert::returnCodeForTitle(const std::string& title) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].title == title) return AlertFirstButtonReturn + static_cast<int>(i);
    return std::nullopt;
}

void Alert::makeAlternativeButtonDefault() {
    if (buttons_.size() < 2) return;
    Button& first = buttons_[0];
    if (first.keyEquivalent == "\r") {
        first.keyEquivalent.clear();
        if (!first.title.empty()) {
            auto c = static_cast<unsigned char>(first.title[0]);
            if (c < 0x80)
                first.keyEquivalent = std::string(1, static_cast<char>(std::tolower(c)));
            else  // the whole first character of a non-ASCII title
                first.keyEquivalent = first.title.substr(0, c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2);
        }
    }
    std::string remembered = buttons_[1].keyEquivalent;
    buttons_[1].keyEquivalent = "\r";
    // The former key of the second button still presses it: an alias, not a button of its own.
    if (!remembered.empty() && remembered != "\r") aliases_.push_back(KeyAlias{remembered, 1});
}

int Alert::runModal() {
    auto p = presenter();
    if (!p) {
        reportError("an alert was run with no alert presenter: \"" + messageText + "\"");
        return ModalResponseAbort;
    }
    return p->runModal(self<Alert>());
}

void Alert::beginSheetModalForWindow(const std::shared_ptr<Window>& window, std::function<void(int)> completion) {
    auto p = presenter();
    if (!p) {
        reportError("an alert sheet was begun with no alert presenter: \"" + messageText + "\"");
        if (completion) completion(ModalResponseAbort);
        return;
    }
    p->beginSheet(self<Alert>(), window, std::move(completion));
}

std::shared_ptr<Alert> Alert::okAlertWithTitle(const std::string& title, const std::string& informativeText) {
    auto a = make<Alert>();
    a->messageText = title;
    a->informativeText = informativeText;
    a->addButtonWithTitle(localized("OK"));
    return a;
}

std::shared_ptr<Alert> Alert::okCancelAlertWithTitle(const std::string& title, const std::string& informativeText) {
    return alertWithTitle(title, localized("OK"), localized("Cancel"), informativeText);
}

std::shared_ptr<Alert> Alert::alertWithTitle(const std::string& title, const std::string& first,
                                             const std::string& second, const std::string& informativeText) {
    auto a = make<Alert>();
    a->messageText = title;
    a->informativeText = informativeText;
    a->addButtonWithTitle(first);
    a->addButtonWithTitle(second);
    return a;
}

std::shared_ptr<Alert> Alert::alertWithTitle(const std::string& title, const std::string& first,
                                             const std::string& second, const std::string& third,
                                             const std::string& informativeText) {
    auto a = alertWithTitle(title, first, second, informativeText);
    a->addButtonWithTitle(third);
    return a;
}

std::shared_ptr<AlertPresenter> Alert::setPresenter(std::shared_ptr<AlertPresenter> presenter) {
    return std::exchange(presenterOverride(), std::move(presenter));
}

std::shared_ptr<AlertPresenter> Alert::presenter() {
    if (presenterOverride()) return presenterOverride();
    auto* b = backend();
    return b != nullptr ? b->alertPresenter() : nullptr;
}

}  // namespace kit
