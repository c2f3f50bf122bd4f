#include "engine/fetchers/CSObjectDependencyService_PGSQL.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/model/CMType_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/StringTransform.h"
#include "engine/sqltext/CSSQLHelper.h"

namespace {

constexpr std::int32_t kForeignTable = 478;
constexpr std::int32_t kExternalTable = 480;
constexpr std::int32_t kSequence = 412;
constexpr std::int32_t kView = 544;

template <class T>
bool readOid(CMBase* object, std::uint32_t& oid) {
    if (auto* typed = dynamic_cast<T*>(object)) {
        oid = static_cast<std::uint32_t>(typed->oid);
        return true;
    }
    return false;
}

template <class... T>
std::uint32_t oidOfAny(CMBase* object) {
    std::uint32_t oid = 0;
    (readOid<T>(object, oid) || ...);
    return oid;
}

}  // namespace

std::uint32_t CSObjectDependencyService_PGSQL::objectOid(CMBase* object) {
    if (object == nullptr) return 0;
    switch (object->getObjectType()) {
        case 0: case 20: case 48: case 103: case 131: case 139: case 149: case 226: case 256: case 266: case 301:
        case 303: case 395: case 412: case 476: case 477: case 478: case 479: case 480: case 501: case 506:
        case 515: case 516: case 517: case 519: case 520: case 521: case 532: case 544:
            return oidOfAny<CMAggregate_PGSQL, CMCast_PGSQL, CMConversion_PGSQL, CMDomain_PGSQL, CMForeignServer_PGSQL,
                            CMFunction_PGSQL, CMGroup_PGSQL, CMIndex_PGSQL, CMLanguage_PGSQL,
                            CMMaterializedView_PGSQL, CMOperator_PGSQL, CMOperatorClass_PGSQL, CMRole_PGSQL,
                            CMSequence_PGSQL, CMTable_PGSQL, CMTablespace_PGSQL, CMTrigger_PGSQL, CMType_PGSQL,
                            CMUser_PGSQL, CMView_PGSQL>(object);
        default:
            return 0;
    }
}

std::int32_t CSObjectDependencyService_PGSQL::kindOfTarget(const char* typeForFetch, std::int32_t ownType) {
    static const std::pair<const char*, std::int32_t> kKinds[] = {
        {"COMPOSITE TYPE", 517}, {"FOREIGN DATA WRAPPER", 130}, {"FOREIGN KEY", 127}, {"FOREIGN SERVER", 131},
        {"FOREIGN TABLE", 478}, {"FUNCTION", 139}, {"INDEX", 226}, {"LANGUAGE", 256}, {"MATERIALIZED VIEW", 266},
        {"SCHEMA", 406}, {"SEQUENCE", 412}, {"TABLE", 476}, {"TYPE", 515}, {"VIEW", 544},
    };
    const std::string text = typeForFetch != nullptr ? typeForFetch : "";
    for (const auto& [name, type] : kKinds) {
        if (toUpperString(text) == name) return type;
    }
    return ownType;
}

