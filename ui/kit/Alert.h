// Alerts: message, informative text and buttons as data, run modally or as a sheet by a swappable
// presenter (dialogs in the program, scripted answers in tests).
#pragma once

#include "ui/kit/Application.h"
#include "ui/kit/Object.h"

#include <optional>
#include <vector>

namespace kit {

class View;
class Window;
class Alert;

class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    // Shows the alert and returns the code of the button chosen.
    virtual int runModal(const std::shared_ptr<Alert>& alert) = 0;
    // Shows the alert attached to the window and returns at once; the completion gets the code later,
    // on the main thread. The presenter keeps the alert alive until then.
    virtual void beginSheet(const std::shared_ptr<Alert>& alert, const std::shared_ptr<Window>& window,
                            std::function<void(int)> completion) = 0;
};

class Alert final : public Object {
public:
    struct Button {
        std::string title;
        std::string keyEquivalent;
        friend bool operator==(const Button&, const Button&) = default;
    };
    // A key that presses a button without being its key equivalent.
    struct KeyAlias {
        std::string keyEquivalent;
        std::size_t button;
    };

    std::string messageText;
    std::string informativeText;
    std::shared_ptr<View> accessoryView;

    // Adds a button answering 1000 + its index. The first gets Return, one titled "Cancel" gets Escape.
    Button& addButtonWithTitle(const std::string& title);
    std::vector<Button>& buttons() { return buttons_; }
    const std::vector<Button>& buttons() const { return buttons_; }
    const std::vector<KeyAlias>& keyAliases() const { return aliases_; }

    // The code a key answers (a button's key equivalent first, then an alias); nothing for other keys.
    std::optional<int> returnCodeForKey(const std::string& key) const;
    std::optional<int> returnCodeForTitle(const std::string& title) const;

    // Makes the second button the default (Return) while its former key still presses it; the first
    // button, when it was on Return, moves to the lower-case first letter of its title. With fewer than
    // two buttons it does nothing. An accessory view the caller set stays.
    void makeAlternativeButtonDefault();

    int runModal();
    void beginSheetModalForWindow(const std::shared_ptr<Window>& window, std::function<void(int)> completion);

    static std::shared_ptr<Alert> okAlertWithTitle(const std::string& title, const std::string& informativeText);
    static std::shared_ptr<Alert> okCancelAlertWithTitle(const std::string& title, const std::string& informativeText);
    static std::shared_ptr<Alert> alertWithTitle(const std::string& title, const std::string& firstButtonTitle,
                                                 const std::string& secondButtonTitle,
                                                 const std::string& informativeText);
    static std::shared_ptr<Alert> alertWithTitle(const std::string& title, const std::string& firstButtonTitle,
                                                 const std::string& secondButtonTitle,
                                                 const std::string& thirdButtonTitle,
                                                 const std::string& informativeText);

    // The presenter alerts use: the one set (tests), else the backend's. Returns the previous one set.
    static std::shared_ptr<AlertPresenter> setPresenter(std::shared_ptr<AlertPresenter> presenter);
    static std::shared_ptr<AlertPresenter> presenter();

private:
    std::vector<Button> buttons_;
    std::vector<KeyAlias> aliases_;
};

}  // namespace kit
