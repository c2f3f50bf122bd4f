// The comment generator of PostgreSQL objects and its factory.
#include "engine/sqlgen/CSCommentSQLGenerator.h"

#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/model/CMType_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/sqltext/CMSQLs.h"
#include "engine/sqltext/CSSQLHelper.h"

namespace {

template <class... Kinds>
struct CommentReader {
    static const std::string* read(const CMBase* object) {
        const std::string* found = nullptr;
        ((found == nullptr ? (found = tryRead<Kinds>(object)) : found), ...);
        return found;
    }
    template <class Kind>
    static const std::string* tryRead(const CMBase* object) {
        const auto* typed = dynamic_cast<const Kind*>(object);
        return typed != nullptr ? &typed->comment : nullptr;
    }
};

using AllCommented =
    CommentReader<CMAggregate_PGSQL, CMCast_PGSQL, CMCatalog_PGSQL, CMCheck_PGSQL, CMConversion_PGSQL, CMDomain_PGSQL,
                  CMExclude_PGSQL, CMForeignKey_PGSQL, CMForeignServer_PGSQL, CMFunction_PGSQL, CMIndex_PGSQL,
                  CMLanguage_PGSQL, CMMaterializedView_PGSQL, CMOperatorClass_PGSQL, CMOperator_PGSQL,
                  CMKeyConstraint_PGSQL, CMRole_PGSQL, CMRule_PGSQL, CMSchema_PGSQL, CMSequence_PGSQL,
                  CMTableField_PGSQL, CMTable_PGSQL, CMTablespace_PGSQL, CMTrigger_PGSQL, CMType_PGSQL, CMView_PGSQL>;

const char* keywordOf(std::int32_t code) {
    switch (code) {
        case ObjectType::CMCatalog_PGSQL: return "DATABASE";
        case ObjectType::CMConversion_PGSQL: return "CONVERSION";
        case ObjectType::CMDomain_PGSQL: return "DOMAIN";
        case ObjectType::CMForeignServer_PGSQL: return "SERVER";
        case ObjectType::CMIndex_PGSQL: return "INDEX";
        case ObjectType::CMLanguage_PGSQL: return "LANGUAGE";
        case ObjectType::CMMaterializedView_PGSQL: return "MATERIALIZED VIEW";
        case ObjectType::CMRole_PGSQL: return "ROLE";
        case ObjectType::CMSchema_PGSQL: return "SCHEMA";
        case ObjectType::CMSequence_PGSQL: return "SEQUENCE";
        case 477: case 479: case 480: return "TABLE";
        case 478: return "FOREIGN TABLE";
        case ObjectType::CMTablespace_PGSQL: return "TABLESPACE";
        case 515: case 516: case 517: case 519: case 520: case 521: return "TYPE";
        case ObjectType::CMView_PGSQL: return "VIEW";
        default: return nullptr;
    }
}

bool isTableConstraint(std::int32_t code) {
    return code == ObjectType::CMForeignKey_PGSQL || code == ObjectType::CMPrimaryKey_PGSQL ||
           code == ObjectType::CMUnique_PGSQL || code == ObjectType::CMCheck_PGSQL ||
           code == ObjectType::CMExclude_PGSQL;
}

}  // namespace

CSCommentSQLGenerator_PGSQL::CSCommentSQLGenerator_PGSQL(ICSAppFactory* appFactory, std::int64_t serverVersion)
    : m_appFactory(appFactory), m_serverVersion(serverVersion) {}

std::string CSCommentSQLGenerator_PGSQL::commentOf(const CMBase* object) {
    const std::string* comment = AllCommented::read(object);
    return comment != nullptr ? *comment : std::string();
}

std::string CSCommentSQLGenerator_PGSQL::quote(const std::string& name) const {
    return m_helper->quoteIdentifier(name, static_cast<int>(m_serverVersion));
}

bool CSCommentSQLGenerator_PGSQL::obtainCommentSQL(CMBase* object, CMBase* context, CMSQLs& output) {
    m_helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(DatabaseType::PostgreSQL);
    if (object == nullptr) {
        return false;
    }
    const std::string text = target(object, context);
    if (text.empty()) {
        return false;
    }
    output.addComment("COMMENT ON " + text + " IS " +
                      quoteStringLiteral_PGSQL(commentOf(object), static_cast<int>(m_serverVersion)));
    return true;
}

