// Small JSON helpers of the object services that write their own descriptions: members of every value kind, the
// copy of a value from one document into another, and the test that a description has every member it needs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/runtime/CMObject.h"
#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/ICSObjectFactory.h"

class COJson;
class ICOJsonValue;

namespace ServiceJson {

// A new document whose root is an empty object, owned by the caller.
COJson* newDescription();
// Whether the description's "ObjectType" text names the code (compared ignoring case).
bool namesType(ICOJsonValue& typeValue, std::int32_t objectType);

// A new object of the code from the object factory when it is a T; null (and nothing left behind) otherwise.
template <class T>
std::unique_ptr<T> makeObject(ICSAppFactory* appFactory, std::int32_t objectType) {
    CMObject* made = appFactory->getObjectFactory()->createObject(objectType);
    auto* object = dynamic_cast<T*>(made);
    if (object == nullptr) delete made;
    return std::unique_ptr<T>(object);
}

void putText(ICOJsonValue& object, const char* member, const std::string& text);
void putInt(ICOJsonValue& object, const char* member, std::int32_t number);
void putUInt(ICOJsonValue& object, const char* member, std::uint32_t number);
// A new empty array as the member, owned by the document.
ICOJsonValue* putArray(ICOJsonValue& object, const char* member);
// A new empty object appended to the array.
ICOJsonValue* appendObject(ICOJsonValue& array);
// Copies the value into the (null) target of another document, member for member.
void copyValue(ICOJsonValue& from, ICOJsonValue& to);
// True when the object has every one of the members.
bool hasMembers(ICOJsonValue& object, std::initializer_list<const char*> members);

}  // namespace ServiceJson
