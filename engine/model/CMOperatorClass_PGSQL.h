// CMOperatorClass_PGSQL: one operator class of a schema, with its operator entries and support functions.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMOperatorClassFunction_PGSQL.h"
#include "engine/model/CMOperatorClassOperator_PGSQL.h"
#include "engine/model/CMOwnedList.h"

class CMOperatorClass_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,                // string
        PropOldName = 1,             // string
        PropDisplayName = 2,         // string, read only: name and method
        PropOid = 3,                 // unsigned
        PropIsSystemItem = 4,        // bool, read only
        PropOwner = 5,               // string
        PropComment = 6,             // string
        PropDataType = 7,            // string
        PropDataTypeSchema = 8,      // string
        PropIndexMethod = 9,         // int (CMIndexMethod_PGSQL)
        PropStorageType = 10,        // string
        PropStorageTypeSchema = 11,  // string
        PropOperatorFamily = 12,     // string
        PropIsDefault = 13,          // bool
        PropOperators = 14,          // object list of CMOperatorClassOperator_PGSQL
        PropFunctions = 15,          // object list of CMOperatorClassFunction_PGSQL
    };

    using OperatorList = COObjectList<CMOperatorClassOperator_PGSQL>;
    using FunctionList = COObjectList<CMOperatorClassFunction_PGSQL>;

    CMOperatorClass_PGSQL();
    ~CMOperatorClass_PGSQL() override;

    // Both names, parent link, every member, and the entries' own copies, in order.
    CMOperatorClass_PGSQL* copy() const override;
    // The name, "(", the index method's name, ")": int4_ops(btree), or int4_ops() without a method.
    std::string getName() const override;
    std::string getUniqueIdentifier() const override;
    // The OID rule.
    bool isSystemItem() const override;

    // The class owns both lists and their entries.
    OperatorList* getOperators() const { return operators_.get(); }
    FunctionList* getFunctions() const { return functions_.get(); }

    // Make the class the entry's parent and put it into its list, which owns it from then on: at the end, or
    // before the position (a negative position, or one at or beyond the count, appends).
    void addOperator(CMOperatorClassOperator_PGSQL* entry);
    void insertOperator(CMOperatorClassOperator_PGSQL* entry, int index);
    void addFunction(CMOperatorClassFunction_PGSQL* entry);
    void insertFunction(CMOperatorClassFunction_PGSQL* entry, int index);
    // Take the first occurrence of the entry out of its list without deleting it; the caller owns it.
    void removeOperator(CMOperatorClassOperator_PGSQL* entry);
    void removeFunction(CMOperatorClassFunction_PGSQL* entry);

    std::uint32_t oid = 0xFFFFFFFF;
    std::string owner;
    std::string comment;
    // The type the class indexes.
    std::string dataType;
    std::string dataTypeSchema;
    std::int32_t indexMethod = IndexMethodNone;
    // The type actually stored in the index.
    std::string storageType;
    std::string storageTypeSchema;
    std::string operatorFamily;
    // The default class for its data type and method.
    bool isDefault = false;

protected:
    CMOperatorClass_PGSQL(const CMOperatorClass_PGSQL& other) = default;

private:
    CMOwnedList<CMOperatorClassOperator_PGSQL> operators_;
    CMOwnedList<CMOperatorClassFunction_PGSQL> functions_;
};
