// The object services of functions, aggregates and aggregate argument types.
#include "engine/session/services/CSFunction_PGSQL.h"

#include <memory>
#include <vector>

#include "engine/formats/COJson.h"
#include "engine/model/CMAggregateInputType_PGSQL.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/tools/CMFindInDBForm.h"
#include "engine/session/services/ReadLocked.h"
#include "engine/session/services/ServiceJson.h"
#include "engine/runtime/FormTypes.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

constexpr std::int32_t kFunctionResultKind = 31;
constexpr std::int32_t kFunctionNameLabel = 32;
constexpr std::int32_t kFunctionBodyLabel = 33;
constexpr std::int32_t kFunctionCommentLabel = 34;

CMSchema_PGSQL* schemaOf(CMBase* container) { return findAncestorOfType<CMSchema_PGSQL>(container); }

}  // namespace

// --- functions ---------------------------------------------------------------------------------------------------

CSFunction_PGSQL::CSFunction_PGSQL(ICSAppFactory* appFactory)
    : CSObjectNamer(appFactory), CSSerializer(appFactory), CSFindInDBMatcher(appFactory) {}

void CSFunction_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    CMSchema_PGSQL* schema = schemaOf(container);
    if (schema == nullptr) return;
    readLocked(CSObjectNamer::m_appFactory, schema, [&] {
        for (CMFunction_PGSQL* function : *schema->getFunctions()) {
            if (function != nullptr) usedNames.insert(function->getUniqueIdentifier());
        }
    });
}

std::int32_t CSFunction_PGSQL::collectServerNames(CSUsedNames& usedNames, CMBase* container) {
    CMSchema_PGSQL* schema = schemaOf(container);
    if (schema == nullptr) return 0;
    std::uint32_t oid = 0;
    readLocked(CSObjectNamer::m_appFactory, schema, [&] { oid = schema->oid; });
    return collectNamesBySQL(usedNames, container,
                             "SELECT proname FROM pg_proc WHERE pronamespace = " + std::to_string(oid) + ";");
}

bool CSFunction_PGSQL::isNameAvailable(CMBase* object, CMBase* container) {
    if (object == nullptr) return false;
    CSUsedNames usedNames;
    collectModelNames(usedNames, container);
    std::string signature;
    readLocked(CSObjectNamer::m_appFactory, object, [&] { signature = object->getUniqueIdentifier(); });
    return usedNames.count(signature) == 0;
}

void CSFunction_PGSQL::prepareNewObject(CMBase* object, std::int64_t) {
    auto* function = dynamic_cast<CMFunction_PGSQL*>(object);
    if (function == nullptr) return;
    function->name.clear();
    function->oldName.clear();
    function->owner.clear();
    function->language.clear();
    function->returnTypeSchema.clear();
    function->returnType.clear();
    function->definition.clear();
    function->objectFile.clear();
    function->linkSymbol.clear();
    function->acl.clear();
    function->comment.clear();
    function->parameterText.clear();
    function->kind = CMFunction_PGSQL::KindFunction;
    function->oid = 0;
    // Neither volatility nor security given.
    function->volatility = -1;
    function->security = -1;
    function->returnsSet = false;
    function->isStrict = false;
    function->cost = "0";
    function->rows = "0";
    function->configuration.clearValues();
    function->getParameters()->deleteAll();
    function->setDefinitionWithRanges(std::string(), {});
    function->parameterCount = 0;
}

COJson* CSFunction_PGSQL::serialize(CMBase* object) {
    auto* function = dynamic_cast<CMFunction_PGSQL*>(object);
    COJson* document = ServiceJson::newDescription();
    if (function == nullptr) return document;
    ServiceJson::putText(*document, "Name", function->name);
    ServiceJson::putText(*document, "ObjectType", objectTypeName(function->getObjectType()));
    ServiceJson::putText(*document, "FunctionType",
                         function->kind == CMFunction_PGSQL::KindFunction ? "Function" : "Procedure");
    ICOJsonValue* params = ServiceJson::putArray(*document, "FunctionParams");
    std::unique_ptr<ICSSerializer> paramSerializer(
        CSSerializer::m_appFactory->getSerializerFactory()->create(ObjectType::CMFunctionParam));
    if (params == nullptr || paramSerializer == nullptr) return document;
    for (CMFunctionParam* param : *function->getParameters()) {
        if (param == nullptr) continue;
        std::unique_ptr<COJson> written(paramSerializer->serialize(param));
        ICOJsonValue* element = params->appendNew();
        if (written != nullptr && element != nullptr) ServiceJson::copyValue(*written, *element);
    }
    return document;
}

