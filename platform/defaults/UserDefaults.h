// A program's user defaults: one domain of keyed values kept as a property list in a folder under the
// application-support root. Fonts are stored as {family, size} and colours as {r, g, b, a} dictionaries.
#pragma once

#include <mutex>
#include <string>

#include "platform/files/SafeSave.h"
#include "platform/plist/COPlistValue.h"

class CSUserDefaults {
public:
    // The domain's file is `folder`/`domain`.plist. A read-only domain (another program's) is never written.
    CSUserDefaults(std::string folder, std::string domain, bool readOnly = false);

    // The value under the key; absent when none is stored.
    COPlistValue objectForKey(const std::string& key);
    // Stores the value (an absent value removes the key) and writes the domain at once, merged with what another
    // process wrote meanwhile. A damaged domain file is left as it is and the change refused.
    STFileError setObject(const std::string& key, const COPlistValue& value);
    // Reads the file again.
    void reload();
    // Why the domain file could not be read at the last (re)load; no error for a missing file.
    STFileError loadError();

    std::string filePath() const { return folder_ + "/" + domain_ + ".plist"; }

private:
    std::string folder_;
    std::string domain_;
    bool readOnly_;
    std::mutex lock_;
    COPlistValue values_;
    STFileError loadError_;
};

struct STFont {
    std::string family;
    double size = 0;
    bool operator==(const STFont&) const = default;
};

struct STColor {
    double red = 0, green = 0, blue = 0, alpha = 1;
    bool operator==(const STColor&) const = default;
};

COPlistValue fontValue(const STFont& font);
COPlistValue colorValue(const STColor& color);
// False when the value is not a font (or colour) dictionary with every member of the right kind.
bool fontFromValue(const COPlistValue& value, STFont& font);
bool colorFromValue(const COPlistValue& value, STColor& color);
