// The object services of types, composite-type members and domains.
#include "engine/session/services/CSType_PGSQL.h"

#include <string>

#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"
#include "engine/model/CMType_PGSQL.h"
#include "engine/session/services/ReadLocked.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

// The names of the schema's types above the container, read under the schema's lock.
void collectTypeNames(ICSAppFactory* appFactory, CSUsedNames& usedNames, CMBase* container, bool withPseudoTypes) {
    CMSchema_PGSQL* schema = findAncestorOfType<CMSchema_PGSQL>(container);
    if (schema == nullptr) return;
    readLocked(appFactory, schema, [&] {
        for (CMType_PGSQL* type : *schema->getTypes()) {
            if (type == nullptr || (!withPseudoTypes && type->getObjectType() == ObjectType::TypePseudo_PGSQL)) {
                continue;
            }
            usedNames.insert(type->name);
        }
    });
}

}  // namespace

CSType_PGSQL::CSType_PGSQL(ICSAppFactory* appFactory) : CSObjectNamer(appFactory), CSSerializer(appFactory) {}

void CSType_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    collectTypeNames(CSObjectNamer::m_appFactory, usedNames, container, false);
}

void CSType_PGSQL::prepareNewObject(CMBase* object, std::int64_t) {
    auto* type = dynamic_cast<CMType_PGSQL*>(object);
    if (type == nullptr) return;
    type->name.clear();
    type->oldName.clear();
    type->owner.clear();
    type->comment.clear();
    switch (type->getObjectType()) {
        case ObjectType::CMTypeBase_PGSQL:
            for (std::string* text :
                 {&type->inputFunctionSchema, &type->inputFunction, &type->outputFunctionSchema,
                  &type->outputFunction, &type->receiveFunctionSchema, &type->receiveFunction,
                  &type->sendFunctionSchema, &type->sendFunction, &type->typmodInFunctionSchema,
                  &type->typmodInFunction, &type->typmodOutFunctionSchema, &type->typmodOutFunction,
                  &type->analyzeFunctionSchema, &type->analyzeFunction, &type->likeTypeSchema, &type->likeType,
                  &type->category, &type->defaultValue, &type->elementSchema, &type->element, &type->delimiter}) {
                text->clear();
            }
            type->internalLength = -1;
            type->isVariableLength = false;
            type->isPassedByValue = false;
            type->alignment = 2;  // int4
            type->storage = 0;    // plain
            type->isCollatable = false;
            type->isPreferred = false;
            break;
        case ObjectType::CMTypeComposite_PGSQL:
            // The type owns its members, so emptying the list deletes them.
            if (auto* composite = dynamic_cast<CMTypeComposite_PGSQL*>(type)) composite->getMembers()->deleteAll();
            break;
        case ObjectType::CMTypeEnum_PGSQL:
            if (auto* enumType = dynamic_cast<CMTypeEnum_PGSQL*>(type)) enumType->clearLabels();
            break;
        case ObjectType::CMTypeRange_PGSQL:
            for (std::string* text :
                 {&type->subtypeSchema, &type->subtype, &type->subtypeOperatorClassSchema,
                  &type->subtypeOperatorClass, &type->collationSchema, &type->collation,
                  &type->canonicalFunctionSchema, &type->canonicalFunction, &type->subtypeDiffFunctionSchema,
                  &type->subtypeDiffFunction}) {
                text->clear();
            }
            break;
        default:
            break;
    }
}

CSTypeCompositeMember_PGSQL::CSTypeCompositeMember_PGSQL(ICSAppFactory* appFactory)
    : CSObjectNamer(appFactory), CSSerializer(appFactory) {}

void CSTypeCompositeMember_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    collectTypeNames(CSObjectNamer::m_appFactory, usedNames, container, true);
}

void CSTypeCompositeMember_PGSQL::prepareNewObject(CMBase* object, std::int64_t) {
    auto* member = dynamic_cast<CMTypeCompositeMember_PGSQL*>(object);
    if (member == nullptr) return;
    for (std::string* text : {&member->oldName, &member->name, &member->dataType, &member->typeSchema,
                              &member->typeName, &member->collationSchema, &member->collation}) {
        text->clear();
    }
    member->length = -1;
    member->scale = 0;
    member->dimensions = 0;
}

CSDomain_PGSQL::CSDomain_PGSQL(ICSAppFactory* appFactory) : CSObjectNamer(appFactory), CSSerializer(appFactory) {}

void CSDomain_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    // A container inside a schema stands for its schema, as for the other kinds of a schema.
    collectListNames(usedNames, findAncestorOfType<CMSchema_PGSQL>(container), {CMSchema_PGSQL::PropDomains});
}

void CSDomain_PGSQL::prepareNewObject(CMBase* object, std::int64_t) {
    auto* domain = dynamic_cast<CMDomain_PGSQL*>(object);
    if (domain == nullptr) return;
    for (std::string* text : {&domain->name, &domain->oldName, &domain->owner, &domain->comment,
                              &domain->baseTypeSchema, &domain->baseType, &domain->collationSchema,
                              &domain->collation, &domain->defaultValue}) {
        text->clear();
    }
    domain->oid = 0;
    domain->baseTypeOid = 0;
    domain->baseTypeCategory = 0;
    domain->length = 0;
    domain->scale = 0;
    domain->dimensions = 0;
    domain->isNotNull = false;
}
