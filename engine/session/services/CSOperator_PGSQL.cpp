// The object services of operators and of operator-class members.
#include "engine/session/services/CSOperator_PGSQL.h"

#include "engine/formats/COJson.h"
#include "engine/model/CMOperatorClassFunction_PGSQL.h"
#include "engine/model/CMOperatorClassOperator_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/session/services/ReadLocked.h"
#include "engine/session/services/ServiceJson.h"
#include "engine/runtime/ObjectTypes.h"

bool CSOperatorNamer_PGSQL::isNameAvailable(CMBase* object, CMBase* container) {
    if (object == nullptr) return false;
    CSUsedNames usedNames;
    collectModelNames(usedNames, container);
    std::string signature;
    readLocked(m_appFactory, object, [&] { signature = object->getUniqueIdentifier(); });
    return usedNames.count(signature) == 0;
}

CSOperator_PGSQL::CSOperator_PGSQL(ICSAppFactory* appFactory)
    : CSOperatorNamer_PGSQL(appFactory), CSSerializer(appFactory) {}

void CSOperator_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    CMSchema_PGSQL* schema = findAncestorOfType<CMSchema_PGSQL>(container);
    if (schema == nullptr) return;
    readLocked(CSObjectNamer::m_appFactory, schema, [&] {
        for (CMOperator_PGSQL* op : *schema->getOperators()) {
            if (op != nullptr) usedNames.insert(op->getUniqueIdentifier());
        }
    });
}

void CSOperator_PGSQL::prepareNewObject(CMBase* object, std::int64_t) {
    auto* op = dynamic_cast<CMOperator_PGSQL*>(object);
    if (op == nullptr) return;
    for (std::string* text :
         {&op->name, &op->oldName, &op->owner, &op->comment, &op->leftType, &op->leftTypeSchema, &op->rightType,
          &op->rightTypeSchema, &op->operatorFunction, &op->operatorFunctionSchema, &op->restrictFunction,
          &op->restrictFunctionSchema, &op->joinFunction, &op->joinFunctionSchema, &op->commutator,
          &op->commutatorSchema, &op->negator, &op->negatorSchema, &op->leftSortOperator,
          &op->leftSortOperatorSchema, &op->rightSortOperator, &op->rightSortOperatorSchema, &op->lessThanOperator,
          &op->lessThanOperatorSchema, &op->greaterThanOperator, &op->greaterThanOperatorSchema}) {
        text->clear();
    }
    op->oid = 0;
    op->hashes = false;
    op->merges = false;
}

COJson* CSOperator_PGSQL::serialize(CMBase* object) {
    COJson* document = ServiceJson::newDescription();
    auto* op = dynamic_cast<CMOperator_PGSQL*>(object);
    if (op == nullptr) return document;
    ServiceJson::putText(*document, "Name", op->name);
    ServiceJson::putText(*document, "LeftTypeSchema", op->leftTypeSchema);
    ServiceJson::putText(*document, "LeftType", op->leftType);
    ServiceJson::putText(*document, "RightTypeSchema", op->rightTypeSchema);
    ServiceJson::putText(*document, "RightType", op->rightType);
    ServiceJson::putText(*document, "ObjectType", objectTypeName(op->getObjectType()));
    return document;
}

CMBase* CSOperator_PGSQL::deserialize(ICOJsonValue* value) {
    if (value == nullptr || !ServiceJson::hasMembers(*value, {"ObjectType", "Name", "LeftTypeSchema", "LeftType",
                                                              "RightTypeSchema", "RightType"})) {
        return nullptr;
    }
    if (!ServiceJson::namesType(*value->getMember("ObjectType"), ObjectType::CMOperator_PGSQL)) return nullptr;
    auto op = ServiceJson::makeObject<CMOperator_PGSQL>(CSSerializer::m_appFactory, ObjectType::CMOperator_PGSQL);
    if (op == nullptr) return nullptr;
    op->name = value->getMember("Name")->getString();
    op->leftTypeSchema = value->getMember("LeftTypeSchema")->getString();
    op->leftType = value->getMember("LeftType")->getString();
    op->rightTypeSchema = value->getMember("RightTypeSchema")->getString();
    op->rightType = value->getMember("RightType")->getString();
    return op.release();
}

CSOperatorClassFunction_PGSQL::CSOperatorClassFunction_PGSQL(ICSAppFactory* appFactory)
    : CSObjectNamer(appFactory), CSSerializer(appFactory) {}

void CSOperatorClassFunction_PGSQL::prepareNewObject(CMBase* object, std::int64_t) {
    auto* function = dynamic_cast<CMOperatorClassFunction_PGSQL*>(object);
    if (function == nullptr) return;
    function->name.clear();
    function->functionSchema.clear();
    function->supportNumber = -1;
}

CSOperatorClassOperator_PGSQL::CSOperatorClassOperator_PGSQL(ICSAppFactory* appFactory)
    : CSObjectNamer(appFactory), CSSerializer(appFactory) {}

void CSOperatorClassOperator_PGSQL::prepareNewObject(CMBase* object, std::int64_t) {
    auto* op = dynamic_cast<CMOperatorClassOperator_PGSQL*>(object);
    if (op == nullptr) return;
    op->name.clear();
    op->operatorSchema.clear();
    op->sortFamily.clear();
    op->strategyNumber = -1;
    op->recheck = false;
}
