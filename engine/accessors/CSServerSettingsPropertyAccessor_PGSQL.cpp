// PostgreSQL connection settings by property id.
#include "engine/accessors/CSServerSettingsPropertyAccessor_PGSQL.h"

#include "engine/model/CMSSL.h"
#include "engine/model/CMHTTPTunnel.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMServerSettings_PGSQL.h"

namespace {

CMServerSettings_PGSQL& settingsOf(CMObject* object) { return *static_cast<CMServerSettings_PGSQL*>(object); }

using Self = CSServerSettingsPropertyAccessor_PGSQL;

}  // namespace

bool CSServerSettingsPropertyAccessor_PGSQL::getBool(std::int32_t id, std::int32_t) {
    CMServerSettings_PGSQL& settings = settingsOf(m_accessedObject);
    switch (id) {
    case Self::PropSavePassword: return settings.isSavePassword();
    case Self::PropAutoConnect: return settings.isAutoConnect();
    case Self::PropKeepAlive: return settings.isKeepAlive();
    case Self::PropUseCustomDbList: return settings.isUseCustomDbList();
    case Self::PropUseHttpTunnel: return settings.useHttpTunnel;
    case Self::PropUseSshTunnel: return settings.useSshTunnel;
    case Self::PropUseSsl: return settings.useSsl;
    default: return false;
    }
}

std::string CSServerSettingsPropertyAccessor_PGSQL::getString(std::int32_t id, std::int32_t) {
    CMServerSettings_PGSQL& settings = settingsOf(m_accessedObject);
    switch (id) {
    case Self::PropHost: return settings.getHost();
    case Self::PropUserName: return settings.getUserName();
    case Self::PropPassword: return settings.getPassword();
    case Self::PropDefaultDatabase: return settings.getDefaultDatabase();
    case Self::PropClientDriverEncoding: return settings.clientDriverEncoding;
    case Self::PropSavePath: return settings.getSavePath();
    default: return {};
    }
}

std::int32_t CSServerSettingsPropertyAccessor_PGSQL::getInt(std::int32_t id, std::int32_t) {
    return id == Self::PropServiceProvider ? settingsOf(m_accessedObject).serviceProvider : 0;
}

std::uint32_t CSServerSettingsPropertyAccessor_PGSQL::getUInt(std::int32_t id, std::int32_t) {
    CMServerSettings_PGSQL& settings = settingsOf(m_accessedObject);
    switch (id) {
    case Self::PropPort: return static_cast<std::uint32_t>(settings.getPort());
    case Self::PropKeepAliveInterval: return static_cast<std::uint32_t>(settings.getKeepAliveInterval());
    case Self::PropClientEncoding: return static_cast<std::uint32_t>(settings.clientEncoding);
    case Self::PropSessionLimit: return settings.getSessionLimit();
    default: return 0;
    }
}

CMObject* CSServerSettingsPropertyAccessor_PGSQL::getObject(std::int32_t id, std::int32_t index) {
    CMServerSettings_PGSQL& settings = settingsOf(m_accessedObject);
    switch (id) {
    case Self::PropCustomDbList:
        if (index < 0) throw std::out_of_range("list index out of range");
        return settings.getCustomDbList()->at(static_cast<std::uint64_t>(index));
    case Self::PropHttpTunnel: return settings.getHttpTunnel();
    case Self::PropSshTunnel: return settings.getSshTunnel();
    case Self::PropSsl: return settings.getSsl();
    default: return nullptr;
    }
}

std::string CSServerSettingsPropertyAccessor_PGSQL::getData(std::int32_t id, const std::uint8_t** data,
                                                            std::int32_t* length, std::int32_t) {
    if (id != Self::PropSavePath) return {};
    CMBookmarkedPath* path = settingsOf(m_accessedObject).getSavePathRecord();
    if (data != nullptr) *data = path->getBookmarkData();
    if (length != nullptr) *length = path->getBookmarkLength();
    return path->getPath();
}

std::int32_t CSServerSettingsPropertyAccessor_PGSQL::getCount(std::int32_t id) {
    return id == Self::PropCustomDbList
               ? static_cast<std::int32_t>(settingsOf(m_accessedObject).getCustomDbList()->count())
               : 0;
}

