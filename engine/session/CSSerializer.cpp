// The shared serializer of model objects and the serializer factory's table of kinds.
#include "engine/session/CSSerializer.h"

#include <initializer_list>

#include "engine/formats/COJson.h"
#include "engine/model/CMFile.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSFunctionParam.h"
#include "engine/session/CSQuery.h"

namespace {

void addString(COJson& document, const char* member, const std::string& text) {
    auto* value = new COJsonValue(&document);
    value->setString(text);
    document.setMember(member, value);  // the document adopts the value
}

}  // namespace

COJson* CSSerializer::serialize(CMBase* object) {
    auto* document = new COJson();
    addString(*document, "Name", object->name);
    addString(*document, "ObjectType", objectTypeName(object->getObjectType()));
    if (const auto* file = dynamic_cast<const CMFile*>(object)) {
        addString(*document, "Path", file->getPath());
    }
    return document;
}

CMBase* CSSerializer::deserialize(ICOJsonValue* value) {
    if (value == nullptr) return nullptr;
    ICOJsonValue* typeValue = value->getMember("ObjectType");
    ICOJsonValue* nameValue = value->getMember("Name");
    if (typeValue == nullptr || nameValue == nullptr) return nullptr;
    const int objectType = objectTypeFromName(typeValue->getString());
    if (objectType == ObjectType::Unknown) return nullptr;

    CMObject* made = m_appFactory->getObjectFactory()->createObject(objectType);
    auto* object = dynamic_cast<CMBase*>(made);
    if (object == nullptr) {
        delete made;  // a record that is no named object cannot carry the description
        return nullptr;
    }
    object->name = nameValue->getString();
    if (auto* file = dynamic_cast<CMFile*>(object)) {
        ICOJsonValue* pathValue = value->getMember("Path");
        if (pathValue == nullptr) {
            delete object;
            return nullptr;
        }
        file->setPath(pathValue->getString());
    }
    return object;
}

namespace {

ICSSerializer* makeShared(ICSAppFactory* appFactory, std::int32_t) { return new CSSerializer(appFactory); }

ICSSerializer* makeFunctionParam(ICSAppFactory* appFactory, std::int32_t) { return new CSFunctionParam(appFactory); }

ICSSerializer* makeQuery(ICSAppFactory* appFactory, std::int32_t) { return new CSQuery(appFactory); }

// The codes the engine serves. Profiles and tool models use the shared serializer itself; the object services of
// the database kinds, queries, models, reports and schedules keep its operations unchanged until their own
// service registers itself for the code (those that write more than name, kind and path replace the row).
const std::initializer_list<std::int32_t> kServedCodes = {
    // profiles and tool models
    ObjectType::CMDataSync,
    ObjectType::CMDataTransfer,
    ObjectType::CMProfile,
    ObjectType::CMBackupProfile,
    ObjectType::CMDataPumpExportProfile_ORA,
    ObjectType::CMMaterializedViewExportProfile,
    ObjectType::CMQueryExportProfile,
    ObjectType::CMSQLServerBackupProfile,
    ObjectType::CMTableExportProfile,
    ObjectType::CMTableImportProfile,
    ObjectType::CMViewExportProfile,
    ObjectType::CMStructureSync,
    // tables and types (one service each for all their kinds)
    ObjectType::CMTable_PGSQL,
    ObjectType::CMTableNormal_PGSQL,
    ObjectType::CMTableForeign_PGSQL,
    ObjectType::CMTablePartitioned_PGSQL,
    ObjectType::CMTableRedshiftExternal_PGSQL,
    ObjectType::CMType_PGSQL,
    ObjectType::CMTypeBase_PGSQL,
    ObjectType::CMTypeComposite_PGSQL,
    ObjectType::CMTypeEnum_PGSQL,
    ObjectType::CMTypeRange_PGSQL,
    // one service per code
    ObjectType::CMAggregate_PGSQL,
    ObjectType::CMAggregateInputType_PGSQL,
    ObjectType::CMCast_PGSQL,
    ObjectType::CMCheck_PGSQL,
    ObjectType::CMConversion_PGSQL,
    ObjectType::CMDomain_PGSQL,
    ObjectType::CMExclude_PGSQL,
    ObjectType::CMExcludeElement_PGSQL,
    ObjectType::CMForeignKey_PGSQL,
    ObjectType::CMForeignServer_PGSQL,
    ObjectType::CMForeignServerUserMapping_PGSQL,
    ObjectType::CMFunction_PGSQL,
    ObjectType::CMFunctionParam,
    ObjectType::CMGroup_PGSQL,
    ObjectType::CMIndex_PGSQL,
    ObjectType::CMIndexField_PGSQL,
    ObjectType::CMLanguage_PGSQL,
    ObjectType::CMMaterializedView_PGSQL,
    ObjectType::CMModel,
    ObjectType::CMOperator_PGSQL,
    ObjectType::CMOperatorClassFunction_PGSQL,
    ObjectType::CMOperatorClass_PGSQL,
    ObjectType::CMOperatorClassOperator_PGSQL,
    ObjectType::CMPartition_PGSQL,
    ObjectType::CMPrimaryKey_PGSQL,
    ObjectType::CMPrivilegeCollection_PGSQL,
    ObjectType::CMQuery,
    ObjectType::CMReport,
    ObjectType::CMRule_PGSQL,
    ObjectType::CMRole_PGSQL,
    ObjectType::CMSchedule,
    ObjectType::CMSequence_PGSQL,
    ObjectType::CMTableField_PGSQL,
    ObjectType::CMTablePartitionKey_PGSQL,
    ObjectType::CMTablespace_PGSQL,
    ObjectType::CMTrigger_PGSQL,
    ObjectType::CMTypeCompositeMember_PGSQL,
    ObjectType::CMUnique_PGSQL,
    ObjectType::CMUser_PGSQL,
    ObjectType::CMView_PGSQL,
};

}  // namespace

CSSerializerFactory::CSSerializerFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {
    for (std::int32_t code : kServedCodes) m_makers.set(code, &makeShared);
    m_makers.set(ObjectType::CMFunctionParam, &makeFunctionParam);
    m_makers.set(ObjectType::CMQuery, &makeQuery);
}

ICSSerializer* CSSerializerFactory::create(std::int32_t objectType) {
    CSSerializerMaker maker = m_makers.find(objectType);
    return maker != nullptr ? maker(m_appFactory, objectType) : nullptr;
}

void CSSerializerFactory::registerSerializer(std::int32_t objectType, CSSerializerMaker maker) {
    m_makers.set(objectType, maker);
}
