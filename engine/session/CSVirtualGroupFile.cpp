// The virtual groups file: its place, reading and writing it safely, finding a holder's group array, the items
// of members and their identities, and the tables by kind and holder.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string_view>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/formats/COJson.h"
#include "engine/formats/ICSJsonService.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ICSAppPathProvider.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "engine/session/CSVirtualGroupService.h"
#include "platform/files/SafeSave.h"

namespace {

constexpr const char* kFileName = "vgroup.json";
constexpr std::int32_t kProfilesPathKind = 12;

// A string member of an object value, or nothing when it is missing or of another type.
bool stringMember(ICOJsonValue* value, const char* name, std::string& out) {
    ICOJsonValue* member = value != nullptr && value->isObject() ? value->getMember(name) : nullptr;
    if (member == nullptr || !member->isString()) return false;
    out = member->getString();
    return true;
}

// The named array member of an object, added empty when missing (and `create`); a member of another type is
// replaced by an empty array only when creating.
ICOJsonValue* arrayMember(ICOJsonValue* value, const char* name, bool create) {
    if (value == nullptr || !value->isObject()) return nullptr;
    ICOJsonValue* member = value->getMember(name);
    if (member != nullptr && member->isArray()) return member;
    if (!create) return nullptr;
    if (member == nullptr) member = value->addMember(name);
    member->setArray();
    return member;
}

void setString(ICOJsonValue* object, const char* name, const std::string& text) {
    ICOJsonValue* member = object->getMember(name);
    if (member == nullptr) member = object->addMember(name);
    member->setString(text);
}

struct HolderRow {
    std::int32_t kind;
    std::int32_t holderType;
    std::int32_t groupList;
    std::vector<std::int32_t> members;
};

const std::vector<HolderRow>& holderRows() {
    using T = std::vector<std::int32_t>;
    static const std::vector<HolderRow> rows = {
        // This system's holders.
        {12, 47, 5, T{4}}, {1, 372, 12, T{10}}, {13, 372, 13, T{11}}, {9, 418, 16, T{9, 17}}, {9, 21, 24, T{22, 25}},
        {2, 406, 30, T{11, 24, 25}}, {3, 406, 31, T{12, 26}}, {4, 406, 32, T{13}}, {6, 406, 33, T{17}},
        {7, 406, 34, T{22}}, {9, 406, 35, T{8, 28}}, {10, 406, 36, T{10}}, {11, 406, 37, T{9, 29}},
        {14, 406, 38, T{18, 27}},
        // The holders of the other database kinds.
        {2, 402, 17, T{8, 12, 13}}, {2, 404, 17, T{8, 12, 13}}, {2, 403, 18, T{5, 14, 15}}, {2, 405, 26, T{6, 21, 22}},
        {2, 407, 18, T{9, 13, 14}}, {2, 408, 18, T{8, 14, 15}},
        {3, 402, 18, T{9, 14}}, {3, 404, 18, T{9, 14}}, {3, 403, 19, T{7, 16}}, {3, 405, 27, T{7, 23}},
        {3, 407, 19, T{10, 15}}, {3, 408, 19, T{9, 16}},
        {4, 402, 19, T{10}}, {4, 404, 19, T{10}}, {4, 403, 20, T{8}}, {4, 405, 28, T{8}}, {4, 408, 20, T{10}},
        {5, 402, 20, T{11}}, {5, 404, 20, T{11}},
        {6, 403, 21, T{6}}, {6, 405, 29, T{10}}, {6, 407, 20, T{11}}, {6, 408, 21, T{11}},
        {7, 405, 30, T{17}}, {7, 407, 21, T{12}}, {7, 408, 22, T{12}},
        {8, 22, 57, T{55, 56}},
        {9, 22, 58, T{53, 59}}, {9, 402, 21, T{5, 15}}, {9, 404, 21, T{5, 15}}, {9, 403, 24, T{13, 17}},
        {9, 405, 31, T{4, 25}}, {9, 407, 22, T{6, 16}}, {9, 408, 23, T{6, 17}}, {9, 413, 16, T{10, 17}},
        {9, 414, 11, T{8, 12}}, {9, 415, 15, T{10, 16}}, {9, 417, 20, T{11, 21}}, {9, 419, 12, T{9, 13}},
        {9, 420, 21, T{11, 22}},
        {10, 402, 22, T{7}}, {10, 404, 22, T{7}}, {10, 405, 32, T{5}}, {10, 407, 23, T{7}}, {10, 408, 24, T{7}},
        {11, 402, 23, T{6, 16}}, {11, 404, 23, T{6, 16}}, {11, 407, 24, T{8, 17}},
        {14, 405, 33, T{12, 24}}, {15, 403, 22, T{12}}, {16, 403, 23, T{11}},
    };
    return rows;
}

const HolderRow* holderRow(CMHolder* holder, std::int32_t kind) {
    if (holder == nullptr) return nullptr;
    for (const HolderRow& row : holderRows()) {
        if (row.kind == kind && row.holderType == holder->getObjectType()) return &row;
    }
    return nullptr;
}

CMProject* projectOf(CMBase* object) { return findAncestorOfType<CMProject>(object); }

bool isCloudProject(const CMProject* project) { return project != nullptr && project->kind != 0; }

}  // namespace

