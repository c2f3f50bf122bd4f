// CREATE, ALTER, RENAME and DROP AGGREGATE, and the argument texts of aggregates.
#include "engine/sqlgen/CSAggregateSQLGenerator_PGSQL.h"

#include <cstdint>
#include <vector>

#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/runtime/StringTransform.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

using A = CMAggregate_PGSQL;

// Whether the aggregate takes its aggregated arguments after ORDER BY.
bool isOrderedSet(const CMAggregate_PGSQL& aggregate) {
    return aggregate.aggregateKind != 0 || aggregate.hasDirectArguments;
}

// The create-list texts the nested generator wrote under the list's id; empty without an entry.
std::vector<std::string> nestedTexts(const CSNestedResults& nested, std::int32_t id) {
    const auto found = nested.find(id);
    return found != nested.end() && found->second != nullptr ? found->second->createSQLs()
                                                             : std::vector<std::string>();
}

// Whether the text is an operator name: operator characters only.
bool isOperatorName(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (std::string_view("+-*/<>=~!@#%^&|`?").find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

// --- Argument texts ---

void CSAggregateInputTypeSQLGenerator_PGSQL::obtainDefinitionSQL(CMBase* object, CMBase* /*target*/,
                                                                 const CSPropertySet& properties,
                                                                 const CSNestedResults& /*nested*/, CMSQLs& output) {
    const auto* input = asKind<CMAggregateInputType_PGSQL>(object);
    if (input == nullptr) {
        return;
    }
    std::string text;
    if (hasProperty(properties, CMAggregateInputType_PGSQL::PropMode)) {
        static const char* const kModes[] = {"", "In", "Out", "", "Variadic", "Table"};
        const char* word = input->mode < 6 ? kModes[input->mode] : "";
        text += std::string(word) + " ";
    }
    if (hasProperty(properties, CMAggregateInputType_PGSQL::PropArgumentName) && !input->argumentName.empty()) {
        text += quote(input->argumentName) + " ";
    }
    const bool qualified = hasProperty(properties, CMAggregateInputType_PGSQL::PropTypeSchema);
    text += qualified && !input->typeSchema.empty() ? qualify(input->typeSchema, input->name) : input->name;
    output.addCreateSQL(text);
}

// --- Aggregates ---

std::string CSAggregateSQLGenerator_PGSQL::function(const std::string& schema, const std::string& name,
                                                    bool withSchema) const {
    return withSchema ? qualify(schema, name) : quote(name);
}

std::string CSAggregateSQLGenerator_PGSQL::signature(const CMAggregate_PGSQL& aggregate,
                                                     const std::string& name) const {
    auto types = [this](const A::InputTypeList& list, bool firstOnly) {
        std::vector<std::string> texts;
        for (const CMAggregateInputType_PGSQL* input : list) {
            texts.push_back(input->typeSchema.empty() ? input->name : qualify(input->typeSchema, input->name));
            if (firstOnly) {
                break;
            }
        }
        return joinStrings(texts, ", ");
    };
    std::string arguments = types(*aggregate.getInputTypes(), m_serverVersion < 80200);
    if (m_serverVersion >= 90400 && isOrderedSet(aggregate)) {
        arguments += "\n ORDER BY " + types(*aggregate.getOrderedInputTypes(), false);
    } else if (arguments.empty()) {
        arguments = "*";
    }
    return schemaPrefix(schemaAbove(&aggregate)) + quote(name) + "(" + arguments + ")";
}

void CSAggregateSQLGenerator_PGSQL::obtainCreateSQLs(CMBase* object, CMBase* /*holder*/,
                                                     const CSPropertySet& properties, const CSNestedResults& nested,
                                                     CMSQLs& output) {
    const auto* aggregate = asKind<CMAggregate_PGSQL>(object);
    if (aggregate == nullptr) {
        return;
    }
    std::vector<std::string> direct = nestedTexts(nested, A::PropInputTypes);
    if (m_serverVersion < 80200 && direct.size() > 1) {
        direct.resize(1);
    }
    const bool orderBy = m_serverVersion >= 90400 && hasProperty(properties, A::PropHasDirectArguments);
    std::string arguments = joinStrings(direct, ", ");
    if (arguments.empty() && !orderBy) {
        arguments = "*";
    }

    std::string statement = "CREATE AGGREGATE " + schemaPrefix(schemaAbove(aggregate)) + quote(aggregate->name);
    if (m_serverVersion < 80200) {
        statement += " (\n  BASETYPE = " + arguments + ",";
    } else if (orderBy) {
        std::string ordered;
        for (const std::string& text : nestedTexts(nested, A::PropOrderedInputTypes)) {
            ordered += (ordered.empty() ? " " : ", ") + text;
        }
        statement += " (" + arguments + "\n ORDER BY" + ordered + ")\n(";
    } else {
        statement += " (" + arguments + ")\n(";
    }
    statement += "\n  SFUNC = " + qualify(aggregate->stateFunctionSchema, aggregate->stateFunction) + ",";
    statement += "\n  STYPE = " + (hasProperty(properties, A::PropStateTypeSchema)
                                       ? qualify(aggregate->stateTypeSchema, aggregate->stateType)
                                       : aggregate->stateType);

    std::vector<std::string> clauses;
    auto functionClause = [&](std::int32_t id, std::int32_t schemaId, const char* word, const std::string& schema,
                              const std::string& name) {
        if (hasProperty(properties, id)) {
            clauses.push_back(word + function(schema, name, hasProperty(properties, schemaId)));
        }
    };
    if (hasProperty(properties, A::PropStateDataSize)) {
        clauses.push_back("SSPACE = " + std::to_string(aggregate->stateDataSize));
    }
    functionClause(A::PropFinalFunction, A::PropFinalFunctionSchema, "FINALFUNC = ", aggregate->finalFunctionSchema,
                   aggregate->finalFunction);
    if (hasProperty(properties, A::PropFinalFunctionExtra) && aggregate->finalFunctionExtra) {
        clauses.push_back("FINALFUNC_EXTRA");
    }
    functionClause(A::PropCombineFunction, A::PropCombineFunctionSchema, "COMBINEFUNC = ",
                   aggregate->combineFunctionSchema, aggregate->combineFunction);
    functionClause(A::PropSerialFunction, A::PropSerialFunctionSchema, "SERIALFUNC = ",
                   aggregate->serialFunctionSchema, aggregate->serialFunction);
    functionClause(A::PropDeserialFunction, A::PropDeserialFunctionSchema, "DESERIALFUNC = ",
                   aggregate->deserialFunctionSchema, aggregate->deserialFunction);
    if (hasProperty(properties, A::PropInitialCondition)) {
        clauses.push_back("INITCOND = " + literal(aggregate->initialCondition));
    }
    functionClause(A::PropMovingStateFunction, A::PropMovingStateFunctionSchema, "MSFUNC = ",
                   aggregate->movingStateFunctionSchema, aggregate->movingStateFunction);
    functionClause(A::PropMovingInverseFunction, A::PropMovingInverseFunctionSchema, "MINVFUNC = ",
                   aggregate->movingInverseFunctionSchema, aggregate->movingInverseFunction);
    if (hasProperty(properties, A::PropMovingStateType)) {
        clauses.push_back("MSTYPE = " + (hasProperty(properties, A::PropMovingStateTypeSchema)
                                             ? qualify(aggregate->movingStateTypeSchema, aggregate->movingStateType)
                                             : aggregate->movingStateType));
    }
    if (hasProperty(properties, A::PropMovingStateDataSize)) {
        clauses.push_back("MSSPACE = " + std::to_string(aggregate->movingStateDataSize));
    }
    functionClause(A::PropMovingFinalFunction, A::PropMovingFinalFunctionSchema, "MFINALFUNC = ",
                   aggregate->movingFinalFunctionSchema, aggregate->movingFinalFunction);
    if (hasProperty(properties, A::PropMovingFinalFunctionExtra) && aggregate->movingFinalFunctionExtra) {
        clauses.push_back("MFINALFUNC_EXTRA");
    }
    if (hasProperty(properties, A::PropMovingInitialCondition)) {
        clauses.push_back("MINITCOND = " + literal(aggregate->movingInitialCondition));
    }
    if (hasProperty(properties, A::PropSortOperator)) {
        // An operator is no identifier: it is written bare, or as OPERATOR(schema.op) when qualified.
        if (!isOperatorName(aggregate->sortOperator)) {
            refuse("The sort operator \"" + aggregate->sortOperator + "\" of aggregate \"" + aggregate->name +
                   "\" is not an operator name.");
            return;
        }
        const bool qualified =
            hasProperty(properties, A::PropSortOperatorSchema) && !aggregate->sortOperatorSchema.empty();
        clauses.push_back("SORTOP = " + (qualified ? "OPERATOR(" + quote(aggregate->sortOperatorSchema) + "." +
                                                         aggregate->sortOperator + ")"
                                                   : aggregate->sortOperator));
    }
    if (hasProperty(properties, A::PropIsHypothetical)) {
        clauses.push_back("HYPOTHETICAL");
    }
    if (hasProperty(properties, A::PropParallel) && aggregate->parallel >= 1 && aggregate->parallel <= 3) {
        static const char* const kParallel[] = {"", "SAFE", "RESTRICTED", "UNSAFE"};
        clauses.push_back(std::string("PARALLEL = ") + kParallel[aggregate->parallel]);
    }
    for (const std::string& clause : clauses) {
        statement += ",\n  " + clause;
    }
    output.addCreateSQL(statement + "\n)");
}

void CSAggregateSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase* oldObject,
                                                    const CSPropertySet& changed, const CSNestedResults& /*nested*/,
                                                    CMSQLs& output) {
    const auto* aggregate = asKind<CMAggregate_PGSQL>(newObject);
    if (aggregate == nullptr) {
        return;
    }
    if (hasProperty(changed, A::PropOwner) && !aggregate->owner.empty()) {
        output.addAlterSQL("ALTER AGGREGATE " + signature(*aggregate, aggregate->name) + " OWNER TO " +
                           quote(aggregate->owner));
    }
    if (hasProperty(changed, A::PropComment)) {
        writeComment(newObject, oldObject, output);
    }
}

void CSAggregateSQLGenerator_PGSQL::obtainRenameSQL(CMBase* object, CMSQLs& output) {
    if (const auto* aggregate = asKind<CMAggregate_PGSQL>(object)) {
        output.addAlterSQL("ALTER AGGREGATE " + signature(*aggregate, aggregate->oldName) + " RENAME TO " +
                           quote(aggregate->name));
    }
}

void CSAggregateSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    if (const auto* aggregate = asKind<CMAggregate_PGSQL>(object)) {
        output.addDropSQL("DROP AGGREGATE " + signature(*aggregate, aggregate->name) +
                          (cascades() ? " CASCADE" : ""));
    }
}