void CSServerSettingsPropertyAccessor_PGSQL::setBool(std::int32_t id, bool value, std::int32_t) {
    CMServerSettings_PGSQL& settings = settingsOf(m_accessedObject);
    switch (id) {
    case Self::PropSavePassword: settings.setSavePassword(value); break;
    case Self::PropAutoConnect: settings.setAutoConnect(value); break;
    case Self::PropKeepAlive: settings.setKeepAlive(value); break;
    case Self::PropUseCustomDbList: settings.setUseCustomDbList(value); break;
    case Self::PropUseHttpTunnel: settings.useHttpTunnel = value; break;
    case Self::PropUseSshTunnel: settings.useSshTunnel = value; break;
    case Self::PropUseSsl: settings.useSsl = value; break;
    default: break;
    }
}

void CSServerSettingsPropertyAccessor_PGSQL::setString(std::int32_t id, const std::string& value, std::int32_t) {
    CMServerSettings_PGSQL& settings = settingsOf(m_accessedObject);
    switch (id) {
    case Self::PropHost: settings.setHost(value); break;
    case Self::PropUserName: settings.setUserName(value); break;
    case Self::PropPassword: settings.setPassword(value); break;
    case Self::PropDefaultDatabase: settings.setDefaultDatabase(value); break;
    case Self::PropClientDriverEncoding: settings.clientDriverEncoding = value; break;
    case Self::PropSavePath: settings.setSavePath(value); break;
    default: break;
    }
}

void CSServerSettingsPropertyAccessor_PGSQL::setInt(std::int32_t id, std::int32_t value, std::int32_t) {
    if (id == Self::PropServiceProvider) settingsOf(m_accessedObject).serviceProvider = value;
}

void CSServerSettingsPropertyAccessor_PGSQL::setUInt(std::int32_t id, std::uint32_t value, std::int32_t) {
    CMServerSettings_PGSQL& settings = settingsOf(m_accessedObject);
    switch (id) {
    case Self::PropPort: settings.setPort(static_cast<std::int32_t>(value)); break;
    case Self::PropKeepAliveInterval: settings.setKeepAliveInterval(static_cast<std::int32_t>(value)); break;
    case Self::PropClientEncoding: settings.clientEncoding = static_cast<std::int32_t>(value); break;
    case Self::PropSessionLimit: settings.setSessionLimit(value); break;
    default: break;
    }
}

void CSServerSettingsPropertyAccessor_PGSQL::setData(std::int32_t id, const std::string& text,
                                                     const std::uint8_t* data, std::int32_t length, std::int32_t) {
    if (id != Self::PropSavePath) return;
    CMBookmarkedPath path;
    path.setPath(text);
    path.setBookmark(data, length);
    settingsOf(m_accessedObject).setSavePathRecord(path);
}

namespace {
CMServerSettingsCustomDbEntry* asEntry(CMObject* object) { return dynamic_cast<CMServerSettingsCustomDbEntry*>(object); }
}  // namespace

void CSServerSettingsPropertyAccessor_PGSQL::_setObject(std::int32_t id, CMObject* object, std::int32_t index) {
    if (id != Self::PropCustomDbList || index < 0) return;
    auto* list = settingsOf(m_accessedObject).getCustomDbList();
    if (static_cast<std::uint64_t>(index) >= list->count()) return;
    list->removeAt(static_cast<std::uint64_t>(index));
    list->insert(static_cast<std::uint64_t>(index), asEntry(object));
}

void CSServerSettingsPropertyAccessor_PGSQL::_insertObject(std::int32_t id, CMObject* object, std::int32_t index) {
    if (id != Self::PropCustomDbList) return;
    auto* list = settingsOf(m_accessedObject).getCustomDbList();
    if (index < 0) {
        list->add(asEntry(object));
    } else {
        list->insert(static_cast<std::uint64_t>(index), asEntry(object));
    }
}

void CSServerSettingsPropertyAccessor_PGSQL::_removeObject(std::int32_t id, CMObject* object) {
    if (id == Self::PropCustomDbList) settingsOf(m_accessedObject).getCustomDbList()->remove(asEntry(object));
}

void CSServerSettingsPropertyAccessor_PGSQL::_removeObjectAt(std::int32_t id, std::int32_t index) {
    if (id == Self::PropCustomDbList && index >= 0)
        settingsOf(m_accessedObject).getCustomDbList()->removeAt(static_cast<std::uint64_t>(index));
}

void CSServerSettingsPropertyAccessor_PGSQL::_removeAllObjects(std::int32_t id) {
    if (id == Self::PropCustomDbList) settingsOf(m_accessedObject).getCustomDbList()->clear();
}