CMBase* CSFunction_PGSQL::deserialize(ICOJsonValue* value) {
    if (value == nullptr) return nullptr;
    ICOJsonValue* typeValue = value->getMember("ObjectType");
    ICOJsonValue* nameValue = value->getMember("Name");
    ICOJsonValue* kindValue = value->getMember("FunctionType");
    ICOJsonValue* paramsValue = value->getMember("FunctionParams");
    if (typeValue == nullptr || nameValue == nullptr || paramsValue == nullptr) return nullptr;
    if (!ServiceJson::namesType(*typeValue, ObjectType::CMFunction_PGSQL)) return nullptr;
    auto function = ServiceJson::makeObject<CMFunction_PGSQL>(CSSerializer::m_appFactory, ObjectType::CMFunction_PGSQL);
    if (function == nullptr) return nullptr;
    function->name = nameValue->getString();
    function->kind = kindValue != nullptr && kindValue->getString() == "Procedure" ? CMFunction_PGSQL::KindProcedure
                                                                                   : CMFunction_PGSQL::KindFunction;
    if (paramsValue->isArray()) {
        std::unique_ptr<ICSSerializer> paramSerializer(
            CSSerializer::m_appFactory->getSerializerFactory()->create(ObjectType::CMFunctionParam));
        if (paramSerializer == nullptr) return nullptr;
        for (unsigned index = 0; index < paramsValue->size(); ++index) {
            ICOJsonValue* element = paramsValue->getElement(index);
            if (element == nullptr) return nullptr;
            COJson written(element->toString());
            std::unique_ptr<CMBase> read(paramSerializer->deserialize(&written));
            auto* param = dynamic_cast<CMFunctionParam*>(read.get());
            if (param == nullptr) return nullptr;
            read.release();
            function->getParameters()->add(param);
            param->setParent(function.get());
        }
    }
    return function.release();
}

CMFindInDBResult* CSFunction_PGSQL::findInObject(CMObject* object, const std::string& searchTerm, std::int32_t mode,
                                                 bool caseSensitive) {
    auto* function = dynamic_cast<CMFunction_PGSQL*>(object);
    if (function == nullptr) return nullptr;
    auto result = std::make_unique<CMFindInDBResult>();
    std::string name;
    std::string definition;
    std::string comment;
    readLocked(CSFindInDBMatcher::m_appFactory, function, [&] {
        result->name = function->getName();
        name = function->name;
        definition = function->definition;
        comment = function->comment;
    });
    result->object = function;
    result->propertyType = kFunctionResultKind;
    // All three texts are always searched, so that every hit of the body and the comment is listed.
    bool matched = matchText(function, name, searchTerm, mode, caseSensitive, false, kFunctionNameLabel, result.get());
    matched |= matchText(function, definition, searchTerm, mode, caseSensitive, true, kFunctionBodyLabel,
                         result.get());
    matched |= matchText(function, comment, searchTerm, mode, caseSensitive, true, kFunctionCommentLabel,
                         result.get());
    result->matchedCount = static_cast<std::int32_t>(result->getContents()->count());
    return matched ? result.release() : nullptr;
}

// --- aggregates --------------------------------------------------------------------------------------------------

