// User-defaults domains as property-list files.
#include "platform/defaults/UserDefaults.h"

#include <cerrno>

#include "platform/plist/PlistFile.h"

CSUserDefaults::CSUserDefaults(std::string folder, std::string domain, bool readOnly)
    : folder_(std::move(folder)), domain_(std::move(domain)), readOnly_(readOnly) {
    reload();
}

void CSUserDefaults::reload() {
    std::lock_guard guard(lock_);
    COPlistValue loaded = COPlistValue::dictionary();
    STFileError error = readPlistFile(filePath(), loaded);
    loadError_ = error.code == ENOENT ? STFileError{} : error;
    values_ = error ? COPlistValue::dictionary() : std::move(loaded);
}

STFileError CSUserDefaults::loadError() {
    std::lock_guard guard(lock_);
    return loadError_;
}

COPlistValue CSUserDefaults::objectForKey(const std::string& key) {
    std::lock_guard guard(lock_);
    const COPlistValue* value = values_.member(key);
    return value != nullptr ? *value : COPlistValue();
}

STFileError CSUserDefaults::setObject(const std::string& key, const COPlistValue& value) {
    if (readOnly_) return {EROFS, "the defaults of \"" + domain_ + "\" are read-only"};
    std::lock_guard guard(lock_);
    if (STFileError error = createPrivateFolders(folder_)) return error;
    CSFileLock fileLock(folder_);
    COPlistValue current = COPlistValue::dictionary();
    STFileError error = readPlistFile(filePath(), current);
    if (error && error.code != ENOENT) return error;
    if (value.isAbsent()) {
        current.asDictionary()->erase(key);
    } else {
        current.setMember(key, value);
    }
    if (STFileError written = writePlistFile(filePath(), current)) return written;
    values_ = std::move(current);
    loadError_ = {};
    return {};
}

COPlistValue fontValue(const STFont& font) {
    return COPlistValue(COPlistValue::Dictionary{{"family", COPlistValue(font.family)},
                                                 {"size", COPlistValue(font.size)}});
}

COPlistValue colorValue(const STColor& color) {
    return COPlistValue(COPlistValue::Dictionary{{"r", COPlistValue(color.red)},
                                                 {"g", COPlistValue(color.green)},
                                                 {"b", COPlistValue(color.blue)},
                                                 {"a", COPlistValue(color.alpha)}});
}

namespace {

bool number(const COPlistValue& value, const char* key, double& out) {
    const COPlistValue* member = value.member(key);
    if (member == nullptr || !(member->isReal() || member->isInteger())) return false;
    out = member->getReal();
    return true;
}

}  // namespace

bool fontFromValue(const COPlistValue& value, STFont& font) {
    const COPlistValue* family = value.member("family");
    STFont read;
    if (family == nullptr || !family->isString() || !number(value, "size", read.size)) return false;
    read.family = family->getString();
    font = read;
    return true;
}

bool colorFromValue(const COPlistValue& value, STColor& color) {
    STColor read;
    if (!number(value, "r", read.red) || !number(value, "g", read.green) || !number(value, "b", read.blue) ||
        !number(value, "a", read.alpha)) {
        return false;
    }
    color = read;
    return true;
}
