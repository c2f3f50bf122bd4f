// CMForeignKeyPath: one foreign key that leads from a table to its referenced table, and
// CMReferenceTableViewForm: such a path paired with the engine form that shows the referenced table's data (the
// data viewer opens referenced records through it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/CMObject.h"
#include "engine/runtime/ObjectTypes.h"

class CMBase;
class ICSForm;

class CMForeignKeyPath : public CMObject {
public:
    CMForeignKeyPath();
    CMForeignKeyPath(std::string foreignKeyName, std::vector<std::string> fieldNames, std::int64_t tableOid,
                     std::string schemaName, std::string referencedSchema, std::string referencedTable,
                     std::int32_t tableObjectType, std::vector<std::string> referencedFieldNames);
    CMForeignKeyPath(const CMForeignKeyPath&) = delete;
    CMForeignKeyPath& operator=(const CMForeignKeyPath&) = delete;

    std::string foreignKeyName;
    // The referencing columns; entry n pairs with entry n of referencedFieldNames.
    std::vector<std::string> fieldNames;
    std::int64_t tableOid = 0;
    std::string schemaName;
    std::string referencedSchema;
    std::string referencedTable;
    std::vector<std::string> referencedFieldNames;
    // The object-type code of the referencing table.
    std::int32_t tableObjectType = ObjectType::CMTableViewForm;
    // The server both tables are on; not owned.
    CMBase* server = nullptr;
};

class CMReferenceTableViewForm {
public:
    CMReferenceTableViewForm();
    // Takes over both objects.
    CMReferenceTableViewForm(CMForeignKeyPath* path, ICSForm* form);
    CMReferenceTableViewForm(const CMReferenceTableViewForm&) = delete;
    CMReferenceTableViewForm& operator=(const CMReferenceTableViewForm&) = delete;
    // Deletes the path, then the form.
    ~CMReferenceTableViewForm();

    CMForeignKeyPath* getPath() const { return path_; }
    ICSForm* getForm() const { return form_; }

private:
    CMForeignKeyPath* path_ = nullptr;
    ICSForm* form_ = nullptr;
};
