// CMJavaScriptExecutorInfo: what the document-database JavaScript shell keeps per executor: two links into the
// executor's world and two callbacks.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/model/CMStruct.h"
#include "engine/runtime/ObjectTypes.h"

class CMJavaScriptExecutorInfo : public CMStruct {
public:
    using ObjectMap = std::map<std::string, CMObject*>;

    CMJavaScriptExecutorInfo() : CMStruct(ObjectType::CMJavaScriptExecutorInfo) {}
    // For records of subclasses, which carry their own code.
    explicit CMJavaScriptExecutorInfo(std::int32_t objectType) : CMStruct(objectType) {}

    // A new record (owned by the caller) with the same links and the first callback; the second stays empty.
    CMJavaScriptExecutorInfo* clone() const;
    // The object the second link's map holds under the name; null without a map or such a name.
    CMObject* lookUp(const std::string& name) const;

    void* firstLink = nullptr;           // not owned
    const ObjectMap* secondLink = nullptr;  // not owned
    std::function<void()> firstCallback;
    std::function<void()> secondCallback;
};
