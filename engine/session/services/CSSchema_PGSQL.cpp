// Schemas, the context and operator classes: starting values, paths, used names and the operator class's JSON form.
#include "engine/session/services/CSSchema_PGSQL.h"

#include <array>
#include <memory>

#include "engine/formats/COJson.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/ICSAppPathProvider.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/StringCompare.h"
#include "engine/session/services/ServiceJson.h"

namespace {

// The names of the index methods by code 1 to 7, as the JSON form writes them.
constexpr std::array<const char*, 7> kIndexMethodNames = {"RTree", "BTree", "Hash", "GiST", "GIN", "SPGiST", "BRIN"};

std::string indexMethodJsonName(std::int32_t method) {
    return method >= 1 && method <= 7 ? kIndexMethodNames[static_cast<std::size_t>(method - 1)] : "None";
}

std::int32_t indexMethodOfJsonName(const std::string& text) {
    for (std::size_t i = 0; i < kIndexMethodNames.size(); ++i) {
        if (isEqualStringIgnoreCase(text, kIndexMethodNames[i])) return static_cast<std::int32_t>(i + 1);
    }
    return IndexMethodNone;
}

}  // namespace

std::string CSSchema_PGSQL::obtainObjectPath(CMBase* object) { return objectPathBelowParent(object, "\\Schemas\\"); }

void CSSchema_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* schema = dynamic_cast<CMSchema_PGSQL*>(object);
    if (schema == nullptr) return;
    schema->name.clear();
    schema->oldName.clear();
    schema->owner.clear();
    schema->comment.clear();
}

std::string CSContext::obtainSettingsPath(CMBase* object) {
    return m_appFactory->getAppPathProviderFactory()
        ->getShared(dynamic_cast<CMContext*>(object))
        ->obtainPath(kPathModels);
}

void CSOperatorClass_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    // An operator class shows its name with its index method, the identifier that tells it apart.
    collectListNames(usedNames, findAncestorOfType<CMSchema_PGSQL>(container), {CMSchema_PGSQL::PropOperatorClasses});
}

void CSOperatorClass_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* operatorClass = dynamic_cast<CMOperatorClass_PGSQL*>(object);
    if (operatorClass == nullptr) return;
    operatorClass->name.clear();
    operatorClass->oldName.clear();
    operatorClass->owner.clear();
    operatorClass->dataTypeSchema.clear();
    operatorClass->dataType.clear();
    operatorClass->isDefault = false;
    operatorClass->indexMethod = IndexMethodNone;
    operatorClass->storageTypeSchema.clear();
    operatorClass->storageType.clear();
    operatorClass->operatorFamily.clear();
    operatorClass->comment.clear();
    operatorClass->oid = 0;
}

COJson* CSOperatorClass_PGSQL::serialize(CMBase* object) {
    COJson* document = ServiceJson::newDescription();
    ServiceJson::putText(*document, "Name", object->name);
    ServiceJson::putText(*document, "ObjectType", objectTypeName(object->getObjectType()));
    const auto* operatorClass = dynamic_cast<const CMOperatorClass_PGSQL*>(object);
    ServiceJson::putText(*document, "IndexMethod",
                         indexMethodJsonName(operatorClass != nullptr ? operatorClass->indexMethod : IndexMethodNone));
    return document;
}

CMBase* CSOperatorClass_PGSQL::deserialize(ICOJsonValue* value) {
    if (value == nullptr || !ServiceJson::hasMembers(*value, {"Name", "ObjectType", "IndexMethod"}) ||
        !ServiceJson::namesType(*value->getMember("ObjectType"), ObjectType::CMOperatorClass_PGSQL)) {
        return nullptr;
    }
    std::unique_ptr<CMOperatorClass_PGSQL> operatorClass =
        ServiceJson::makeObject<CMOperatorClass_PGSQL>(CSObjectNamer::m_appFactory, ObjectType::CMOperatorClass_PGSQL);
    if (operatorClass == nullptr) return nullptr;
    operatorClass->name = value->getMember("Name")->getString();
    ICOJsonValue* method = value->getMember("IndexMethod");
    operatorClass->indexMethod = method->isString() ? indexMethodOfJsonName(method->getString()) : IndexMethodNone;
    return operatorClass.release();
}