namespace {

const char* const kInputTypeMembers[] = {"Schema", "Oid", "ArgMode", "ArgName", "Name"};

void writeInputTypes(ICOJsonValue& document, const char* member, CMAggregate_PGSQL::InputTypeList& list) {
    ICOJsonValue* array = ServiceJson::putArray(document, member);
    if (array == nullptr) return;
    for (CMAggregateInputType_PGSQL* inputType : list) {
        ICOJsonValue* element = inputType != nullptr ? ServiceJson::appendObject(*array) : nullptr;
        if (element == nullptr) continue;
        ServiceJson::putText(*element, "Schema", inputType->typeSchema);
        ServiceJson::putUInt(*element, "Oid", inputType->typeOid);
        ServiceJson::putInt(*element, "ArgMode", static_cast<std::int32_t>(inputType->mode));
        ServiceJson::putText(*element, "ArgName", inputType->argumentName);
        ServiceJson::putText(*element, "Name", inputType->name);
    }
}

// False when an element lacks a member or no argument type can be made. A member that is no array adds nothing.
bool readInputTypes(ICSAppFactory* appFactory, ICOJsonValue& array, CMAggregate_PGSQL& aggregate,
                    CMAggregate_PGSQL::InputTypeList& list) {
    if (!array.isArray()) return true;
    for (unsigned index = 0; index < array.size(); ++index) {
        ICOJsonValue* element = array.getElement(index);
        if (element == nullptr) return false;
        for (const char* member : kInputTypeMembers) {
            if (element->getMember(member) == nullptr) return false;
        }
        auto inputType =
            ServiceJson::makeObject<CMAggregateInputType_PGSQL>(appFactory, ObjectType::CMAggregateInputType_PGSQL);
        if (inputType == nullptr) return false;
        inputType->typeSchema = element->getMember("Schema")->getString();
        inputType->typeOid = element->getMember("Oid")->getUint();
        inputType->mode = static_cast<std::uint32_t>(element->getMember("ArgMode")->getInt());
        inputType->argumentName = element->getMember("ArgName")->getString();
        inputType->name = element->getMember("Name")->getString();
        inputType->setParent(&aggregate);
        list.add(inputType.release());
    }
    return true;
}

}  // namespace

CSAggregate_PGSQL::CSAggregate_PGSQL(ICSAppFactory* appFactory)
    : CSObjectNamer(appFactory), CSSerializer(appFactory) {}

void CSAggregate_PGSQL::collectModelNames(CSUsedNames& usedNames, CMBase* container) {
    CMSchema_PGSQL* schema = schemaOf(container);
    if (schema == nullptr) return;
    readLocked(CSObjectNamer::m_appFactory, schema, [&] {
        for (CMAggregate_PGSQL* aggregate : *schema->getAggregates()) {
            if (aggregate != nullptr) usedNames.insert(aggregate->getUniqueIdentifier());
        }
    });
}

void CSAggregate_PGSQL::prepareNewObject(CMBase* object, std::int64_t) {
    auto* aggregate = dynamic_cast<CMAggregate_PGSQL*>(object);
    if (aggregate == nullptr) return;
    for (std::string* text :
         {&aggregate->name, &aggregate->oldName, &aggregate->owner, &aggregate->comment, &aggregate->stateTypeSchema,
          &aggregate->stateType, &aggregate->stateFunctionSchema, &aggregate->stateFunction,
          &aggregate->finalFunctionSchema, &aggregate->finalFunction, &aggregate->initialCondition,
          &aggregate->sortOperatorSchema, &aggregate->sortOperator, &aggregate->movingStateFunctionSchema,
          &aggregate->movingStateFunction, &aggregate->movingInverseFunctionSchema,
          &aggregate->movingInverseFunction, &aggregate->movingStateTypeSchema, &aggregate->movingStateType,
          &aggregate->movingFinalFunctionSchema, &aggregate->movingFinalFunction,
          &aggregate->movingInitialCondition, &aggregate->combineFunctionSchema, &aggregate->combineFunction,
          &aggregate->serialFunctionSchema, &aggregate->serialFunction, &aggregate->deserialFunctionSchema,
          &aggregate->deserialFunction}) {
        text->clear();
    }
    aggregate->stateDataSize = 0;
    aggregate->movingStateDataSize = 0;
    aggregate->finalFunctionExtra = false;
    aggregate->movingFinalFunctionExtra = false;
    aggregate->aggregateKind = 0;
    aggregate->hasDirectArguments = false;
    aggregate->isHypothetical = false;
    aggregate->parallel = 0;
}