std::string CSVirtualGroupService::groupKindWord(std::int32_t kind) {
    static const std::array<const char*, 16> words = {
        "CONNECTION", "TABLE", "VIEW",  "FUNCTION", "EVENT", "INDEX", "TRIGGER",           "SQL_SERVER_BACKUP",
        "QUERY",      "REPORT", "BACKUP", "SCHEDULE", "MODEL", "MATERIALIZED_VIEW", "MAP_REDUCE", "GRID_FS"};
    return kind >= 1 && kind <= 16 ? words[static_cast<std::size_t>(kind - 1)] : "";
}

std::string CSVirtualGroupService::objectTypeWord(CMBase* object) {
    if (object == nullptr) return {};
    const std::int32_t type = object->getObjectType();
    auto in = [type](std::int32_t low, std::int32_t high) { return type >= low && type <= high; };
    switch (type) {
        case 15: return "BACKUP";
        case 49: case 434: return "TRIGGER";
        case 106: case 107: return "EVENT";
        case 136: case 137: case 139: {
            // A routine whose kind property is 0 is a procedure.
            CSPropertyAccessorScope lock(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
            return lock->getInt(type == 139 ? 7 : 4, -1) == 0 ? "PROCEDURE" : "FUNCTION";
        }
        case 138: case 140: case 141: return "FUNCTION";
        case 146: return "GRID_FS";
        case 263: return "MAP_REDUCE";
        case 265: case 266: return "MATERIALIZED_VIEW";
        case 270: return "MODEL";
        case 362: return "BPROFILE";
        case 366: return "MEPROFILE";
        case 367: return "QEPROFILE";
        case 368: return "SBPROFILE";
        case 369: return "TEPROFILE";
        case 370: return "IPROFILE";
        case 371: return "VEPROFILE";
        case 377: return "QUERY";
        case 386: return "REPORT";
        case 401: return "SCHEDULE";
        case 413: case 414: case 415: case 417: case 418: case 419: case 420: return "CONNECTION";
        case 443: return "SQL_SERVER_BACKUP";
        default: break;
    }
    if (in(503, 508)) return "TRIGGER";
    if (in(223, 229)) return "INDEX";
    if (in(469, 482)) return "TABLE";
    if (in(540, 546)) return "VIEW";
    return {};
}

std::string CSVirtualGroupService::itemIdentity(std::int32_t databaseKind, ICOJsonValue* item) {
    std::string name;
    std::string type;
    if (!stringMember(item, "name", name) || !stringMember(item, "type", type)) return {};
    std::string extra;
    if (type == "CONNECTION") {
        return stringMember(item, "server_type", extra) ? name + "_" + extra : name;
    }
    if (type == "FUNCTION" || type == "PROCEDURE") {
        if (databaseKind == 1 || databaseKind == 6) return name + "_" + type;
        if (databaseKind == 2) return stringMember(item, "param", extra) ? name + extra : name;
        return name;
    }
    if (type == "INDEX") {
        return databaseKind == 8 && stringMember(item, "collection_name", extra) ? extra + "." + name : name;
    }
    if (type == "SQL_SERVER_BACKUP") {
        return stringMember(item, "backup_set_id", extra) ? name + "_" + extra : name;
    }
    return name;
}

std::int32_t CSVirtualGroupService::groupListProperty(CMHolder* holder, std::int32_t kind) {
    const HolderRow* row = holderRow(holder, kind);
    return row != nullptr ? row->groupList : -1;
}

std::vector<std::int32_t> CSVirtualGroupService::memberListProperties(CMHolder* holder, std::int32_t kind) {
    const HolderRow* row = holderRow(holder, kind);
    return row != nullptr ? row->members : std::vector<std::int32_t>{};
}

bool CSVirtualGroupService::isValidGroupName(const std::string& name) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    if (name.empty() || blank(name.front()) || blank(name.back())) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    });
}