std::string CSCommentSQLGenerator_PGSQL::target(CMBase* object, CMBase* context) const {
    if (m_helper == nullptr || object == nullptr) {
        return {};
    }
    const std::int32_t code = object->getObjectType();
    std::string schema;
    if (code != ObjectType::CMSchema_PGSQL) {
        const CMSchema_PGSQL* found = findAncestorOfType<CMSchema_PGSQL>(context != nullptr ? context : object);
        schema = found != nullptr ? found->name : std::string();
    }
    const std::string optionalSchema = schema.empty() ? std::string() : quote(schema) + ".";
    // Routines, operator classes and aggregates are always schema-qualified: without a schema no target is whole
    // (never an empty quoted schema).
    const std::string& requiredSchema = optionalSchema;

    if (isTableConstraint(code)) {
        if (const CMTable_PGSQL* table = findAncestorOfType<CMTable_PGSQL>(object->getParent())) {
            return "CONSTRAINT " + quote(object->name) + " ON " + optionalSchema + quote(table->name);
        }
    }
    if (const char* keyword = keywordOf(code)) {
        return std::string(keyword) + " " + optionalSchema + quote(object->name);
    }
    switch (code) {
        case ObjectType::CMAggregate_PGSQL:
            return requiredSchema.empty() ? std::string() : "AGGREGATE " + aggregateSignature(object, requiredSchema);
        case ObjectType::CMCast_PGSQL: {
            const auto* cast = dynamic_cast<const CMCast_PGSQL*>(object);
            if (cast == nullptr) {
                return {};
            }
            auto typeText = [this](const std::string& typeSchema, const std::string& type) {
                return (typeSchema.empty() ? std::string() : quote(typeSchema) + ".") + quote(type);
            };
            return "CAST (" + typeText(cast->sourceTypeSchema, cast->sourceType) + " AS " +
                   typeText(cast->targetTypeSchema, cast->targetType) + ")";
        }
        case ObjectType::CMCheck_PGSQL: {
            const CMDomain_PGSQL* domain = findAncestorOfType<CMDomain_PGSQL>(object->getParent());
            if (domain == nullptr) {
                return {};
            }
            return "CONSTRAINT " + quote(object->name) + " ON DOMAIN " + optionalSchema + quote(domain->name);
        }
        case ObjectType::CMFunction_PGSQL: {
            const auto* function = dynamic_cast<const CMFunction_PGSQL*>(object);
            if (function == nullptr || requiredSchema.empty()) {
                return {};
            }
            return "FUNCTION " + requiredSchema + quote(object->name) + "(" + function->argumentListText(*m_helper) + ")";
        }
        case ObjectType::CMOperator_PGSQL: {
            const auto* op = dynamic_cast<const CMOperator_PGSQL*>(object);
            if (op == nullptr) {
                return {};
            }
            auto operand = [this](const std::string& typeSchema, const std::string& type) {
                if (type.empty()) {
                    return std::string("None");
                }
                return (typeSchema.empty() ? std::string() : quote(typeSchema) + ".") + quote(type);
            };
            return "OPERATOR " + optionalSchema + object->name + "(" + operand(op->leftTypeSchema, op->leftType) + "," +
                   operand(op->rightTypeSchema, op->rightType) + ")";
        }
        case ObjectType::CMOperatorClass_PGSQL: {
            const auto* opClass = dynamic_cast<const CMOperatorClass_PGSQL*>(object);
            if (opClass == nullptr || requiredSchema.empty()) {
                return {};
            }
            return "OPERATOR CLASS " + requiredSchema + quote(object->name) + " USING " +
                   indexMethodName(opClass->indexMethod);
        }
        case ObjectType::CMRule_PGSQL: {
            const auto* rule = dynamic_cast<const CMRule_PGSQL*>(object);
            return rule == nullptr ? std::string()
                                   : "RULE " + quote(object->name) + " ON " + optionalSchema + quote(rule->tableName);
        }
        case ObjectType::CMTableField_PGSQL: {
            const CMBase* parent = object->getParent();
            return "COLUMN " + optionalSchema + (parent != nullptr ? quote(parent->name) + "." : std::string()) +
                   quote(object->name);
        }
        case ObjectType::CMTrigger_PGSQL: {
            const auto* trigger = dynamic_cast<const CMTrigger_PGSQL*>(object);
            return trigger == nullptr
                       ? std::string()
                       : "TRIGGER " + quote(object->name) + " ON " + optionalSchema + quote(trigger->tableName);
        }
        default:
            return {};
    }
}

std::string CSCommentSQLGenerator_PGSQL::aggregateSignature(CMBase* object, const std::string& schema) const {
    const auto* aggregate = dynamic_cast<const CMAggregate_PGSQL*>(object);
    if (aggregate == nullptr) {
        return {};
    }
    auto typeList = [this](const CMAggregate_PGSQL::InputTypeList* types, bool firstOnly) {
        std::string text;
        bool first = true;
        for (CMAggregateInputType_PGSQL* type : *types) {
            if (!first) {
                if (firstOnly) {
                    break;
                }
                text += ", ";
            }
            first = false;
            text += type->typeSchema.empty() ? type->name : quote(type->typeSchema) + "." + quote(type->name);
        }
        return text;
    };
    std::string text = schema + quote(object->name) + "(" + typeList(aggregate->getInputTypes(), m_serverVersion < 80200);
    if (m_serverVersion >= 90400 && aggregate->aggregateKind != 0) {
        text += "\n ORDER BY " + typeList(aggregate->getOrderedInputTypes(), false);
    }
    return text + ")";
}

ICSCommentSQLGenerator* CSCommentSQLGeneratorFactory::createCommentSQLGenerator(std::int32_t databaseKind,
                                                                                std::int64_t serverVersion) {
    return databaseKind == DatabaseType::PostgreSQL ? new CSCommentSQLGenerator_PGSQL(m_appFactory, serverVersion)
                                                    : nullptr;
}
