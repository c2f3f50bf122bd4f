// Holder paths: typed member access, comparison and making a path from an object's place in the tree.
#include "engine/model/CMHolderPath.h"

#include <tuple>

#include "engine/model/CMCatalog.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"

CMHolderPath::CMHolderPath() : CMStruct(ObjectType::CMHolderPath) {}

std::string* CMHolderPath::getStringRef(int propertyId, int) {
    switch (propertyId) {
        case PropProjectOwnerId:
            return &projectOwnerId;
        case PropProjectName:
            return &projectName;
        case PropProjectId:
            return &projectId;
        case PropConnectionId:
            return &connectionId;
        case PropServerName:
            return &serverName;
        case PropCatalogName:
            return &catalogName;
        case PropSchemaName:
            return &schemaName;
        default:
            return nullptr;
    }
}

std::int32_t* CMHolderPath::getIntRef(int propertyId, int) {
    switch (propertyId) {
        case PropProjectKind:
            return &projectKind;
        case PropServerType:
            return &serverType;
        default:
            return nullptr;
    }
}

void CMHolderPath::clear() { assign(CMHolderPath()); }

bool CMHolderPath::equals(const CMHolderPath& other) const {
    auto same = [](const std::string& a, const std::string& b) { return isEqualStringCaseSensitive(a, b); };
    return same(projectOwnerId, other.projectOwnerId) && same(projectName, other.projectName) &&
           projectKind == other.projectKind && same(projectId, other.projectId) &&
           same(connectionId, other.connectionId) && serverType == other.serverType &&
           same(serverName, other.serverName) && same(catalogName, other.catalogName) &&
           same(schemaName, other.schemaName);
}

void CMHolderPath::assign(const CMHolderPath& other) {
    std::tie(projectOwnerId, projectName, projectKind, projectId, connectionId, serverType, serverName, catalogName,
             schemaName) =
        std::tie(other.projectOwnerId, other.projectName, other.projectKind, other.projectId, other.connectionId,
                 other.serverType, other.serverName, other.catalogName, other.schemaName);
}

CMHolderPath* CMHolderPath::clone() const {
    auto* path = new CMHolderPath;
    path->assign(*this);
    return path;
}

void CMHolderPath::makeFromObject(CMBase* object) {
    CMHolder* holder = findAncestorOfType<CMHolder>(object);
    if (holder == nullptr) {
        return;
    }
    if (const CMProject* project = findAncestorOfType<CMProject>(holder)) {
        projectOwnerId = project->ownerAccountId;
        projectName = project->name;
        projectKind = project->kind;
        projectId = project->cloudProjectId;
    }
    if (const CMServer* server = findAncestorOfType<CMServer>(holder)) {
        connectionId = server->connectionId;
        serverType = server->getServerType();
        serverName = server->name;
    }
    if (const CMCatalog* catalog = findAncestorOfType<CMCatalog>(holder)) {
        catalogName = catalog->name;
    }
    if (const CMSchema* schema = findAncestorOfType<CMSchema>(holder)) {
        schemaName = schema->name;
    }
}
