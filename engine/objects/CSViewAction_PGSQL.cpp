// Pasting views, materialized views, indexes and triggers into a schema.
#include "engine/objects/CSViewAction_PGSQL.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMRule_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

// Sets the text property of every object of a list of the copy.
void setInEveryListed(ICSAppFactory* appFactory, ICSPropertyAccessor& copy, std::int32_t listId,
                      std::int32_t propertyId, const std::string& value) {
    const std::int32_t count = copy.getCount(listId);
    for (std::int32_t i = 0; i < count; ++i) {
        std::unique_ptr<ICSPropertyAccessor> item(
            appFactory->getPropertyAccessorFactory()->createPropertyAccessor(copy.getObject(listId, i)));
        if (item == nullptr) continue;
        item->disableLock();
        item->setString(propertyId, value, -1);
    }
}

}  // namespace

std::int32_t CSViewAction_PGSQL::pasteObject(CMBase* source, CMBase* target, bool, CMBase** newObject) {
    if (dynamic_cast<CMView_PGSQL*>(source) == nullptr || target == nullptr) return 0;
    std::string newName;
    if (const std::int32_t status = generateCopyName(source, target, newName); status >= 1) return status;
    PastePlan plan;
    plan.copyParent = findAncestorOfType<CMSchema>(target);
    plan.listId = CMSchema_PGSQL::PropViews;
    plan.adjust = [this, &newName](ICSPropertyAccessor& copy) {
        setInEveryListed(m_appFactory, copy, CMView_PGSQL::PropRules, CMRule_PGSQL::PropTableName, newName);
        return 0;
    };
    return pasteRenamedCopy(source, target, newName, plan, newObject);
}

std::int32_t CSMaterializedViewAction_PGSQL::pasteObject(CMBase* source, CMBase* target, bool, CMBase** newObject) {
    if (dynamic_cast<CMMaterializedView_PGSQL*>(source) == nullptr || target == nullptr) return 0;
    std::string newName;
    if (const std::int32_t status = generateCopyName(source, target, newName); status >= 1) return status;
    PastePlan plan;
    plan.copyParent = findAncestorOfType<CMSchema>(target);
    plan.listId = CMSchema_PGSQL::PropMaterializedViews;
    plan.adjust = [this, target, &newName](ICSPropertyAccessor& copy) -> std::int32_t {
        const std::int32_t count = copy.getCount(CMMaterializedView_PGSQL::PropIndexes);
        for (std::int32_t i = 0; i < count; ++i) {
            auto* index = dynamic_cast<CMBase*>(copy.getObject(CMMaterializedView_PGSQL::PropIndexes, i));
            if (index == nullptr) continue;
            std::string indexName;
            if (const std::int32_t status = generateCopyName(index, target, indexName); status >= 1) return status;
            std::unique_ptr<ICSPropertyAccessor> item(
                m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(index));
            if (item == nullptr) continue;
            item->disableLock();
            item->setString(CMIndex_PGSQL::PropName, indexName, -1);
            item->setString(CMIndex_PGSQL::PropOldName, indexName, -1);
            item->setString(CMIndex_PGSQL::PropTableName, newName, -1);
        }
        return 0;
    };
    return pasteRenamedCopy(source, target, newName, plan, newObject);
}

std::int32_t CSIndexAction_PGSQL::pasteObject(CMBase* source, CMBase* target, bool, CMBase** newObject) {
    if (dynamic_cast<CMIndex_PGSQL*>(source) == nullptr || target == nullptr) return 0;
    std::string newName;
    if (const std::int32_t status = generateCopyName(source, target, newName); status >= 1) return status;
    PastePlan plan;
    plan.copyParent = findAncestorOfType<CMSchema>(target);
    plan.listId = CMSchema_PGSQL::PropIndexes;
    return pasteRenamedCopy(source, target, newName, plan, newObject);
}

std::int32_t CSTriggerAction_PGSQL::pasteObject(CMBase* source, CMBase* target, bool, CMBase** newObject) {
    if (dynamic_cast<CMTrigger_PGSQL*>(source) == nullptr || target == nullptr) return 0;
    std::string tableName;
    {
        CSPropertyAccessorScope scope(m_appFactory, source, CSPropertyAccessorScope::Lock::Read);
        tableName = scope->getString(CMTrigger_PGSQL::PropTableName, -1);
    }
    CMContext* sourceContext = findAncestorOfType<CMContext>(source);
    auto* schema = findAncestorOfType<CMSchema_PGSQL>(target);
    if (schema == nullptr) return 0;

    // The relation the trigger will belong to: a table of the trigger's table name, else a view of it, each list
    // read afresh from the server first.
    auto findRelation = [&](std::int32_t objectType) -> CMBase* {
        std::unique_ptr<ICSObjectFetcher> fetcher(
            m_appFactory->getObjectFetcherFactory()->createFetcher(objectType, sourceContext));
        if (fetcher != nullptr) {
            // A failed read leaves the list as it was; the lookup below decides.
            const std::int32_t status = fetcher->fetchObjects(schema, CMFetchScope::Direct, CMFetchDetailLevel::Names);
            if (status >= 1) discardEngineError(m_appFactory, static_cast<std::uint32_t>(status));
        }
        CSPropertyAccessorScope scope(m_appFactory, schema, CSPropertyAccessorScope::Lock::Read);
        return objectType == ObjectType::CMView_PGSQL ? static_cast<CMBase*>(schema->findView(tableName))
                                                      : static_cast<CMBase*>(schema->findTable(tableName));
    };
    CMBase* relation = findRelation(ObjectType::CMTable_PGSQL);
    if (relation == nullptr) relation = findRelation(ObjectType::CMView_PGSQL);

    std::string newName;
    if (relation != nullptr) {
        if (const std::int32_t status = generateCopyName(source, relation, newName); status >= 1) return status;
    } else {
        // Without the relation no name can be checked; the server reports the missing relation.
        newName = source->getName();
    }
    PastePlan plan;
    plan.copyParent = schema;
    plan.listId = CMSchema_PGSQL::PropTriggers;
    CMBase* made = nullptr;
    const std::int32_t status = pasteRenamedCopy(source, target, newName, plan, &made);
    if (made != nullptr) {
        // A trigger is known by its table's name and its own: the new one names the relation it was created on.
        CSPropertyAccessorScope scope(m_appFactory, made, CSPropertyAccessorScope::Lock::Write);
        scope->setString(CMTrigger_PGSQL::PropTableName, tableName, -1);
        if (newObject != nullptr) *newObject = made;
    }
    return status;
}
