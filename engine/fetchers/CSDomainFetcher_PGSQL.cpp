#include "engine/fetchers/CSDomainFetcher_PGSQL.h"

#include <memory>

#include "engine/fetchers/CSFetchNames.h"
#include "engine/fetchers/CSFetchedRow.h"
#include "engine/fetchers/CSTypeNames_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/StringCompare.h"

namespace {

constexpr std::int32_t kCatalogType = 21;
constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kDomainType = 103;
constexpr std::int32_t kCatalogSchemaList = 23;
constexpr std::int32_t kSchemaDomainList = 16;

}  // namespace

std::string CSDomainFetcher_PGSQL::statementFor(std::int64_t version, int detail, const std::string& schemaLiteral,
                                                const std::string& domainLiteral) {
    if (version < 70300) return {};
    std::string sql = "SELECT ";
    if (detail == CMFetchDetailLevel::Names) {
        sql += "d.typname AS domain_name, dn.nspname AS domain_schema ";
    } else {
        sql += "d.oid AS domain_oid, d.typname AS domain_name, dn.nspname AS domain_schema, "
               "pg_get_userbyid(d.typowner) AS domain_owner, b.oid AS basetype_oid, b.typtype AS basetype_cat, "
               "bn.nspname AS basetype_schema, b.typname AS basetype, d.typlen AS typlen, d.typelem AS typelem, "
               "d.typtypmod AS typtypmod, d.typndims AS dimension, d.typnotnull AS is_notnull, d.typdefault AS "
               "default_value, con.conname AS check_name, ";
        sql += version < 120000 ? "con.consrc AS check_expression, "
                                : "pg_get_constraintdef(con.oid, true) AS check_expression_12, ";
        if (version >= 80000) {
            sql += "information_schema._pg_char_max_length(d.typbasetype, d.typtypmod) AS length, "
                   "information_schema._pg_numeric_precision(d.typbasetype, d.typtypmod) AS precision, "
                   "information_schema._pg_numeric_scale(d.typbasetype, d.typtypmod) AS scale, "
                   "information_schema._pg_datetime_precision(d.typbasetype, d.typtypmod) AS datetime_precision, ";
        }
        if (version >= 90100) sql += "colln.nspname AS collation_schema, c.collname AS collation_name, ";
        if (version >= 90500) sql += "condes.description AS check_comment, ";
        sql += "des.description AS comment ";
    }
    sql += "FROM pg_type d ";
    sql += version < 90100
               ? "JOIN pg_type b ON b.oid = CASE WHEN d.typndims > 0 THEN d.typelem ELSE d.typbasetype END "
               : "JOIN pg_type b ON CASE WHEN d.typndims > 0 THEN b.typarray = d.typbasetype ELSE b.oid = "
                 "d.typbasetype END ";
    // Only check constraints are a domain's checks (newer servers list NOT NULL as constraints too), and only the
    // descriptions of types and constraints belong to them: a stray row of another catalog would double a check.
    sql += "JOIN pg_namespace dn ON dn.oid = d.typnamespace JOIN pg_namespace bn ON bn.oid = b.typnamespace "
           "LEFT JOIN pg_constraint con ON con.contypid = d.oid AND con.contype = 'c' "
           "LEFT JOIN pg_description des ON des.objoid = d.oid AND des.classoid = 'pg_type'::regclass ";
    if (version >= 90100) {
        sql += "LEFT JOIN pg_collation c ON c.oid = d.typcollation "
               "LEFT JOIN pg_namespace colln ON c.collnamespace = colln.oid ";
    }
    if (version >= 90500) {
        sql += "LEFT JOIN pg_description condes ON condes.objoid = con.oid AND condes.classoid = "
               "'pg_constraint'::regclass ";
    }
    sql += "WHERE d.typtype = 'd' ";
    if (!schemaLiteral.empty()) sql += "AND dn.nspname = " + schemaLiteral + " ";
    if (!domainLiteral.empty()) sql += "AND d.typname = " + domainLiteral + " ";
    return sql + "ORDER BY d.typname";
}

