#include "engine/fetchers/CSSequenceFetcher_PGSQL.h"

#include <memory>

#include "engine/fetchers/CSFetchNames.h"
#include "engine/fetchers/CSFetchedRow.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSQLHelper.h"

namespace {

constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kSequenceType = 412;

}  // namespace

std::string CSSequenceFetcher_PGSQL::statementFor(std::int64_t version, int detail, const std::string& schemaLiteral,
                                                  const std::string& nameLiteral) {
    std::string sql = "SELECT ";
    if (detail != CMFetchDetailLevel::Names) {
        sql += "cl.oid AS oid, ns.nspname AS schema_name, cl.relname AS sequence_name, dep.deptype AS deptype, ";
        if (version >= 100000) {
            sql += "seq.seqstart AS start_value, seq.seqincrement AS increment_by, seq.seqmin AS min_value, "
                   "seq.seqmax AS max_value, seq.seqcache AS cache_value, seq.seqcycle AS is_cycled, ";
        }
        sql += "pg_get_userbyid(cl.relowner) AS seqowner, cl.relacl AS acl, des.description AS comment, "
               "cl2.relname AS own_table, att.attname AS own_column ";
    } else {
        sql += "cl.relname AS sequence_name ";
    }
    sql += "FROM pg_class cl LEFT JOIN pg_namespace ns ON ns.oid = relnamespace LEFT JOIN pg_description des ON "
           "des.objoid = cl.oid LEFT JOIN pg_depend dep ON dep.objid = cl.oid LEFT JOIN pg_class cl2 ON cl2.oid = "
           "dep.refobjid LEFT JOIN pg_attribute att ON att.attrelid = dep.refobjid AND att.attnum = dep.refobjsubid ";
    if (version >= 100000) sql += "LEFT JOIN pg_sequence seq ON seq.seqrelid = cl.oid ";
    sql += "WHERE cl.relkind = 'S' AND ns.nspname = " + schemaLiteral + " ";
    if (!nameLiteral.empty()) sql += "AND cl.relname = " + nameLiteral + " ";
    return sql + "ORDER BY cl.relname, dep.deptype DESC";
}

std::string CSSequenceFetcher_PGSQL::stateStatementFor(std::int64_t version, const std::string& quotedSchema,
                                                       const std::string& quotedName) {
    std::string sql = "SELECT last_value, ";
    if (version >= 80400 && version <= 99999) sql += "start_value, ";
    if (version <= 99999) sql += "increment_by, min_value, max_value, cache_value, is_cycled, ";
    return sql + "is_called FROM " + quotedSchema + "." + quotedName;
}

void CSSequenceFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int, int detail, std::vector<std::string>& statements) {
    const std::string schema = nameOfNearest<CMSchema_PGSQL>(m_appFactory, object);
    const bool one = object != nullptr && object->getObjectType() == kSequenceType;
    const std::string name = one ? readTextProperty(m_appFactory, object) : std::string();
    statements = {statementFor(m_serverVersion, detail, _literal(schema), one ? _literal(name) : std::string())};
}

std::int32_t CSSequenceFetcher_PGSQL::_fetch_MoreInfo_for_Object(CMBase* sequence) {
    ICSSQLHelper& helper = *m_appFactory->getSQLHelperFactory()->sharedSQLHelper(2);
    const std::string schema = nameOfNearest<CMSchema_PGSQL>(m_appFactory, sequence);
    const std::string name = readTextProperty(m_appFactory, sequence);
    const std::string sql =
        stateStatementFor(m_serverVersion, helper.quoteIdentifier(schema, 0), helper.quoteIdentifier(name, 0));
    std::unique_ptr<ICSPropertyAccessor> accessor(
        m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(sequence));
    return _fetchObjectListWithCallback(
        [&](ICSDataset* dataset, RowList& rows, int, int) {
            for (CMDatasetRow* row : rows.items()) _assignDatasetRowToObject(accessor.get(), dataset, row);
        },
        sql, 0);
}

std::int32_t CSSequenceFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    const std::int32_t type = container != nullptr ? container->getObjectType() : 0;
    if (code == 0 && scope == CMFetchScope::Direct) {
        if (type == kSequenceType) {
            code = _fetchObjectItself(container, detail);
        } else if (type == kSchemaType) {
            code = _fetchNamedList(container, detail, kSequenceType, CMSchema_PGSQL::PropSequences, "sequence_name");
        }
    }
    // The current state of each sequence lives in its own relation. A failed fetch reads nothing more, so the
    // model stays as it was and the first failure's code is the answer.
    if (detail != CMFetchDetailLevel::Names && (type == kSchemaType || type == kSequenceType)) {
        if (code == 0 && type == kSequenceType) {
            code = _fetch_MoreInfo_for_Object(container);
        } else if (code == 0) {
            std::vector<CMSequence_PGSQL*> sequences;
            {
                // The list as it stands now: another thread may change it while the relations are read.
                CSPropertyAccessorScope schema(m_appFactory, container, CSPropertyAccessorScope::Lock::Read);
                sequences = static_cast<CMSchema_PGSQL*>(container)->getSequences()->items();
            }
            for (CMSequence_PGSQL* sequence : sequences) {
                const std::int32_t read = _fetch_MoreInfo_for_Object(sequence);
                if (code == 0) code = read;
            }
        }
        if (type == kSchemaType) {
            std::int32_t kind = kSequenceType;
            m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
                std::string(CSNotificationName::SchemaObjectListFetched), container, &kind);
        }
    }
    _endFetch(container);
    return code;
}

void CSSequenceFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                        CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    const auto int64Column = [&](const char* column, std::int32_t id) {
        if (in.has(column)) accessor->setInt64(id, dataset->obtainInt64(row, column), -1);
    };
    in.stringColumn("sequence_name", CMSequence_PGSQL::PropName);
    in.uintColumn("oid", CMSequence_PGSQL::PropOid);
    in.stringColumn("seqowner", CMSequence_PGSQL::PropOwner);
    in.stringColumn("acl", CMSequence_PGSQL::PropAcl);
    in.stringColumn("comment", CMSequence_PGSQL::PropComment);
    int64Column("start_value", CMSequence_PGSQL::PropStartValue);
    int64Column("last_value", CMSequence_PGSQL::PropLastValue);
    int64Column("increment_by", CMSequence_PGSQL::PropIncrement);
    int64Column("min_value", CMSequence_PGSQL::PropMinimumValue);
    int64Column("max_value", CMSequence_PGSQL::PropMaximumValue);
    int64Column("cache_value", CMSequence_PGSQL::PropCache);
    in.boolColumn("is_cycled", CMSequence_PGSQL::PropIsCycled);
    in.boolColumn("is_called", CMSequence_PGSQL::PropIsCalled);
    in.stringColumn("own_table", CMSequence_PGSQL::PropOwnedByTable);
    in.stringColumn("own_column", CMSequence_PGSQL::PropOwnedByColumn);
}