std::int32_t CSVirtualGroupService::reportedObjectType(std::int32_t kind, std::int32_t databaseKind) {
    auto byKind = [databaseKind](std::int32_t first, std::initializer_list<std::int32_t> types) {
        const std::int32_t index = databaseKind - first;
        if (index < 0 || index >= static_cast<std::int32_t>(types.size())) return 47;
        return *(types.begin() + index);
    };
    switch (kind) {
        case 1: return 421;
        case 2: return byKind(1, {470, 476, 472, 481, 482, 469, 47, 471});
        case 3: return byKind(1, {541, 544, 543, 545, 546, 540, 47, 542});
        case 4: return byKind(1, {136, 139, 138, 47, 140, 137, 47, 141});
        case 5: return databaseKind == 1 ? 107 : 47;
        case 6: return byKind(2, {226, 225, 227, 228, 47, 47, 229});
        case 7: return byKind(2, {506, 505, 507, 508});
        case 8: return databaseKind == 5 ? 443 : 47;
        case 9: return 377;
        case 10: return 386;
        case 11: return 15;
        case 12: return 401;
        case 13: return 270;
        case 14: return databaseKind == 2 ? 266 : databaseKind == 3 ? 265 : 47;
        case 15: return databaseKind == 8 ? 263 : 47;
        case 16: return databaseKind == 8 ? 146 : 47;
        default: return 47;
    }
}

std::string CSVirtualGroupService::groupFilePath(CMContext* context, CMProject* project) {
    std::string folder;
    if (isCloudProject(project)) {
        if (ICSDivururCloudCenter* cloud = m_appFactory->getDivururIDCenterFactory()->getCloudCenter(context)) {
            folder = cloud->vgroupJsonDirectory();
        }
    } else {
        // A provider of its own: the shared ones are kept per context and would outlive a context that goes.
        std::unique_ptr<ICSAppPathProvider> paths(m_appFactory->getAppPathProviderFactory()->create(context));
        if (paths) folder = paths->obtainPath(kProfilesPathKind);
    }
    if (folder.empty()) return {};
    return folder.back() == '/' ? folder + kFileName : folder + "/" + kFileName;
}

COJson* CSVirtualGroupService::readGroupFile(const std::string& path, bool* unreadable) {
    if (unreadable != nullptr) *unreadable = false;
    COJson* document = nullptr;
    if (!path.empty()) {
        std::unique_ptr<ICSJsonService> json(m_appFactory->getJsonServiceFactory()->create());
        const std::uint32_t error = json->readFileSafely(path, &document);
        if (error != 0) discardEngineError(m_appFactory, error);
        struct stat info {};
        const bool exists = ::stat(path.c_str(), &info) == 0;
        if (error != 0 || document == nullptr || !document->isValid() || !document->isObject()) {
            if (unreadable != nullptr) *unreadable = exists;
            delete document;
            document = nullptr;
        }
    }
    if (document == nullptr) {
        document = new COJson();
        document->setObject();
    }
    return document;
}

