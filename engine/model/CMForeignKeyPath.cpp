// Foreign-key paths of the data viewer and their pairing with the referenced table's form.
#include "engine/model/CMForeignKeyPath.h"

#include <utility>

#include "engine/model/ICSForm.h"

CMForeignKeyPath::CMForeignKeyPath() : CMObject(ObjectType::CMForeignKeyPath) {}

CMForeignKeyPath::CMForeignKeyPath(std::string foreignKeyName, std::vector<std::string> fieldNames,
                                   std::int64_t tableOid, std::string schemaName, std::string referencedSchema,
                                   std::string referencedTable, std::int32_t tableObjectType,
                                   std::vector<std::string> referencedFieldNames)
    : CMObject(ObjectType::CMForeignKeyPath),
      foreignKeyName(std::move(foreignKeyName)),
      fieldNames(std::move(fieldNames)),
      tableOid(tableOid),
      schemaName(std::move(schemaName)),
      referencedSchema(std::move(referencedSchema)),
      referencedTable(std::move(referencedTable)),
      referencedFieldNames(std::move(referencedFieldNames)),
      tableObjectType(tableObjectType) {}

CMReferenceTableViewForm::CMReferenceTableViewForm() = default;

CMReferenceTableViewForm::CMReferenceTableViewForm(CMForeignKeyPath* path, ICSForm* form) : path_(path), form_(form) {}

CMReferenceTableViewForm::~CMReferenceTableViewForm() {
    delete path_;
    delete form_;
}
