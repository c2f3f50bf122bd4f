// The table service and the naming of relations.
#include "engine/session/services/CSTable_PGSQL.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/accessors/ICSSQLService.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/tools/CMFindInDBForm.h"
#include "engine/runtime/CMObject.h"

namespace {

// The accessor of the object, or null without an application factory.
std::unique_ptr<ICSPropertyAccessor> accessorOf(ICSAppFactory* appFactory, CMObject* object) {
    if (appFactory == nullptr || object == nullptr) return nullptr;
    return std::unique_ptr<ICSPropertyAccessor>(
        appFactory->getPropertyAccessorFactory()->createPropertyAccessor(object));
}

template <class T>
void deleteAll(COObjectList<T>* list) {
    for (T* element : *list) delete element;
    list->clear();
}

}  // namespace

// ---- Relation names

void CSRelationNamer::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    collectListNames(usedNames, findAncestorOfType<CMSchema_PGSQL>(container),
                     {CMSchema_PGSQL::PropIndexes, CMSchema_PGSQL::PropMaterializedViews, CMSchema_PGSQL::PropTables,
                      CMSchema_PGSQL::PropViews});
}

std::int32_t CSRelationNamer::collectServerNames(CSUsedNames& usedNames, CMBase* container) {
    auto* schema = findAncestorOfType<CMSchema_PGSQL>(container);
    if (schema == nullptr) return 0;
    return collectNamesBySQL(usedNames, schema,
                             "SELECT relname FROM pg_class WHERE relnamespace = " + std::to_string(schema->oid) + ";");
}

// ---- Matching

CMFindInDBResult* CSKindMatcher::beginResult(CMObject* object, const std::string& name, std::int32_t resultKind) {
    auto* result = new CMFindInDBResult();
    result->name = name;
    result->object = object;
    result->propertyType = resultKind;
    return result;
}

CMFindInDBResult* CSKindMatcher::finishResult(CMFindInDBResult* result) {
    result->matchedCount = static_cast<std::int32_t>(result->getContents()->count());
    if (result->matchedCount > 0) return result;
    delete result;
    return nullptr;
}

void CSKindMatcher::matchOne(CMObject* object, const std::string& text, const std::string& searchTerm,
                             std::int32_t mode, bool caseSensitive, bool findAll, std::int32_t labelCode,
                             CMFindInDBResult* result) {
    if (isSearchStopped()) return;
    matchText(object, text, searchTerm, mode, caseSensitive, findAll, labelCode, result);
}

// ---- Tables

CSTable_PGSQL::CSTable_PGSQL(ICSAppFactory* appFactory)
    : CSRelationNamer(appFactory), CSSerializer(appFactory), CSKindMatcher(appFactory), CSObjectSQLBuilder(appFactory) {}

CSTable_PGSQL::~CSTable_PGSQL() = default;

void CSTable_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* table = dynamic_cast<CMTable_PGSQL*>(object);
    if (table == nullptr) return;
    for (std::string* text : {&table->name, &table->oldName, &table->owner, &table->comment, &table->tablespace,
                              &table->clusterIndex, &table->foreignServer, &table->partitionParentSchema,
                              &table->partitionParentTable}) {
        text->clear();
    }
    table->oid = 0;
    table->rowCount = 0;
    table->partitionStrategy = CMTable_PGSQL::PartitionNone;
    table->hasOids = false;
    table->isUnlogged = false;
    table->fillFactor = -1;
    table->inherits.clearValues();
    table->partitionInValues.clearValues();
    table->partitionFromValues.clearValues();
    table->partitionToValues.clearValues();
    for (CMKeyValuePair* option : *table->getForeignOptions()) delete option;
    table->clearForeignOptions();
}