bool CSVirtualGroupService::writeGroupFile(const std::string& path, COJson* document, bool moveAsideFirst) {
    if (path.empty() || document == nullptr) return false;
    const std::string folder = path.substr(0, path.rfind('/') == std::string::npos ? 0 : path.rfind('/'));
    if (!folder.empty() && createPrivateFolders(folder)) return false;
    if (moveAsideFirst) {
        // Keep what could not be read: it is moved aside, never overwritten.
        const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        const std::string aside = path + ".unreadable-" + std::to_string(stamp);
        if (std::rename(path.c_str(), aside.c_str()) != 0) return false;
        std::cerr << "Virtual groups file could not be read; kept as " << aside << "\n";
    }
    std::unique_ptr<ICSJsonService> json(m_appFactory->getJsonServiceFactory()->create());
    const std::uint32_t error = json->saveFileSafely(document, path, true);
    if (error != 0) {
        discardEngineError(m_appFactory, error);
        return false;
    }
    return true;
}

ICOJsonValue* CSVirtualGroupService::locateGroupArray(COJson* document, CMHolder* holder, bool create) {
    if (document == nullptr || holder == nullptr) return nullptr;
    CMProject* project = projectOf(holder);
    ICOJsonValue* root = document;
    if (isCloudProject(project)) {
        ICOJsonValue* projects = arrayMember(document, "project_connections", true);
        root = nullptr;
        for (unsigned i = 0; i < projects->size(); ++i) {
            std::string id;
            if (stringMember(projects->getElement(i), "proj_id", id) && id == project->cloudProjectId) {
                root = projects->getElement(i);
                break;
            }
        }
        if (root == nullptr) {
            root = projects->appendNew();
            root->setObject();
            setString(root, "proj_id", project->cloudProjectId);
        }
        arrayMember(document, "project_vgroups", true);
    } else {
        if (!document->hasMember("version")) setString(document, "version", "1.1");
        arrayMember(document, "vgroups", true);
        arrayMember(document, "connections", true);
    }
    if (dynamic_cast<CMContext*>(holder) != nullptr || dynamic_cast<CMProject*>(holder) != nullptr) {
        return arrayMember(document, isCloudProject(project) ? "project_vgroups" : "vgroups", false);
    }

    // The connection entry of the holder's server.
    CMServer* server = findAncestorOfType<CMServer>(holder);
    ICOJsonValue* connections = arrayMember(root, "connections", true);
    std::string serverName;
    std::string serverWord;
    if (server != nullptr) {
        CSPropertyAccessorScope lock(m_appFactory, server, CSPropertyAccessorScope::Lock::Read);
        serverName = server->name;
        serverWord = databaseTypeCodeName(server->getServerType());
    }
    ICOJsonValue* connection = nullptr;
    for (unsigned i = 0; server != nullptr && i < connections->size(); ++i) {
        std::string name;
        std::string word;
        ICOJsonValue* entry = connections->getElement(i);
        if (stringMember(entry, "conn_name", name) && stringMember(entry, "conn_type", word) && name == serverName &&
            word == serverWord) {
            connection = entry;
            break;
        }
    }
    if (connection == nullptr) {
        if (!create || server == nullptr) return nullptr;
        connection = connections->appendNew();
        connection->setObject();
        setString(connection, "conn_name", serverName);
        setString(connection, "conn_type", serverWord);
        arrayMember(connection, "vgroups", true);
        arrayMember(connection, "catalogs", true);
    }
    if (dynamic_cast<CMServer*>(holder) != nullptr) return arrayMember(connection, "vgroups", false);

    // The catalog entry ("default" for schemas without a database above them).
    CMCatalog* catalog = findAncestorOfType<CMCatalog>(holder);
    ICOJsonValue* catalogs = arrayMember(connection, "catalogs", true);
    std::string catalogName = "default";
    if (catalog != nullptr) {
        CSPropertyAccessorScope lock(m_appFactory, catalog, CSPropertyAccessorScope::Lock::Read);
        catalogName = catalog->name;
    }
    ICOJsonValue* catalogEntry = nullptr;
    for (unsigned i = 0; i < catalogs->size(); ++i) {
        std::string name;
        if (catalog == nullptr ||
            (stringMember(catalogs->getElement(i), "catalog_name", name) && name == catalogName)) {
            catalogEntry = catalogs->getElement(i);
            break;
        }
    }
    if (catalogEntry == nullptr) {
        if (!create) return nullptr;
        catalogEntry = catalogs->appendNew();
        catalogEntry->setObject();
        setString(catalogEntry, "catalog_name", catalogName);
        arrayMember(catalogEntry, "vgroups", true);
        arrayMember(catalogEntry, "schemas", true);
    }
    if (dynamic_cast<CMCatalog*>(holder) != nullptr) return arrayMember(catalogEntry, "vgroups", false);

    // The schema entry.
    CMSchema* schema = findAncestorOfType<CMSchema>(holder);
    ICOJsonValue* schemas = arrayMember(catalogEntry, "schemas", true);
    std::string schemaName;
    if (schema != nullptr) {
        CSPropertyAccessorScope lock(m_appFactory, schema, CSPropertyAccessorScope::Lock::Read);
        schemaName = schema->name;
    }
    ICOJsonValue* schemaEntry = nullptr;
    for (unsigned i = 0; schema != nullptr && i < schemas->size(); ++i) {
        std::string name;
        if (stringMember(schemas->getElement(i), "schema_name", name) && name == schemaName) {
            schemaEntry = schemas->getElement(i);
            break;
        }
    }
    if (schemaEntry == nullptr) {
        if (!create || schema == nullptr) return nullptr;
        schemaEntry = schemas->appendNew();
        schemaEntry->setObject();
        setString(schemaEntry, "schema_name", schemaName);
        arrayMember(schemaEntry, "vgroups", true);
    }
    if (dynamic_cast<CMSchema*>(holder) != nullptr) return arrayMember(schemaEntry, "vgroups", false);
    return nullptr;
}

