// The object services of operators (301) and of the members of operator classes: support functions (302) and
// operators (304). Operators of one symbol differ by their operand types, so the model's names of a schema are
// operator signatures; a copy of an operator keeps its symbol.
#pragma once

#include <cstdint>
#include <string>

#include "engine/connections/CSObjectNamer.h"
#include "engine/session/CSSerializer.h"
#include "engine/session/services/CSObjectServices.h"

// The namer layer of operators: the name check compares signatures, name(left,right).
class CSOperatorNamer_PGSQL : public CSObjectNamer {
public:
    using CSObjectNamer::CSObjectNamer;

    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override = 0;
    // True when the operator's signature is not among the model's names: a symbol may be used again with other
    // operand types.
    bool isNameAvailable(CMBase* object, CMBase* container) override;
};

class CSOperator_PGSQL : public CSOperatorNamer_PGSQL, public CSSerializer, public CSNewObjectValuePreparator {
public:
    explicit CSOperator_PGSQL(ICSAppFactory* appFactory);

    // The signatures of the schema's operators, read under the schema's lock; nothing outside a schema.
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;

    // Clears every text, the object id and the two flags.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;

    // {"Name", "LeftTypeSchema", "LeftType", "RightTypeSchema", "RightType", "ObjectType"}.
    COJson* serialize(CMBase* object) override;
    // Null, with nothing left behind, unless all six members are there and the kind is the operator.
    CMBase* deserialize(ICOJsonValue* value) override;
};

// The support functions of an operator class: a new one has no name, no schema and support number -1.
class CSOperatorClassFunction_PGSQL : public CSObjectNamer, public CSSerializer, public CSNewObjectValuePreparator {
public:
    explicit CSOperatorClassFunction_PGSQL(ICSAppFactory* appFactory);

    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

// The operators of an operator class: a new one has no name, schema or sort family, strategy -1, no recheck.
class CSOperatorClassOperator_PGSQL : public CSObjectNamer, public CSSerializer, public CSNewObjectValuePreparator {
public:
    explicit CSOperatorClassOperator_PGSQL(ICSAppFactory* appFactory);

    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};
