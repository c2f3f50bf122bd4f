// The services of triggers, rules, partitions and partition keys.
#include "engine/session/services/CSTrigger_PGSQL.h"

#include "engine/formats/COJson.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/tools/CMFindInDBForm.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

void addString(COJson& document, const char* member, const std::string& text) {
    auto* value = new COJsonValue(&document);
    value->setString(text);
    document.setMember(member, value);
}

// The text of a member that is present and a text.
bool textMember(ICOJsonValue* document, const char* member, std::string& text) {
    ICOJsonValue* value = document->getMember(member);
    if (value == nullptr || !value->isString()) return false;
    text = value->getString();
    return true;
}

}  // namespace

// ---- Triggers

void CSTrigger_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    // Only a table holds the triggers a pasted one must not clash with.
    collectListNames(usedNames, dynamic_cast<CMTable_PGSQL*>(container), {CMTable_PGSQL::PropTriggers});
}

std::int32_t CSTrigger_PGSQL::collectServerNames(CSUsedNames& usedNames, CMBase* container) {
    auto* table = dynamic_cast<CMTable_PGSQL*>(container);
    if (table == nullptr) return 0;
    return collectNamesBySQL(usedNames, table,
                             "SELECT tgname FROM pg_trigger WHERE tgrelid = " + std::to_string(table->oid) + ";");
}

COJson* CSTrigger_PGSQL::serialize(CMBase* object) {
    auto* document = new COJson();
    auto* trigger = dynamic_cast<CMTrigger_PGSQL*>(object);
    addString(*document, "Name", object->name);
    addString(*document, "TableName", trigger != nullptr ? trigger->tableName : std::string());
    addString(*document, "ObjectType", objectTypeName(object->getObjectType()));
    return document;
}

CMBase* CSTrigger_PGSQL::deserialize(ICOJsonValue* value) {
    if (value == nullptr) return nullptr;
    std::string typeName;
    std::string name;
    std::string tableName;
    if (!textMember(value, "ObjectType", typeName) || !textMember(value, "Name", name) ||
        !textMember(value, "TableName", tableName)) {
        return nullptr;
    }
    if (objectTypeFromName(typeName) != ObjectType::CMTrigger_PGSQL) return nullptr;
    CMObject* made = CSSerializer::m_appFactory->getObjectFactory()->createObject(ObjectType::CMTrigger_PGSQL);
    auto* trigger = dynamic_cast<CMTrigger_PGSQL*>(made);
    if (trigger == nullptr) {
        delete made;
        return nullptr;
    }
    trigger->name = name;
    trigger->tableName = tableName;
    return trigger;
}

void CSTrigger_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* trigger = dynamic_cast<CMTrigger_PGSQL*>(object);
    if (trigger == nullptr) return;
    for (std::string* text :
         {&trigger->name, &trigger->oldName, &trigger->comment, &trigger->tableName, &trigger->fireTime,
          &trigger->forEach, &trigger->functionName, &trigger->functionSchema, &trigger->arguments,
          &trigger->condition, &trigger->referencedTable, &trigger->referencedTableSchema}) {
        text->clear();
    }
    trigger->isInternal = false;
    trigger->isConstraint = false;
    trigger->tableType = CMTrigger_PGSQL::TableTypeTable;
    trigger->isEventInsert = false;
    trigger->isEventDelete = false;
    trigger->isEventUpdate = false;
    trigger->isEventTruncate = false;
    trigger->updateColumns.clearValues();
    trigger->isDeferrable = false;
    trigger->isDeferred = false;
    trigger->isEnabled = true;
}

CMFindInDBResult* CSTrigger_PGSQL::findInObject(CMObject* object, const std::string& searchTerm, std::int32_t mode,
                                                bool caseSensitive) {
    auto* trigger = dynamic_cast<CMTrigger_PGSQL*>(object);
    if (trigger == nullptr) return nullptr;
    CMFindInDBResult* result = beginResult(trigger, trigger->getName(), 43);
    matchOne(trigger, trigger->getName(), searchTerm, mode, caseSensitive, false, 44, result);
    matchOne(trigger, trigger->comment, searchTerm, mode, caseSensitive, true, 46, result);
    return finishResult(result);
}

// ---- Rules, partition keys, partitions

void CSRule_PGSQL::reset(CMRule_PGSQL& rule) {
    for (std::string* text : {&rule.name, &rule.oldName, &rule.tableName, &rule.event, &rule.condition, &rule.actions,
                              &rule.comment}) {
        text->clear();
    }
    rule.isInstead = false;
    rule.oid = 0;
    rule.isEnabled = true;
}

void CSTablePartitionKey_PGSQL::reset(CMTablePartitionKey_PGSQL& key) {
    for (std::string* text : {&key.name, &key.oldName, &key.collation, &key.collationSchema, &key.operatorClass,
                              &key.operatorClassSchema}) {
        text->clear();
    }
}

void CSPartition_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* partition = dynamic_cast<CMPartition_PGSQL*>(object);
    if (partition == nullptr) return;
    partition->name.clear();
    partition->oldName.clear();
    partition->schemaName.clear();
    partition->listValues.clearValues();
    partition->rangeFromValues.clearValues();
    partition->rangeToValues.clearValues();
}