int CSVirtualGroupService::findGroupEntry(ICOJsonValue* array, const std::string& name, const std::string& kindWord,
                                          const std::string& projectId) {
    if (array == nullptr || !array->isArray()) return -1;
    for (unsigned i = 0; i < array->size(); ++i) {
        ICOJsonValue* entry = array->getElement(i);
        std::string entryName;
        std::string entryWord;
        std::string entryProject;
        if (!stringMember(entry, "vgroup_name", entryName) || !stringMember(entry, "vgroup_type", entryWord)) continue;
        if (entryName != name || entryWord != kindWord) continue;
        if (entry->hasMember("proj_id") && (!stringMember(entry, "proj_id", entryProject) || entryProject != projectId)) {
            continue;
        }
        return static_cast<int>(i);
    }
    return -1;
}

void CSVirtualGroupService::writeItem(ICOJsonValue* item, CMBase* object, CMVirtualGroup* group) {
    const std::string word = objectTypeWord(object);
    CSPropertyAccessorScope objectLock(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
    CSPropertyAccessorScope groupLock(m_appFactory, group, CSPropertyAccessorScope::Lock::Read);
    item->setObject();
    setString(item, "name", object->name);
    setString(item, "type", word);
    if (word == "CONNECTION") {
        setString(item, "server_type", databaseTypeCodeName(object->getServerType()));
    } else if ((word == "FUNCTION" || word == "PROCEDURE") && dynamic_cast<CMFunction_PGSQL*>(object) != nullptr) {
        // The argument-type list as the unique identifier carries it: "(" ... ")".
        const std::string identifier = object->getUniqueIdentifier();
        setString(item, "param", identifier.compare(0, object->name.size(), object->name) == 0
                                     ? identifier.substr(object->name.size())
                                     : "()");
    } else if (word == "SQL_SERVER_BACKUP") {
        const std::string id = std::to_string(objectLock->getInt(9, -1));
        if (!id.empty()) setString(item, "backup_set_id", id);
    }
}
