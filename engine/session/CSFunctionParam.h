// The serializer of function parameters: a parameter as one JSON object and back, for example to keep the values
// entered for a function run.
#pragma once

#include "engine/session/CSSerializer.h"

// Writes "Name", "ObjectType" (the code as text), "Value", "ValueType" and "InOut" (as words), the type texts,
// the numbers and the three flags. Reading takes "ObjectType" as text or as a number; a document with a key
// missing or of the wrong type, or of another object type, answers null, never a partly filled parameter. Words
// of "ValueType" and "InOut" it does not know keep the new parameter's defaults.
class CSFunctionParam : public CSSerializer {
public:
    using CSSerializer::CSSerializer;

    COJson* serialize(CMBase* object) override;
    CMBase* deserialize(ICOJsonValue* value) override;
};
