// What the settings code needs of the interface side, installed by the windows at start-up (and scripted by tests):
// alerts, the appearance, the application's string tables and the cloud questions. Without a hook nothing is
// shown: a modal question reads as "no choice" and a translation as the text itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct STAlert {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;  // first button first
};

struct STInterfaceHooks {
    // Shows the alert modally and returns the index of the chosen button (0 = first), -1 when none was chosen.
    std::function<int(const STAlert&)> runModalAlert;
    // Shows the alert later on the main thread and returns at once; for engine threads that must not wait.
    std::function<void(const STAlert&)> showAlert;
    // True while the dark appearance is in force.
    std::function<bool()> isDarkTheme;
    // The translation of a key in one of the application's string tables; empty when it has none.
    std::function<std::string(const std::string& table, const std::string& key)> localizedString;
    // A cloud question with one button per offered action; the chosen action's code, -1 for none.
    std::function<int(int questionKind, const std::string& message, const std::vector<int>& actions)> askUserAction;
};

class CSInterfaceHooks {
public:
    static void install(STInterfaceHooks hooks);
    static STInterfaceHooks current();

    // The hooks with their fall-backs.
    static int runModalAlert(const STAlert& alert);
    static void showAlert(const STAlert& alert);
    static bool isDarkTheme();
    // The key's translation in the table; the key itself when there is none.
    static std::string localized(const std::string& key, const std::string& table = "Localizable");
};