std::string CSObjectDependencyService_PGSQL::usingObjectsStatement(std::int64_t v, std::int32_t kind,
                                                                   std::uint32_t oid) {
    const std::string id = std::to_string(oid);
    std::string sql =
        "SELECT DISTINCT CASE WHEN nsp.oid >0 THEN 'n' WHEN lan.oid >0 THEN 'l' WHEN typ.oid >0 THEN 'y' WHEN pro.oid "
        ">0 THEN 'p' ";
    if (v >= 80300) sql += "WHEN opf.oid >0 THEN 'a' ";
    if (v >= 80400) sql += "WHEN usrm.umid >0 THEN 'U' ";
    if (kind == kForeignTable) sql += "WHEN fdw.oid > 0 THEN 'w' WHEN ft.ftrelid > 0 THEN 'f' WHEN fs.oid > 0 THEN 'F' ";
    sql += "WHEN cl.relkind IS NOT NULL THEN cl.relkind ELSE ' ' END AS objtype, COALESCE(cl.relname, lan.lanname, "
           "nsp.nspname, typ.typname, pro.proname";
    if (v >= 80300) sql += ", opf.opfname";
    if (kind == kForeignTable) sql += ", fs.srvname";
    sql += ") AS depname, COALESCE(cl.relnamespace, typ.typnamespace, pro.pronamespace";
    if (v >= 80300) sql += ", opf.opfnamespace";
    sql += ") AS depnamespace, ";
    if (kind == kSequence) sql += "cl.relname||'.'||att.attname AS depcol, ";
    sql += "d.deptype, d.refobjid, con.oid AS conoid FROM pg_depend d LEFT JOIN pg_class cl ON cl.oid = d.refobjid "
           "LEFT JOIN pg_attribute att ON att.attrelid = d.refobjid AND att.attnum = d.refobjsubid LEFT JOIN "
           "pg_language lan ON lan.oid = d.refobjid LEFT JOIN pg_namespace nsp ON nsp.oid = d.refobjid LEFT JOIN "
           "pg_type typ ON typ.oid = d.refobjid LEFT JOIN pg_proc pro on pro.oid = d.refobjid LEFT JOIN pg_constraint "
           "con ON con.oid = d.refobjid ";
    if (v >= 80300) sql += "LEFT JOIN pg_opfamily opf ON opf.oid = d.refobjid ";
    if (v >= 80400) sql += "LEFT JOIN pg_user_mappings usrm ON usrm.umid = d.refobjid ";
    if (kind == kForeignTable) {
        sql += "LEFT JOIN pg_foreign_server fs ON fs.oid = d.refobjid LEFT JOIN pg_foreign_table ft ON ft.ftrelid = "
               "d.refobjid LEFT JOIN pg_foreign_data_wrapper fdw on fdw.oid = d.refobjid ";
        sql += "WHERE d.objid = " + id + "::OID;";
    } else if (kind == kView) {
        sql += "WHERE d.refobjid <> " + id +
               "::OID AND d.objid IN (SELECT DISTINCT objid FROM pg_depend d INNER JOIN pg_rewrite r ON r.oid = "
               "d.objid WHERE d.refobjid=" +
               id + "::OID AND r.ev_class=" + id + "::OID);";
    } else {
        sql += "WHERE d.objid = " + id + "::OID;";
    }
    return sql;
}

std::string CSObjectDependencyService_PGSQL::usedByObjectsStatement(std::int64_t v, std::uint32_t oid) {
    const std::string id = std::to_string(oid);
    std::string sql =
        "SELECT DISTINCT CASE WHEN rcl.oid >0 THEN rcl.relkind WHEN con.oid >0 THEN con.contype WHEN tg.oid >0 THEN "
        "'g' WHEN typ.oid >0 THEN 'T' WHEN pro.oid >0 THEN 'o' WHEN opc.oid >0 THEN 'l' WHEN opr.oid >0 THEN 'e' WHEN "
        "conv.oid >0 THEN 'n' WHEN cas.oid >0 THEN 'a' ";
    if (v >= 80300) sql += "WHEN opf.oid >0 THEN 'y' WHEN amopr.oid >0 THEN 'e' WHEN amproc.oid >0 THEN 'o' ";
    if (v >= 80400) sql += "WHEN usrm.umid >0 THEN 'U' ";
    if (v >= 90100) sql += "WHEN fs.oid >0 THEN 'F' WHEN ft.ftrelid >0 THEN 'f' ";
    sql += "WHEN cl.relkind IS NOT NULL THEN cl.relkind ELSE ' ' END AS objtype, COALESCE(r.ev_class, d.objid) AS "
           "objid, COALESCE(rcl.relname, typ.typname, con.conname, cl.relname, pro.proname, tg.tgname, conv.conname, "
           "cstyp.typname||'->'||cttyp.typname, opc.opcname, opr.oprname";
    if (v >= 80300) sql += ", opf.opfname, amopr.oprname, amproc.amproc::text";
    if (v >= 80400) sql += ", pg_get_userbyid(usrm.umuser)";
    sql += ") AS depname, COALESCE(rcl.relnamespace, typ.typnamespace, con.connamespace, cl.relnamespace, "
           "pro.pronamespace, conv.connamespace, opc.opcnamespace, opr.oprnamespace";
    if (v >= 80300) sql += ", opf.opfnamespace, amopr.oprnamespace";
    sql += ") AS depnamespace, d.deptype, con.oid AS conoid FROM pg_depend d LEFT JOIN pg_class c ON c.oid = "
           "d.classid LEFT JOIN pg_class cl ON cl.oid = d.objid LEFT JOIN pg_rewrite r ON r.oid = d.objid LEFT JOIN "
           "pg_class rcl ON rcl.oid = r.ev_class LEFT JOIN pg_type typ ON typ.oid = d.objid LEFT JOIN pg_constraint "
           "con ON con.oid = d.objid LEFT JOIN pg_proc pro ON pro.oid = d.objid LEFT JOIN pg_trigger tg ON tg.oid = "
           "d.objid LEFT JOIN pg_conversion conv ON conv.oid = d.objid LEFT JOIN pg_cast cas ON cas.oid = d.objid LEFT "
           "JOIN pg_type cstyp ON cstyp.oid = cas.castsource LEFT JOIN pg_type cttyp ON cttyp.oid = cas.casttarget "
           "LEFT JOIN pg_opclass opc ON opc.oid = d.objid LEFT JOIN pg_operator opr ON opr.oid = d.objid ";
    if (v >= 80300) {
        sql += "LEFT JOIN pg_opfamily opf ON opf.oid = d.objid LEFT JOIN pg_amop amop ON amop.oid = d.objid LEFT "
               "JOIN pg_operator amopr ON amopr.oid = amop.amopopr LEFT JOIN pg_amproc amproc ON amproc.oid = d.objid ";
    }
    if (v >= 80400) sql += "LEFT JOIN pg_user_mappings usrm ON usrm.umid = d.objid ";
    if (v >= 90100) {
        sql += "LEFT JOIN pg_foreign_server fs ON fs.oid = d.objid LEFT JOIN pg_foreign_table ft ON ft.ftrelid = "
               "d.objid ";
    }
    sql += "WHERE c.relname <> 'pg_attrdef' AND d.refobjid = " + id + "::OID AND (r.oid IS NULL OR r.ev_class <> " +
           id + "::OID)";
    return sql;
}