CSDomainFetcher_PGSQL::LengthAndScale CSDomainFetcher_PGSQL::lengthAndScaleOf(const std::string& type,
                                                                             std::int32_t typmod) {
    if (type == "numeric") return {(typmod - 4) >> 16, (typmod - 4) & 0xFFFF};
    if (type == "bpchar" || type == "char" || type == "\"char\"" || type == "varchar") return {typmod - 4, {}};
    if (type == "interval") return {typmod & 0xFFFF, {}};
    if (type == "bit" || type == "varbit" || type == "time" || type == "timetz" || type == "timestamp" ||
        type == "timestamptz") {
        return {typmod, {}};
    }
    return {};
}

std::string CSDomainFetcher_PGSQL::checkExpressionOf(const std::string& definition) {
    std::string text = definition;
    static const std::string kNotValid = " NOT VALID";
    if (text.size() > kNotValid.size() && text.compare(text.size() - kNotValid.size(), kNotValid.size(), kNotValid) == 0) {
        text.resize(text.size() - kNotValid.size());
    }
    if (text.size() >= 8 && text.compare(0, 7, "CHECK (") == 0 && text.back() == ')') {
        return text.substr(7, text.size() - 8);
    }
    return definition;
}

void CSDomainFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int, int detail, std::vector<std::string>& statements) {
    statements.clear();
    const bool inSchema = findAncestorOfType<CMSchema_PGSQL>(object) != nullptr;
    const bool inDomain = findAncestorOfType<CMDomain_PGSQL>(object) != nullptr;
    // A domain outside any schema names no domain of the server.
    if (inDomain && !inSchema) return;
    const std::string sql = statementFor(
        m_serverVersion, detail, inSchema ? _literal(nameOfNearest<CMSchema_PGSQL>(m_appFactory, object)) : "",
        inDomain ? _literal(nameOfNearest<CMDomain_PGSQL>(m_appFactory, object)) : "");
    if (!sql.empty()) statements.push_back(sql);
}

std::int32_t CSDomainFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code == 0 && container != nullptr) {
        const std::int32_t type = container->getObjectType();
        if (type == kDomainType && scope == CMFetchScope::Direct) {
            code = _fetchObjectWithCallback(container, scope, detail, [&](ICSDataset* dataset, RowList& rows, int, int) {
                // A read of the names alone carries no checks, so it keeps the ones the domain has.
                if (detail != CMFetchDetailLevel::Names) _clearObjectBeforeAssign(m_objectAccessor, detail, dataset);
                for (CMDatasetRow* row : rows.items()) _assignDatasetRowToObject(m_objectAccessor, dataset, row);
            });
        } else if (type == kSchemaType && scope == CMFetchScope::Direct) {
            code = _fetchObjectListAtContainer(
                container, detail, 0, kDomainType, kSchemaDomainList,
                [](CMBase* object) { return object->getUniqueIdentifier(); },
                [](ICSDataset* dataset, CMDatasetRow* row) { return dataset->obtainStringData(row, "domain_name"); },
                true);
        } else if (type == kCatalogType && scope == CMFetchScope::WholeCatalog) {
            code = _fetchObjectBySQL(container, detail, 0, [&](ICSDataset* dataset, RowList& rows, int) {
                _assignDatasetToObjectList(
                    dataset, rows, container, scope, detail, 2,
                    [](int level) { return level == 1 ? kCatalogSchemaList : kSchemaDomainList; },
                    [](CMBase* object) { return object->getUniqueIdentifier(); },
                    [](ICSDataset* d, CMDatasetRow* row, int level) {
                        return level == 1 ? std::make_pair(d->obtainStringData(row, "domain_schema"), kSchemaType)
                                          : std::make_pair(d->obtainStringData(row, "domain_name"), kDomainType);
                    },
                    [] { return std::make_pair(std::string(CSNotificationName::SchemaObjectListFetched), kDomainType); },
                    true);
            });
        }
    }
    _endFetch(container);
    return code;
}

void CSDomainFetcher_PGSQL::_clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int, ICSDataset*) {
    if (accessor == nullptr) return;
    accessor->beginWrite();
    discardObjectList(m_appFactory, accessor, CMDomain_PGSQL::PropChecks);
    accessor->endLock();
}

void CSDomainFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                      CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    in.stringColumn("domain_name", CMDomain_PGSQL::PropName);
    in.stringColumn("domain_name", CMDomain_PGSQL::PropOldName);
    in.uintColumn("domain_oid", CMDomain_PGSQL::PropOid);
    in.stringColumn("domain_owner", CMDomain_PGSQL::PropOwner);
    in.stringColumn("comment", CMDomain_PGSQL::PropComment);
    in.uintColumn("basetype_oid", CMDomain_PGSQL::PropBaseTypeOid);
    if (in.has("basetype_cat")) {
        const std::string category = dataset->obtainStringData(row, "basetype_cat");
        static const char* const kCategories[] = {"b", "c", "d", "e", "r"};
        for (std::int32_t code = 0; code < 5; ++code) {
            if (isEqualStringIgnoreCase(category, kCategories[code])) {
                accessor->setInt(CMDomain_PGSQL::PropBaseTypeCategory, code, -1);
            }
        }
    }
    in.stringColumn("basetype_schema", CMDomain_PGSQL::PropBaseTypeSchema);
    const std::uint32_t baseOid = in.has("basetype_oid") ? dataset->obtainUInt(row, "basetype_oid") : 0;
    const bool builtIn = baseOid < static_cast<std::uint32_t>(m_lastSystemOID);
    std::string baseType;
    if (in.has("basetype")) {
        baseType = dataset->obtainStringData(row, "basetype");
        if (builtIn && baseType == "bpchar") {
            baseType = "char";
        } else if (builtIn && baseType == "char") {
            baseType = "\"char\"";
        }
        accessor->setString(CMDomain_PGSQL::PropBaseType, baseType, -1);
    }
    in.intColumn("dimension", CMDomain_PGSQL::PropDimensions);
    if (builtIn) {
        if (m_serverVersion < 80000) {
            if (in.has("typtypmod")) {
                const std::int32_t typmod = dataset->obtainInt(row, "typtypmod");
                const LengthAndScale decoded = typmod != -1 ? lengthAndScaleOf(baseType, typmod) : LengthAndScale{};
                if (decoded.length) accessor->setInt(CMDomain_PGSQL::PropLength, *decoded.length, -1);
                if (decoded.scale) accessor->setInt(CMDomain_PGSQL::PropScale, *decoded.scale, -1);
            }
        } else {
            // Length and scale are written only from a row that carries them, so a read of the names alone
            // keeps the stored values.
            bool any = false;
            std::int32_t length = 0;
            for (const char* column : {"precision", "datetime_precision", "length"}) {
                if (!in.has(column)) continue;
                any = true;
                if (!dataset->obtainDataIsNull(row, column)) {
                    length = dataset->obtainInt(row, column);
                    break;
                }
            }
            if (any) accessor->setInt(CMDomain_PGSQL::PropLength, length, -1);
            if (in.has("scale")) accessor->setInt(CMDomain_PGSQL::PropScale, dataset->obtainInt(row, "scale"), -1);
        }
    }
    in.stringColumn("collation_schema", CMDomain_PGSQL::PropCollationSchema);
    in.stringColumn("collation_name", CMDomain_PGSQL::PropCollation);
    in.stringColumn("default_value", CMDomain_PGSQL::PropDefaultValue);
    in.boolColumn("is_notnull", CMDomain_PGSQL::PropIsNotNull);
    if (in.has("check_name") && !dataset->obtainStringData(row, "check_name").empty()) {
        auto* check = new CMCheck_PGSQL;
        std::unique_ptr<ICSPropertyAccessor> checkAccessor(
            m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(check));
        if (checkAccessor != nullptr) _assignDatasetRowToCheck(checkAccessor.get(), dataset, row);
        checkAccessor.reset();
        accessor->insertObject(CMDomain_PGSQL::PropChecks, check, -1);
    }
}

void CSDomainFetcher_PGSQL::_assignDatasetRowToCheck(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                     CMDatasetRow* row) {
    CSFetchedRow in(accessor, dataset, row);
    in.stringColumn("check_name", CMCheck_PGSQL::PropName);
    in.stringColumn("check_name", CMCheck_PGSQL::PropOldName);
    if (in.has("check_expression")) {
        in.stringColumn("check_expression", CMCheck_PGSQL::PropExpression);
    } else if (in.has("check_expression_12")) {
        accessor->setString(CMCheck_PGSQL::PropExpression,
                            checkExpressionOf(dataset->obtainStringData(row, "check_expression_12")), -1);
    }
    in.stringColumn("check_comment", CMCheck_PGSQL::PropComment);
}
