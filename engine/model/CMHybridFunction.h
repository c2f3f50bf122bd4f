// CMHybridFunction: the database-neutral form of a routine, which owns its parameter objects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMFunctionParam.h"
#include "engine/model/CMHybridBase.h"

class CMHybridFunction : public CMHybridBase {
public:
    using ParameterList = std::vector<CMFunctionParam*>;

    CMHybridFunction();
    // Deletes the parameter objects first.
    ~CMHybridFunction() override;
    // Copies the parameter objects too.
    CMHybridFunction* copy() const override;

    CM_HYBRID_ACCESSORS(std::string, Owner, owner_)
    CM_HYBRID_ACCESSORS(std::string, Language, language_)
    CM_HYBRID_ACCESSORS(std::string, ReturnTypeSchema, returnTypeSchema_)
    // 0 none of these, 1 IMMUTABLE, 2 STABLE, 3 VOLATILE.
    CM_HYBRID_ACCESSORS(std::int32_t, Volatility, volatility_)
    CM_HYBRID_ACCESSORS(bool, ReturnsSet, returnsSet_)
    CM_HYBRID_ACCESSORS(bool, Strict, strict_)
    CM_HYBRID_ACCESSORS(std::string, EstimatedCost, estimatedCost_)
    CM_HYBRID_ACCESSORS(std::string, EstimatedRows, estimatedRows_)
    // SET clauses, one text each.
    CM_HYBRID_ACCESSORS(CMHybridTextList, ConfigurationParameters, configurationParameters_)
    CM_HYBRID_ACCESSORS(std::string, ObjectFile, objectFile_)
    CM_HYBRID_ACCESSORS(std::string, LinkSymbol, linkSymbol_)
    CM_HYBRID_ACCESSORS(std::string, Acl, acl_)
    CM_HYBRID_ACCESSORS(std::string, ParameterText, parameterText_)
    CM_HYBRID_ACCESSORS(std::int32_t, ParameterCount, parameterCount_)
    CM_HYBRID_ACCESSORS(std::string, Definition, definition_)
    CM_HYBRID_ACCESSORS(std::string, DefinitionStatement, definitionStatement_)
    CM_HYBRID_ACCESSORS(std::string, ReturnType, returnType_)
    // 0 SECURITY DEFINER, 1 SECURITY INVOKER.
    CM_HYBRID_ACCESSORS(std::int32_t, Security, security_)
    CM_HYBRID_ACCESSORS(std::string, Comment, comment_)
    // The function takes the parameter objects over.
    CM_HYBRID_LIST_ACCESSORS(ParameterList, ParameterList, Parameters, parameters_)

    CMHybridReservedProperties& reserved() { return reserved_; }
    const CMHybridReservedProperties& reserved() const { return reserved_; }

protected:
    CMHybridFunction(const CMHybridFunction& other) = default;

private:
    CMHybridReservedProperties reserved_;
    CMHybridProperty<std::string> owner_;
    CMHybridProperty<std::string> language_;
    CMHybridProperty<std::string> returnTypeSchema_;
    CMHybridProperty<std::int32_t> volatility_;
    CMHybridProperty<bool> returnsSet_;
    CMHybridProperty<bool> strict_;
    CMHybridProperty<std::string> estimatedCost_;
    CMHybridProperty<std::string> estimatedRows_;
    CMHybridProperty<CMHybridTextList> configurationParameters_;
    CMHybridProperty<std::string> objectFile_;
    CMHybridProperty<std::string> linkSymbol_;
    CMHybridProperty<std::string> acl_;
    CMHybridProperty<std::string> parameterText_;
    CMHybridProperty<std::int32_t> parameterCount_;
    CMHybridProperty<std::string> definition_;
    CMHybridProperty<std::string> definitionStatement_;
    CMHybridProperty<std::string> returnType_;
    CMHybridProperty<std::int32_t> security_;
    CMHybridProperty<std::string> comment_;
    CMHybridOwnedList<CMFunctionParam> parameters_;
};