std::string CSObjectDependencyService_PGSQL::tablespaceObjectsStatement(std::uint32_t oid) {
    const std::string id = std::to_string(oid);
    return "SELECT datname, COALESCE(cin.nspname, cln.nspname) AS nspname, cl.relkind, COALESCE(ci.relname, "
           "cl.relname) AS relname, cl.relname AS indname, cl.relpages FROM pg_database, pg_class cl JOIN pg_namespace "
           "cln ON cl.relnamespace = cln.oid LEFT OUTER JOIN pg_index ind ON ind.indexrelid = cl.oid LEFT OUTER JOIN "
           "pg_class ci ON ind.indrelid = ci.oid LEFT OUTER JOIN pg_namespace cin ON ci.relnamespace = cin.oid WHERE "
           "datname = current_database() AND (cl.reltablespace = " +
           id + "::oid OR (cl.reltablespace = 0 AND dattablespace = " + id + "::oid)) ORDER BY relname, indname";
}

std::string CSObjectDependencyService_PGSQL::columnsStatement(std::int64_t v, const std::string& schemaLiteral,
                                                              const std::string& nameLiteral) {
    if (v < 70400) {
        return "SELECT A.attname AS column_name, A.attndims, T.typname AS col_type, T.typelem, T.typlen, T.typtype, "
               "nset.nspname AS elem_schema, et.typname AS elem_name, nst.nspname AS udt_schema, T.typname AS "
               "udt_name, nst.nspname AS domain_schema, T.typname AS domain_name FROM pg_class C JOIN pg_attribute A "
               "ON C.oid = A.attrelid LEFT JOIN pg_type T ON A.atttypid = T.oid LEFT JOIN pg_type et ON T.typelem = "
               "et.oid LEFT JOIN pg_attrdef ad ON C.oid = ad.adrelid AND A.attnum = ad.adnum LEFT JOIN pg_namespace "
               "nsc ON C.relnamespace = nsc.oid LEFT JOIN pg_namespace nst ON T.typnamespace = nst.oid LEFT JOIN "
               "pg_namespace nset ON et.typnamespace = nset.oid WHERE nsc.nspname = " +
               schemaLiteral + " AND C.relname = " + nameLiteral +
               " AND A.attisdropped = FALSE ORDER BY C.relname, A.attnum";
    }
    return "SELECT col.column_name AS column_name, b.attndims, col.data_type AS col_type, et.typelem, et.typlen, "
           "et.typtype, nbt.nspname AS elem_schema, bt.typname AS elem_name, col.udt_schema, col.udt_name, "
           "col.domain_schema, col.domain_name FROM information_schema.columns AS col LEFT JOIN pg_namespace ns ON "
           "ns.nspname = col.table_schema LEFT JOIN pg_class C ON col.table_name = C .relname AND C .relnamespace = "
           "ns.oid LEFT JOIN pg_attribute b ON b.attrelid = C .oid AND b.attname = col.column_name LEFT JOIN pg_type "
           "et ON et.oid = b.atttypid LEFT JOIN pg_type bt ON et.typelem = bt.oid LEFT JOIN pg_namespace nbt ON "
           "bt.typnamespace = nbt.oid WHERE col.table_schema = " +
           schemaLiteral + " AND col.table_name = " + nameLiteral + " ORDER BY col.table_name, col.ordinal_position";
}

