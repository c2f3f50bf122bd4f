// The user's application preferences: 54 keys of the form section.name ("Editor.TabWidth"), saved together as one
// dictionary under "CCPreferences" in the application's user defaults; a key never saved reads as its default.
// Fonts are {family, size} dictionaries (a size of -1 is the system's default size), colours {r, g, b, a}.
#pragma once

#include <string>
#include <vector>

#include "platform/defaults/UserDefaults.h"
#include "platform/plist/COPlistValue.h"

// The application's own user defaults (the domain of its bundle identifier under the application-support folder).
CSUserDefaults& standardUserDefaults();
// Forgets the loaded domain so the next call reads it again under the current folders (tests).
void resetStandardUserDefaults();
// The running application's identifier, which names its defaults domain.
const std::string& applicationBundleIdentifier();

class Preferences {
public:
    // The built-in default of a key, made afresh (the theme-dependent colours as the appearance is now); absent
    // for a key outside the table (compared exactly, letter case included).
    static COPlistValue defaultValueForKey(const std::string& key);
    // Every preference key, in the table's order.
    static const std::vector<std::string>& allKeys();

    // The saved dictionary, or an empty one.
    static COPlistValue allSavedKeyValues();
    // Writes the dictionary as the whole of the saved preferences (reset of a page: copy, remove its keys, save).
    static STFileError saveAllKeyValues(const COPlistValue& values);
    // Saves one value; an absent value removes the key, which then reads as its default again. Read, change and
    // write happen under one holding of the class lock, so concurrent calls never lose each other's change.
    static STFileError setValue(const COPlistValue& value, const std::string& key);
    // The saved value; when none is saved, the default (`useDefault` true) or nothing.
    static COPlistValue valueForKey(const std::string& key, bool useDefault = true);
};
