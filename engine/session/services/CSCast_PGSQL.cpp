// Casts, conversions, languages, databases and data-model files: used names, starting values, JSON form and paths.
#include "engine/session/services/CSCast_PGSQL.h"

#include <memory>

#include "engine/formats/COJson.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMModel.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/services/CSObjectServices.h"
#include "engine/session/services/CSPathProviderRegistration.h"
#include "engine/session/services/ServiceJson.h"

namespace {

// The cast's JSON members after "Name" and "ObjectType", with the texts they carry.
struct CastTypeMember {
    const char* member;
    std::string CMCast_PGSQL::*text;
};
constexpr CastTypeMember kCastTypeMembers[] = {
    {"SourceTypeSchema", &CMCast_PGSQL::sourceTypeSchema},
    {"SourceType", &CMCast_PGSQL::sourceType},
    {"TargetTypeSchema", &CMCast_PGSQL::targetTypeSchema},
    {"TargetType", &CMCast_PGSQL::targetType},
};

}  // namespace

void CSCast_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* cast = dynamic_cast<CMCast_PGSQL*>(object);
    if (cast == nullptr) return;
    cast->name.clear();
    cast->oldName.clear();
    cast->comment.clear();
    cast->sourceTypeSchema.clear();
    cast->sourceType.clear();
    cast->targetTypeSchema.clear();
    cast->targetType.clear();
    cast->functionSchema.clear();
    cast->function.clear();
    cast->oid = 0;
    cast->context = 0;
    cast->method = 1;
}

COJson* CSCast_PGSQL::serialize(CMBase* object) {
    COJson* document = ServiceJson::newDescription();
    ServiceJson::putText(*document, "Name", object->name);
    ServiceJson::putText(*document, "ObjectType", objectTypeName(object->getObjectType()));
    const auto* cast = dynamic_cast<const CMCast_PGSQL*>(object);
    for (const CastTypeMember& member : kCastTypeMembers) {
        ServiceJson::putText(*document, member.member, cast != nullptr ? cast->*member.text : std::string());
    }
    return document;
}

CMBase* CSCast_PGSQL::deserialize(ICOJsonValue* value) {
    if (value == nullptr ||
        !ServiceJson::hasMembers(
            *value, {"ObjectType", "Name", "SourceTypeSchema", "SourceType", "TargetTypeSchema", "TargetType"}) ||
        !ServiceJson::namesType(*value->getMember("ObjectType"), ObjectType::CMCast_PGSQL)) {
        return nullptr;
    }
    std::unique_ptr<CMCast_PGSQL> cast =
        ServiceJson::makeObject<CMCast_PGSQL>(CSObjectNamer::m_appFactory, ObjectType::CMCast_PGSQL);
    if (cast == nullptr) return nullptr;
    cast->name = value->getMember("Name")->getString();
    for (const CastTypeMember& member : kCastTypeMembers) {
        cast.get()->*member.text = value->getMember(member.member)->getString();
    }
    return cast.release();
}

void CSConversion_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    collectListNames(usedNames, findAncestorOfType<CMSchema_PGSQL>(container), {CMSchema_PGSQL::PropConversions});
}

void CSConversion_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* conversion = dynamic_cast<CMConversion_PGSQL*>(object);
    if (conversion == nullptr) return;
    conversion->name.clear();
    conversion->oldName.clear();
    conversion->owner.clear();
    conversion->comment.clear();
    conversion->sourceEncoding.clear();
    conversion->targetEncoding.clear();
    conversion->functionSchema.clear();
    conversion->functionName.clear();
    conversion->oid = 0;
    conversion->isDefault = false;
}

void CSLanguage_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    collectListNames(usedNames, findAncestorOfType<CMCatalog_PGSQL>(container), {CMCatalog_PGSQL::PropLanguages});
}

void CSLanguage_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* language = dynamic_cast<CMLanguage_PGSQL*>(object);
    if (language == nullptr) return;
    language->name.clear();
    language->oldName.clear();
    language->owner.clear();
    language->comment.clear();
    language->handlerSchema.clear();
    language->handler.clear();
    language->validatorSchema.clear();
    language->validator.clear();
    language->isTrusted = false;
}

std::string CSCatalog_PGSQL::obtainObjectPath(CMBase* object) { return objectPathBelowParent(object, "\\Catalogs\\"); }

void CSCatalog_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* database = dynamic_cast<CMCatalog_PGSQL*>(object);
    if (database == nullptr) return;
    database->name.clear();
    database->oldName.clear();
    database->owner.clear();
    database->tablespace.clear();
    database->path.clear();
    database->encodingName.clear();
    database->comment.clear();
    database->collation.clear();
    database->characterClassification.clear();
    database->templateName.clear();
    database->encoding = 0;
    database->connectionLimit = -1;
    database->allowsConnections = true;
}

void CSModel::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    collectListNames(usedNames, findAncestorOfType<CMProject>(container), {CMProject::PropModels});
}

void CSModel::prepareNewObject(CMBase* /*object*/, std::int64_t /*serverVersion*/) {}

std::string CSModel::obtainSettingsPath(CMBase* object) {
    CMProject* project = findAncestorOfType<CMProject>(object);
    if (project == nullptr) return {};
    std::unique_ptr<ICSObjectPathProvider> projectPaths(
        CSObjectPathProvider::m_appFactory->getObjectPathProviderFactory()->create(project->getObjectType()));
    const std::string folder = projectPaths != nullptr ? projectPaths->obtainSettingsPath(project) : std::string();
    // The name is one component: a model named "../x" stays inside the project's folder.
    return joinComponent(folder, object->name + ".kdm");
}

void registerCastServices(ICSAppFactory* appFactory) {
    registerObjectService<CSCast_PGSQL>(appFactory, {ObjectType::CMCast_PGSQL}, kSerializerRole | kValuePreparatorRole);
    registerObjectService<CSConversion_PGSQL>(appFactory, {ObjectType::CMConversion_PGSQL});
    registerObjectService<CSLanguage_PGSQL>(appFactory, {ObjectType::CMLanguage_PGSQL});
    registerObjectService<CSCatalog_PGSQL>(appFactory, {ObjectType::CMCatalog_PGSQL});
    registerPathProvider<CSCatalog_PGSQL>(appFactory, ObjectType::CMCatalog_PGSQL);
    registerObjectService<CSModel>(appFactory, {ObjectType::CMModel});
    registerPathProvider<CSModel>(appFactory, ObjectType::CMModel);
}