COJson* CSAggregate_PGSQL::serialize(CMBase* object) {
    auto* aggregate = dynamic_cast<CMAggregate_PGSQL*>(object);
    COJson* document = ServiceJson::newDescription();
    if (aggregate == nullptr) return document;
    ServiceJson::putText(*document, "Name", aggregate->name);
    ServiceJson::putText(*document, "ObjectType", objectTypeName(aggregate->getObjectType()));
    writeInputTypes(*document, "InputTypes", *aggregate->getInputTypes());
    writeInputTypes(*document, "OrderedTypes", *aggregate->getOrderedInputTypes());
    return document;
}

CMBase* CSAggregate_PGSQL::deserialize(ICOJsonValue* value) {
    if (value == nullptr || !ServiceJson::hasMembers(*value, {"ObjectType", "Name", "InputTypes", "OrderedTypes"})) {
        return nullptr;
    }
    if (!ServiceJson::namesType(*value->getMember("ObjectType"), ObjectType::CMAggregate_PGSQL)) return nullptr;
    auto aggregate = ServiceJson::makeObject<CMAggregate_PGSQL>(CSSerializer::m_appFactory, ObjectType::CMAggregate_PGSQL);
    if (aggregate == nullptr) return nullptr;
    aggregate->name = value->getMember("Name")->getString();
    if (!readInputTypes(CSSerializer::m_appFactory, *value->getMember("InputTypes"), *aggregate,
                        *aggregate->getInputTypes()) ||
        !readInputTypes(CSSerializer::m_appFactory, *value->getMember("OrderedTypes"), *aggregate,
                        *aggregate->getOrderedInputTypes())) {
        return nullptr;
    }
    return aggregate.release();
}

// --- aggregate argument types ------------------------------------------------------------------------------------

CSAggregateInputType_PGSQL::CSAggregateInputType_PGSQL(ICSAppFactory* appFactory)
    : CSObjectNamer(appFactory), CSSerializer(appFactory) {}

void CSAggregateInputType_PGSQL::prepareNewObject(CMBase* object, std::int64_t) {
    auto* inputType = dynamic_cast<CMAggregateInputType_PGSQL*>(object);
    if (inputType == nullptr) return;
    inputType->name.clear();
    inputType->typeSchema.clear();
    inputType->argumentName.clear();
    inputType->formattedType.clear();
    inputType->mode = 0;
}

COJson* CSAggregateInputType_PGSQL::serialize(CMBase* object) {
    auto* inputType = dynamic_cast<CMAggregateInputType_PGSQL*>(object);
    COJson* document = ServiceJson::newDescription();
    if (inputType == nullptr) return document;
    ServiceJson::putText(*document, "Name", inputType->name);
    ServiceJson::putText(*document, "ArgName", inputType->argumentName);
    ServiceJson::putText(*document, "ArgMode", parameterModeName(static_cast<int>(inputType->mode)));
    ServiceJson::putText(*document, "ObjectType", objectTypeName(inputType->getObjectType()));
    return document;
}

CMBase* CSAggregateInputType_PGSQL::deserialize(ICOJsonValue* value) {
    if (value == nullptr || !ServiceJson::hasMembers(*value, {"ObjectType", "Name", "ArgName", "ArgMode"})) {
        return nullptr;
    }
    if (!ServiceJson::namesType(*value->getMember("ObjectType"), ObjectType::CMAggregateInputType_PGSQL)) return nullptr;
    auto inputType =
        ServiceJson::makeObject<CMAggregateInputType_PGSQL>(CSSerializer::m_appFactory, ObjectType::CMAggregateInputType_PGSQL);
    if (inputType == nullptr) return nullptr;
    inputType->name = value->getMember("Name")->getString();
    inputType->argumentName = value->getMember("ArgName")->getString();
    inputType->mode = static_cast<std::uint32_t>(parameterModeFromName(value->getMember("ArgMode")->getString()));
    return inputType.release();
}
