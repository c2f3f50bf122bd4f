// JSON helpers of the object services.
#include "engine/session/services/ServiceJson.h"

#include "engine/formats/COJson.h"
#include "engine/runtime/ObjectTypes.h"

namespace ServiceJson {

COJson* newDescription() {
    auto* document = new COJson();
    document->setObject();
    return document;
}

bool namesType(ICOJsonValue& typeValue, std::int32_t objectType) {
    return objectTypeFromName(typeValue.getString()) == objectType;
}

void putText(ICOJsonValue& object, const char* member, const std::string& text) {
    if (ICOJsonValue* value = object.addMember(member)) value->setString(text);
}

void putInt(ICOJsonValue& object, const char* member, std::int32_t number) {
    if (ICOJsonValue* value = object.addMember(member)) value->setInt(number);
}

void putUInt(ICOJsonValue& object, const char* member, std::uint32_t number) {
    if (ICOJsonValue* value = object.addMember(member)) value->setUint(number);
}

ICOJsonValue* putArray(ICOJsonValue& object, const char* member) {
    ICOJsonValue* value = object.addMember(member);
    if (value != nullptr) value->setArray();
    return value;
}

ICOJsonValue* appendObject(ICOJsonValue& array) {
    ICOJsonValue* value = array.appendNew();
    if (value != nullptr) value->setObject();
    return value;
}

void copyValue(ICOJsonValue& from, ICOJsonValue& to) {
    if (from.isObject()) {
        to.setObject();
        for (const std::string& name : from.getMemberNames()) {
            ICOJsonValue* source = from.getMember(name);
            ICOJsonValue* target = to.addMember(name);
            if (source != nullptr && target != nullptr) copyValue(*source, *target);
        }
    } else if (from.isArray()) {
        to.setArray();
        for (unsigned index = 0; index < from.size(); ++index) {
            ICOJsonValue* source = from.getElement(index);
            ICOJsonValue* target = to.appendNew();
            if (source != nullptr && target != nullptr) copyValue(*source, *target);
        }
    } else if (from.isString()) {
        to.setString(from.getString());
    } else if (from.isBool()) {
        to.setBool(from.getBool());
    } else if (from.isInt()) {
        to.setInt(from.getInt());
    } else if (from.isUint()) {
        to.setUint(from.getUint());
    } else if (from.isInt64()) {
        to.setInt64(from.getInt64());
    } else if (from.isUint64()) {
        to.setUint64(from.getUint64());
    } else if (from.isNumber()) {
        to.setDouble(from.getDouble());
    } else {
        to.setNull();
    }
}

bool hasMembers(ICOJsonValue& object, std::initializer_list<const char*> members) {
    for (const char* member : members) {
        if (object.getMember(member) == nullptr) return false;
    }
    return true;
}

}  // namespace ServiceJson
