// Foreign servers, their options and user mappings: used names and starting values.
#include "engine/session/services/CSForeignServer_PGSQL.h"

#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMForeignServerOption_PGSQL.h"
#include "engine/model/CMForeignServerUserMappingOption_PGSQL.h"
#include "engine/model/CMForeignServerUserMapping_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/services/CSObjectServices.h"

namespace {

void resetOption(CMBase* object) {
    if (auto* option = dynamic_cast<CMOptionEntry_PGSQL*>(object)) {
        option->name.clear();
        option->oldName.clear();
        option->value.clear();
    }
}

}  // namespace

void CSForeignServer_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    collectListNames(usedNames, findAncestorOfType<CMCatalog_PGSQL>(container), {CMCatalog_PGSQL::PropForeignServers});
}

void CSForeignServer_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* server = dynamic_cast<CMForeignServer_PGSQL*>(object);
    if (server == nullptr) return;
    server->oldName.clear();
    server->name.clear();
    server->owner.clear();
    server->comment.clear();
    server->serverType.clear();
    server->serverVersion.clear();
    server->wrapper = "postgres_fdw";
}

void CSForeignServerOption_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    resetOption(object);
}

void CSForeignServerUserMapping_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* mapping = dynamic_cast<CMForeignServerUserMapping_PGSQL*>(object);
    if (mapping == nullptr) return;
    mapping->oldName.clear();
    mapping->name.clear();
    mapping->foreignServerName.clear();
    mapping->setUser("");
    mapping->setPassword("");
}

void CSForeignServerUserMappingOption_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    resetOption(object);
}

void registerForeignServerServices(ICSAppFactory* appFactory) {
    registerObjectService<CSForeignServer_PGSQL>(appFactory, {ObjectType::CMForeignServer_PGSQL});
    registerObjectService<CSForeignServerOption_PGSQL>(appFactory, {ObjectType::CMForeignServerOption_PGSQL},
                                                       kValuePreparatorRole);
    registerObjectService<CSForeignServerUserMapping_PGSQL>(appFactory, {ObjectType::CMForeignServerUserMapping_PGSQL},
                                                            kSerializerRole | kValuePreparatorRole);
    registerObjectService<CSForeignServerUserMappingOption_PGSQL>(
        appFactory, {ObjectType::CMForeignServerUserMappingOption_PGSQL}, kValuePreparatorRole);
}