std::int32_t CSObjectDependencyService_PGSQL::fetchUsingObjects(CMBase* object, const STObjectUsageTarget& target,
                                                                CMSQLResult** result) {
    *result = nullptr;
    const bool own = target.oid == 0 || target.typeForFetch == nullptr || *target.typeForFetch == '\0';
    const std::uint32_t oid = own ? objectOid(object) : target.oid;
    const std::int32_t kind = own ? object->getObjectType() : kindOfTarget(target.typeForFetch, object->getObjectType());
    if (kind == kExternalTable) return 0;
    return _executeQuery(object, [&](std::int64_t v) { return usingObjectsStatement(v, kind, oid); }, result);
}

std::int32_t CSObjectDependencyService_PGSQL::fetchUsedByObjects(CMBase* object, const STObjectUsageTarget& target,
                                                                 CMSQLResult** result) {
    *result = nullptr;
    if (object->getObjectType() == kExternalTable) return 0;
    const std::uint32_t oid = target.oid != 0 ? target.oid : objectOid(object);
    return _executeQuery(object, [&](std::int64_t v) { return usedByObjectsStatement(v, oid); }, result);
}

std::int32_t CSObjectDependencyService_PGSQL::fetchColumns(CMBase* object, const STObjectUsageTarget& target,
                                                           CMSQLResult** result) {
    *result = nullptr;
    switch (object->getObjectType()) {
        case 476: case 477: case 478: case 479: case kView:
            return _executeQuery(
                object,
                [&](std::int64_t v) {
                    const int literalVersion = v > 0 ? static_cast<int>(v) : -1;
                    return columnsStatement(
                        v, quoteStringLiteral_PGSQL(target.owner != nullptr ? target.owner : "", literalVersion),
                        quoteStringLiteral_PGSQL(target.objectName != nullptr ? target.objectName : "",
                                                 literalVersion));
                },
                result);
        default:
            // Other kinds have no columns to ask for: the empty statement, which gives no rows.
            return _executeQuery(object, std::string(), result);
    }
}

namespace {

// The cells of a text result as text; a NULL cell gives the empty text.
std::string cellText(CMDatasetRow* row, std::uint32_t index) {
    const CODatasetValue value = row->value(index);
    return value.isNull() ? std::string() : value.toString();
}

}  // namespace

std::int32_t CSObjectDependencyService_PGSQL::fetchTablespaceObjects(CMBase* tablespace, CMSQLResult** result) {
    *result = nullptr;
    auto* server = findAncestorOfType<CMServer_PGSQL>(tablespace);
    if (server == nullptr) return 0;
    const std::string sql = tablespaceObjectsStatement(objectOid(tablespace));

    // The database list is copied under the server's read lock and the lock released before any session is
    // acquired: a fresh session writes the server's version under its write lock.
    std::vector<CMCatalog_PGSQL*> databases;
    {
        CSPropertyAccessorScope scope(m_appFactory, server, CSPropertyAccessorScope::Lock::Read);
        for (std::uint64_t i = 0; i < server->getCatalogs()->count(); ++i) {
            auto* database = dynamic_cast<CMCatalog_PGSQL*>(server->getCatalogs()->at(i));
            if (database != nullptr && database->name != "template0") databases.push_back(database);
        }
    }

    for (CMCatalog_PGSQL* database : databases) {
        CMSQLResult* sizes = nullptr;
        std::int32_t code = _executeQuery(database, "SHOW block_size", &sizes);
        std::unique_ptr<CMSQLResult> sizesOwner(sizes);
        if (code > 0) return code;
        double blockSize = 0;
        if (sizes != nullptr && sizes->dataset != nullptr && sizes->dataset->getRows().count() > 0) {
            blockSize = std::stod("0" + cellText(sizes->dataset->getRows().at(0), 0));
        }
        sizesOwner.reset();

        CMSQLResult* rows = nullptr;
        code = _executeQuery(database, sql, &rows);
        std::unique_ptr<CMSQLResult> rowsOwner(rows);
        if (code > 0) return code;
        if (rows == nullptr || rows->dataset == nullptr) continue;
        for (CMDatasetRow* row : rows->dataset->getRows().items()) {
            const double pages = std::stod("0" + cellText(row, 5));
            char megabytes[64];
            std::snprintf(megabytes, sizeof megabytes, "%.6f", pages * blockSize / 1024.0 / 1024.0);
            row->setValue(5, megabytes, std::char_traits<char>::length(megabytes));
        }
        if (*result == nullptr) {
            *result = rowsOwner.release();
            continue;
        }
        CMDataset* merged = (*result)->dataset;
        for (CMDatasetRow* row : rows->dataset->getRows().items()) {
            auto* copy = new CMDatasetRow(merged);
            copy->appendValuesOf(*row);
            merged->addRow(copy);
        }
    }
    return 0;
}
