// Connection settings base and the records of its lists.
#include "engine/model/CMServerSettings.h"

#include "engine/model/CMKeyValuePair.h"
#include "engine/runtime/ObjectTypes.h"

CMServerSettings::CMServerSettings(std::int32_t objectType) : CMObject(objectType) {}
CMServerSettings::~CMServerSettings() = default;

std::string CMServerSettings::getUserName() const { return {}; }
std::string CMServerSettings::getHost() const { return {}; }
void CMServerSettings::setHost(const std::string&) {}
std::int32_t CMServerSettings::getPort() const { return 0; }
void CMServerSettings::setPort(std::int32_t) {}
std::string CMServerSettings::getPassword() const { return {}; }
void CMServerSettings::setPassword(const std::string&) {}
std::string CMServerSettings::getSavePath() const { return {}; }
void CMServerSettings::setSavePath(const std::string&) {}
CMBookmarkedPath* CMServerSettings::getSavePathRecord() { return &savePath_; }
bool CMServerSettings::isSavePassword() const { return false; }
void CMServerSettings::setSavePassword(bool) {}
bool CMServerSettings::isAutoConnect() const { return false; }
bool CMServerSettings::isKeepAlive() const { return false; }
std::int32_t CMServerSettings::getKeepAliveInterval() const { return 0; }
bool CMServerSettings::isUseCustomDbList() const { return false; }
COList<CMServerSettingsCustomDbEntry*>* CMServerSettings::getCustomDbList() { return nullptr; }

CMServerSettingsCustomDbEntry::CMServerSettingsCustomDbEntry() : CMStruct(ObjectType::CMServerSettingsCustomDbEntry) {}

bool* CMServerSettingsCustomDbEntry::getBoolRef(int propertyId, int) {
    return propertyId == PropAutoOpen ? &autoOpen : nullptr;
}

std::string* CMServerSettingsCustomDbEntry::getStringRef(int propertyId, int) {
    return propertyId == PropName ? &name : nullptr;
}

CMServerSettingsCustomDbEntry* CMServerSettingsCustomDbEntry::copy() const {
    auto* entry = new CMServerSettingsCustomDbEntry;
    entry->name = name;
    entry->autoOpen = autoOpen;
    return entry;
}

CMServerSettingsMemberEntry::CMServerSettingsMemberEntry() : CMStruct(ObjectType::CMServerSettingsMemberEntry) {}

std::string* CMServerSettingsMemberEntry::getStringRef(int propertyId, int) {
    return propertyId == PropHostName ? &hostName : nullptr;
}

std::uint32_t* CMServerSettingsMemberEntry::getUIntRef(int propertyId, int) {
    return propertyId == PropPort ? &port : nullptr;
}

CMServerSettingsMemberEntry* CMServerSettingsMemberEntry::copy() const {
    auto* entry = new CMServerSettingsMemberEntry;
    entry->hostName = hostName;
    entry->port = port;
    return entry;
}

std::string* CMKeyValuePair::getStringRef(int propertyId, int) {
    switch (propertyId) {
        case PropKey:
            return &key;
        case PropValue:
            return &value;
        default:
            return nullptr;
    }
}

CMKeyValuePair* CMKeyValuePair::copy() const {
    auto* pair = new CMKeyValuePair(getObjectType());
    pair->key = key;
    pair->value = value;
    return pair;
}
