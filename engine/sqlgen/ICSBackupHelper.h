// ICSBackupHelper: what the backup asks of a database kind: which kind of object it is saving, the value list of one
// data row, and the DDL of one object for the backup file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CMBase;
class CMDataset;

class ICSBackupHelper {
public:
    virtual ~ICSBackupHelper() = default;

    virtual bool isTable(CMBase* object) = 0;
    virtual bool isView(CMBase* object) = 0;
    virtual bool isFunction(CMBase* object) = 0;
    virtual bool isProcedure(CMBase* object) = 0;
    // A further kind question no PostgreSQL object answers.
    virtual bool isOtherKind(CMBase* object) = 0;
    virtual bool isSequence(CMBase* object) = 0;
    virtual bool isType(CMBase* object) = 0;
    virtual bool isTrigger(CMBase* object) = 0;
    virtual bool isIndex(CMBase* object) = 0;
    // One data row as the value list of an INSERT, and its length; false when the row cannot be written.
    virtual bool rowValuesText(CMDataset* dataset, std::int32_t row, std::string& text, std::size_t& length) = 0;
    // The DDL of one object for the backup file; the result is the number of statements written.
    virtual std::int32_t obtainObjectDDL(CMBase* object, std::string& ddl) = 0;
};
