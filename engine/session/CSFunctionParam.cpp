// Function parameters as JSON.
#include "engine/session/CSFunctionParam.h"

#include <charconv>
#include <string>

#include "engine/formats/COJson.h"
#include "engine/model/CMFunctionParam.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

struct Word {
    std::int32_t code;
    const char* text;
};

constexpr Word kValueTypes[] = {{0, "Default"}, {1, "Null"}, {2, "Custom"}};
constexpr Word kModes[] = {{0, "In"}, {1, "Out"}, {2, "InOrOut"}, {3, "Variadic"}};

template <std::size_t N>
std::string wordOf(const Word (&words)[N], std::int32_t code) {
    for (const Word& word : words) {
        if (word.code == code) return word.text;
    }
    return {};
}

// Exact comparison; an unknown word leaves the value as it is.
template <std::size_t N>
void readWord(const Word (&words)[N], const std::string& text, std::int32_t& value) {
    for (const Word& word : words) {
        if (text == word.text) value = word.code;
    }
}

void put(COJson& document, const char* key, const std::string& text) {
    auto* value = new COJsonValue(&document);
    value->setString(text);
    document.setMember(key, value);
}

void put(COJson& document, const char* key, std::int32_t number) {
    auto* value = new COJsonValue(&document);
    value->setInt(number);
    document.setMember(key, value);
}

void put(COJson& document, const char* key, bool flag) {
    auto* value = new COJsonValue(&document);
    value->setBool(flag);
    document.setMember(key, value);
}

const char* const kTextKeys[] = {"Name", "Value", "ValueType", "InOut", "DataType", "DefaultValue",
                                 "TypeOwner", "TypeName", "TypeFormatted", "FunctionName"};
const char* const kNumberKeys[] = {"ParameterID", "Number", "MaxLength", "Precision", "Scale"};
const char* const kFlagKeys[] = {"HasDefaultValue", "IsOutput", "IsReadOnly"};

// "ObjectType" is written as text; older documents hold a number.
bool readObjectType(ICOJsonValue* value, std::int32_t& code) {
    if (value->isString()) {
        const std::string text = value->getString();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
        return error == std::errc() && end == text.data() + text.size();
    }
    if (value->isInt()) {
        code = value->getInt();
        return true;
    }
    return false;
}

}  // namespace

COJson* CSFunctionParam::serialize(CMBase* object) {
    const auto& param = static_cast<const CMFunctionParam&>(*object);
    auto* document = new COJson();
    put(*document, "Name", param.name);
    put(*document, "ObjectType", std::to_string(param.getObjectType()));
    put(*document, "Value", param.text1);
    put(*document, "ValueType", wordOf(kValueTypes, param.defaultState));
    put(*document, "InOut", wordOf(kModes, param.mode));
    put(*document, "DataType", param.builtinTypeName);
    put(*document, "DefaultValue", param.defaultValue);
    put(*document, "TypeOwner", param.typeSchema);
    put(*document, "TypeName", param.typeName);
    put(*document, "TypeFormatted", param.effectiveFormattedType());
    put(*document, "ParameterID", param.value9);
    put(*document, "FunctionName", param.text10);
    put(*document, "Number", param.value11);
    put(*document, "MaxLength", param.value12);
    put(*document, "Precision", param.value13);
    put(*document, "Scale", param.value14);
    put(*document, "HasDefaultValue", param.flag15);
    put(*document, "IsOutput", param.flag16);
    put(*document, "IsReadOnly", param.flag17);
    return document;
}

CMBase* CSFunctionParam::deserialize(ICOJsonValue* value) {
    if (value == nullptr || !value->isObject()) return nullptr;
    for (const char* key : kTextKeys) {
        ICOJsonValue* member = value->getMember(key);
        if (member == nullptr || !member->isString()) return nullptr;
    }
    for (const char* key : kNumberKeys) {
        ICOJsonValue* member = value->getMember(key);
        if (member == nullptr || !member->isInt()) return nullptr;
    }
    for (const char* key : kFlagKeys) {
        ICOJsonValue* member = value->getMember(key);
        if (member == nullptr || !member->isBool()) return nullptr;
    }
    ICOJsonValue* typeValue = value->getMember("ObjectType");
    std::int32_t objectType = 0;
    if (typeValue == nullptr || !readObjectType(typeValue, objectType)) return nullptr;
    if (objectType != ObjectType::CMFunctionParam) return nullptr;

    CMObject* made = m_appFactory->getObjectFactory()->createObject(ObjectType::CMFunctionParam);
    auto* param = dynamic_cast<CMFunctionParam*>(made);
    if (param == nullptr) {
        delete made;
        return nullptr;
    }

    auto text = [value](const char* key) { return value->getMember(key)->getString(); };
    auto number = [value](const char* key) { return value->getMember(key)->getInt(); };
    auto flag = [value](const char* key) { return value->getMember(key)->getBool(); };
    param->name = text("Name");
    param->text1 = text("Value");
    param->builtinTypeName = text("DataType");
    param->defaultValue = text("DefaultValue");
    param->typeSchema = text("TypeOwner");
    param->typeName = text("TypeName");
    param->formattedType = text("TypeFormatted");
    param->text10 = text("FunctionName");
    param->value9 = number("ParameterID");
    param->value11 = number("Number");
    param->value12 = number("MaxLength");
    param->value13 = number("Precision");
    param->value14 = number("Scale");
    param->flag15 = flag("HasDefaultValue");
    param->flag16 = flag("IsOutput");
    param->flag17 = flag("IsReadOnly");
    readWord(kValueTypes, text("ValueType"), param->defaultState);
    readWord(kModes, text("InOut"), param->mode);
    return param;
}