CMFindInDBResult* CSTable_PGSQL::findInObject(CMObject* object, const std::string& searchTerm, std::int32_t mode,
                                              bool caseSensitive) {
    auto* table = dynamic_cast<CMTable_PGSQL*>(object);
    if (table == nullptr) return nullptr;
    std::unique_ptr<ICSPropertyAccessor> accessor = accessorOf(CSObjectNamer::m_appFactory, table);
    if (accessor != nullptr) accessor->beginRead();
    CMFindInDBResult* result = beginResult(table, table->getName(), 2);
    const auto match = [&](CMObject* part, const std::string& text, bool findAll, std::int32_t label) {
        matchOne(part, text, searchTerm, mode, caseSensitive, findAll, label, result);
    };
    match(table, table->getName(), false, 3);
    match(table, table->comment, true, 4);
    for (auto* field : *table->getFields()) {
        match(field, field->getName(), false, 5);
        match(field, field->comment, true, 6);
    }
    for (auto* index : *table->getIndexes()) {
        match(index, index->getName(), false, 7);
        match(index, index->comment, true, 8);
    }
    for (auto* key : *table->getForeignKeys()) {
        match(key, key->getName(), false, 9);
        match(key, key->comment, true, 10);
    }
    for (auto* trigger : *table->getTriggers()) {
        match(trigger, trigger->getName(), false, 11);
        match(trigger, trigger->comment, true, 13);
    }
    for (auto* unique : *table->getUniques()) {
        match(unique, unique->getName(), false, 14);
        match(unique, unique->comment, true, 15);
    }
    for (auto* check : *table->getChecks()) {
        match(check, check->getName(), false, 16);
        match(check, check->comment, true, 17);
    }
    for (auto* exclude : *table->getExcludes()) {
        match(exclude, exclude->getName(), false, 18);
        match(exclude, exclude->comment, true, 19);
    }
    for (auto* rule : *table->getRules()) {
        match(rule, rule->getName(), false, 20);
        match(rule, rule->comment, true, 21);
    }
    if (accessor != nullptr) accessor->endLock();
    return finishResult(result);
}

void CSTable_PGSQL::obtainPropertySQLs(CMBase* object, CMSQLs& output, CMSQLGenParam& param,
                                       std::int32_t propertyId) {
    auto* table = dynamic_cast<CMTable_PGSQL*>(object);
    if (table == nullptr) return;
    switch (propertyId) {
        case CMTable_PGSQL::PropPrimaryKey:
        case CMTable_PGSQL::PropForeignKeys:
        case CMTable_PGSQL::PropUniques:
        case CMTable_PGSQL::PropChecks:
        case CMTable_PGSQL::PropExcludes:
        case CMTable_PGSQL::PropRules:
            break;
        default:
            return;
    }
    ICSAppFactory* appFactory = CSObjectSQLBuilder::m_appFactory;
    std::unique_ptr<ICSPropertyAccessor> wanted = accessorOf(appFactory, table);
    if (wanted == nullptr) return;
    // The state before: a copy without the list.
    std::unique_ptr<CMTable_PGSQL> before(table->copy());
    std::unique_ptr<ICSPropertyAccessor> beforeAccessor = accessorOf(appFactory, before.get());
    // The list asked for is written even when the block still leaves it out (as after a create without it).
    auto ownParam = std::make_unique<CMSQLGenParam>(param);
    auto leftOut = ownParam->objectTypeProperties().find(table->getObjectType());
    if (leftOut != ownParam->objectTypeProperties().end()) leftOut->second.erase(propertyId);
    std::unique_ptr<ICSSQLService> service(
        appFactory->getSQLServiceFactory()->createSQLService(std::move(ownParam), table->getObjectType()));
    if (beforeAccessor == nullptr || service == nullptr) return;
    beforeAccessor->beginWrite();
    switch (propertyId) {
        case CMTable_PGSQL::PropPrimaryKey: delete before->clearPrimaryKey(); break;
        case CMTable_PGSQL::PropForeignKeys: deleteAll(before->getForeignKeys()); break;
        case CMTable_PGSQL::PropUniques: deleteAll(before->getUniques()); break;
        case CMTable_PGSQL::PropChecks: deleteAll(before->getChecks()); break;
        case CMTable_PGSQL::PropExcludes: deleteAll(before->getExcludes()); break;
        default: deleteAll(before->getRules()); break;
    }
    wanted->beginRead();
    service->obtainAlterSQLs(wanted.get(), beforeAccessor.get(), output);
    wanted->endLock();
    beforeAccessor->endLock();
}
