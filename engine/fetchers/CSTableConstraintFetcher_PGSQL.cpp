#include "engine/fetchers/CSTableConstraintFetcher_PGSQL.h"

#include <algorithm>
#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSFetchedRow.h"
#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMForeignKey_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/StringCompare.h"

namespace {

constexpr std::int32_t kCheckType = 28;
constexpr std::int32_t kExcludeType = 108;
constexpr std::int32_t kExcludeElementType = 109;
constexpr std::int32_t kForeignKeyType = 127;
constexpr std::int32_t kPrimaryKeyType = 319;
constexpr std::int32_t kUniqueType = 524;
constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kTableType = 477;
constexpr std::int32_t kForeignTableType = 478;
constexpr std::int32_t kPartitionedTableType = 479;
constexpr std::int32_t kRedshiftTableType = 480;
constexpr std::int32_t kSkippedType = 421;

constexpr std::int32_t kSchemaTables = CMSchema_PGSQL::PropTables;
constexpr std::int32_t kPrimaryKeyList = CMTable_PGSQL::PropPrimaryKey;
constexpr std::int32_t kForeignKeyList = CMTable_PGSQL::PropForeignKeys;
constexpr std::int32_t kUniqueList = CMTable_PGSQL::PropUniques;
constexpr std::int32_t kCheckList = CMTable_PGSQL::PropChecks;
constexpr std::int32_t kExcludeList = CMTable_PGSQL::PropExcludes;

bool isTable(std::int32_t type) { return type >= kTableType && type <= kRedshiftTableType; }

const std::vector<std::int32_t>& constraintLists() {
    static const std::vector<std::int32_t> lists{kPrimaryKeyList, kForeignKeyList, kUniqueList, kCheckList,
                                                 kExcludeList};
    return lists;
}

// The list and kind of a constraint from its contype letter; a kind this fetcher does not read is skipped.
STObjectsIdentifierKey constraintKeyOf(ICSDataset* dataset, CMDatasetRow* row) {
    const std::string letter = dataset->obtainStringData(row, "contype");
    const std::string name = dataset->obtainStringData(row, "conname");
    static const struct {
        const char* letter;
        std::int32_t list;
        std::int32_t type;
    } kKinds[] = {{"p", kPrimaryKeyList, kPrimaryKeyType}, {"f", kForeignKeyList, kForeignKeyType},
                  {"u", kUniqueList, kUniqueType},         {"c", kCheckList, kCheckType},
                  {"x", kExcludeList, kExcludeType}};
    for (const auto& kind : kKinds) {
        if (isEqualStringIgnoreCase(letter, kind.letter)) return {name, kind.list, kind.type};
    }
    return {std::string(), -1, kSkippedType};
}

// The key of a row of any of the three statements, told apart by their columns.
STObjectsIdentifierKey constraintRowKeyOf(ICSDataset* dataset, CMDatasetRow* row) {
    if (dataset->findField("contype") != nullptr) return constraintKeyOf(dataset, row);
    if (dataset->findField("indexname") != nullptr) {
        return {dataset->obtainStringData(row, "indexname"), kExcludeList, kExcludeType};
    }
    return {dataset->obtainStringData(row, "conname"), kForeignKeyList, kForeignKeyType};
}

// A table of the schema-wide fetch: its name and its kind from "relkind" (plain tables when the column is absent).
std::pair<std::string, std::int32_t> tableKeyOf(ICSDataset* dataset, CMDatasetRow* row) {
    std::int32_t type = kTableType;
    if (dataset->findField("relkind") != nullptr) {
        const std::string relkind = dataset->obtainStringData(row, "relkind");
        if (isEqualStringIgnoreCase(relkind, "f")) type = kForeignTableType;
        if (isEqualStringIgnoreCase(relkind, "p")) type = kPartitionedTableType;
    }
    return {dataset->obtainStringData(row, "tablename"), type};
}

std::string actionWordOf(const std::string& letter) {
    if (isEqualStringIgnoreCase(letter, "r")) return "RESTRICT";
    if (isEqualStringIgnoreCase(letter, "c")) return "CASCADE";
    if (isEqualStringIgnoreCase(letter, "n")) return "SET NULL";
    if (isEqualStringIgnoreCase(letter, "d")) return "SET DEFAULT";
    return "NO ACTION";
}

std::int32_t excludeMethodOf(const std::string& name) {
    static const std::pair<const char*, std::int32_t> kMethods[] = {
        {"rtree", IndexMethodRtree}, {"btree", IndexMethodBtree}, {"hash", IndexMethodHash},
        {"gist", IndexMethodGist},   {"spgist", IndexMethodSpgist}};
    for (const auto& [text, code] : kMethods) {
        if (isEqualStringIgnoreCase(name, text)) return code;
    }
    return IndexMethodNone;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The expression of a printed check: "CHECK ((qty > 0)) NO INHERIT NOT VALID" gives "(qty > 0)". The markers are
// taken off only after the closing parenthesis, so an expression that merely ends in such words keeps them.
std::string checkExpressionOf(std::string text) {
    for (const char* marker : {" NOT VALID", " NO INHERIT"}) {
        const std::string tail = std::string(")") + marker;
        if (endsWith(text, tail)) text.resize(text.size() - tail.size() + 1);
    }
    const std::string head = "CHECK (";
    if (text.size() > head.size() && text.compare(0, head.size(), head) == 0 && text.back() == ')') {
        return text.substr(head.size(), text.size() - head.size() - 1);
    }
    return text;
}

}  // namespace

std::vector<std::string> CSTableConstraintFetcher_PGSQL::statementsFor(std::int64_t version,
                                                                       const std::string& schemaLiteral,
                                                                       const std::string& tableLiteral) {
    std::string all =
        "SELECT c.oid, c.conname, c.contype, c.condeferrable, c.condeferred, c.conkey, c.confupdtype, "
        "c.confdeltype, c.confmatchtype, ";
    all += version >= 120000 ? "pg_get_constraintdef(c.oid, true) AS consrc12, " : "c.consrc, ";
    all += "t.relname AS tablename, fns.nspname AS foreign_schema, f.relname AS foreign_table, "
           "obj_description(c.oid) AS comment";
    if (version >= 80000) all += ", ts.spcname";
    if (version >= 80200) all += ", i.reloptions AS param";
    if (version >= 90000) all += ", c.conindid, am.amname, pg_get_expr(ci.indpred, ci.indrelid, true) where_predicate";
    if (version >= 90100) all += ", t.relkind";
    if (version >= 90200) all += ", connoinherit";
    all += " FROM pg_constraint c LEFT JOIN pg_namespace ns ON (c.connamespace = ns.oid) "
           "LEFT JOIN pg_class t ON (c.conrelid = t.oid) "
           "LEFT JOIN pg_class i ON (c.conname = i.relname) AND (c.connamespace = i.relnamespace) "
           "LEFT JOIN pg_class f ON (c.confrelid = f.oid) LEFT JOIN pg_namespace fns ON (f.relnamespace = fns.oid) ";
    if (version >= 80000) all += "LEFT JOIN pg_tablespace ts ON (i.reltablespace = ts.oid) ";
    if (version >= 90000) {
        all += "LEFT JOIN pg_am am ON (i.relam = am.oid) LEFT JOIN pg_index ci ON (c.conindid = ci.indexrelid) ";
    }
    all += "WHERE ns.nspname = " + schemaLiteral;
    if (!tableLiteral.empty()) all += " AND t.relname = " + tableLiteral;
    all += " ORDER BY t.relname, i.oid, c.conname";

    std::string referenced =
        "SELECT t.relname AS tablename, t.relkind, fns.nspname AS foreign_schema, f.relname AS foreign_table, "
        "c.conname, c.confkey, a.attname AS foreign_field, a.attnum FROM pg_constraint c "
        "LEFT JOIN pg_namespace ns ON (c.connamespace = ns.oid) LEFT JOIN pg_class t ON (c.conrelid = t.oid) "
        "INNER JOIN pg_class f ON (c.confrelid = f.oid) LEFT JOIN pg_namespace fns ON (f.relnamespace = fns.oid) "
        "INNER JOIN pg_attribute a ON (a.attrelid = f.oid) WHERE a.attnum > 0 ";
    referenced += "AND ns.nspname = " + schemaLiteral + " ";
    if (!tableLiteral.empty()) referenced += "AND t.relname = " + tableLiteral + " ";
    referenced += "ORDER BY t.relname, c.conname, a.attnum";

    std::vector<std::string> statements{all, referenced};
    if (version >= 90000) {
        std::string excludes =
            "SELECT i.indrelid AS oid, ci.relname AS indexname, ct.relname AS tablename, ct.relkind, am.amname, "
            "con.conexclop,i.indkey, i.indclass, i.indnatts, i.indoption ,i.indexrelid FROM pg_index i "
            "LEFT JOIN pg_class ct ON ct.oid = i.indrelid LEFT JOIN pg_class ci ON ci.oid = i.indexrelid "
            "LEFT JOIN pg_namespace tns ON tns.oid = ct.relnamespace "
            "LEFT JOIN pg_namespace ins ON ins.oid = ci.relnamespace "
            "LEFT JOIN pg_tablespace ts ON ci.reltablespace = ts.oid LEFT JOIN pg_am am ON ci.relam = am.oid "
            "LEFT JOIN pg_depend dep ON dep.classid = ci.tableoid AND dep.objid = ci.oid AND dep.refobjsubid = '0' "
            "LEFT JOIN pg_constraint con ON con.tableoid = dep.refclassid AND con.oid = dep.refobjid "
            "AND con.contype = 'x' WHERE ";
        excludes += "tns.nspname = " + schemaLiteral + " ";
        if (!tableLiteral.empty()) excludes += "AND ct.relname = " + tableLiteral + " ";
        // In the order of the first statement, which places the constraints.
        excludes += "AND conname IS NOT NULL ORDER BY ct.relname, i.indexrelid";
        statements.push_back(excludes);
    }
    return statements;
}

std::string CSTableConstraintFetcher_PGSQL::elementTextsStatementFor(std::int64_t version,
                                                                     const std::string& schemaLiteral,
                                                                     const std::string& tableLiteral) {
    std::string filter = "WHERE ins.nspname = " + schemaLiteral + " ";
    if (!tableLiteral.empty()) filter += "AND ct.relname = " + tableLiteral + " ";
    filter += "AND EXISTS (SELECT 1 FROM pg_constraint con WHERE con.conindid = i.indexrelid AND con.contype = 'x') ";
    return indexColumnTextsStatement(version, filter);
}

void CSTableConstraintFetcher_PGSQL::_literals(CMBase* container, std::string& schemaLiteral,
                                               std::string& tableLiteral) {
    std::string schemaName;
    if (auto* schema = findAncestorOfType<CMSchema_PGSQL>(container)) {
        CSPropertyAccessorScope accessor(m_appFactory, schema, CSPropertyAccessorScope::Lock::Read);
        schemaName = accessor->getString(0, -1);
    }
    schemaLiteral = _literal(schemaName);
    tableLiteral.clear();
    if (!isTable(container->getObjectType())) return;
    std::string tableName;
    if (auto* table = findAncestorOfType<CMTable_PGSQL>(container)) {
        CSPropertyAccessorScope accessor(m_appFactory, table, CSPropertyAccessorScope::Lock::Read);
        tableName = accessor->getString(0, -1);
    }
    tableLiteral = _literal(tableName);
}

void CSTableConstraintFetcher_PGSQL::_obtainFetchSQLs(CMBase* container, int, int,
                                                      std::vector<std::string>& statements) {
    if (container == nullptr) return;
    std::string schemaLiteral;
    std::string tableLiteral;
    _literals(container, schemaLiteral, tableLiteral);
    statements = statementsFor(m_serverVersion, schemaLiteral, tableLiteral);
}

std::int32_t CSTableConstraintFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    if (container == nullptr) return 0;
    std::int32_t code = _beginFetch(container);
    if (code != 0) {
        _endFetch(container);
        return code;
    }
    code = loadOidNames(*this, "SELECT opc.oid, opc.opcname, nsp.nspname FROM pg_opclass opc, pg_namespace nsp "
                       "WHERE opc.opcnamespace = nsp.oid",
                       "opcname", m_operatorClassNames);
    if (code == 0) {
        code = loadOidNames(*this, "SELECT opr.oid, opr.oprname, nsp.nspname FROM pg_operator opr, pg_namespace nsp "
                           "WHERE opr.oprnamespace = nsp.oid",
                           "oprname", m_operatorNames);
    }
    const std::int32_t type = container->getObjectType();
    const bool schemaWide = type == kSchemaType && scope == CMFetchScope::WholeCatalog;
    const bool oneTable = isTable(type) && scope == CMFetchScope::Direct;
    std::vector<std::string> statements;
    if (code == 0 && (schemaWide || oneTable)) {
        std::string schemaLiteral;
        std::string tableLiteral;
        _literals(container, schemaLiteral, tableLiteral);
        statements = statementsFor(m_serverVersion, schemaLiteral, tableLiteral);
        // The element texts are read before any row is assigned, on this very connection.
        if (statements.size() >= 3) {
            code = loadIndexColumnTexts(*this, elementTextsStatementFor(m_serverVersion, schemaLiteral, tableLiteral),
                                        m_elementTexts);
        }
    }
    auto uniqueIdentifier = [](CMBase* object) { return object->getUniqueIdentifier(); };
    // Every statement runs before any row is merged, and the rows of all of them are merged in one pass: a failing
    // statement leaves the lists as they were, and each constraint is emptied once, before its first row.
    if (code == 0 && schemaWide) {
        code = _fetchDatasetsThen(statements, [&](const Datasets& datasets) {
            _assignDatasetsToObjectLists(
                datasets, container, scope, detail, 2,
                [](int level) { return level == 1 ? std::vector<std::int32_t>{kSchemaTables} : constraintLists(); },
                uniqueIdentifier,
                [](ICSDataset* d, CMDatasetRow* row, int level) {
                    if (level == 2) return constraintRowKeyOf(d, row);
                    auto [name, tableType] = tableKeyOf(d, row);
                    return STObjectsIdentifierKey{std::move(name), kSchemaTables, tableType};
                },
                Filter(), Notification(), true);
        });
    } else if (code == 0 && oneTable) {
        std::vector<int> indexes;
        for (std::size_t i = 0; i < statements.size(); ++i) indexes.push_back(static_cast<int>(i));
        code = _fetchObjectListsAtContainerWithMutiDatasets(
            container, detail, indexes, [] { return constraintLists(); }, uniqueIdentifier, constraintRowKeyOf,
            Filter(), [] { return std::vector<std::int32_t>(); }, true);
    }
    _endFetch(container);
    return code;
}

void CSTableConstraintFetcher_PGSQL::_clearObjectBeforeAssign(ICSPropertyAccessor* accessor, int, ICSDataset*) {
    if (accessor == nullptr) return;
    const std::int32_t type = accessor->getAccessedObject()->getObjectType();
    if (type != kExcludeType && type != kForeignKeyType) return;
    accessor->beginWrite();
    if (type == kExcludeType) {
        discardListElements(m_appFactory, accessor, CMExclude_PGSQL::PropElements);
    } else {
        accessor->removeAllStrings(CMForeignKey_PGSQL::PropReferencedFieldNames);
    }
    accessor->endLock();
}

void CSTableConstraintFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                               CMDatasetRow* row) {
    if (accessor == nullptr) return;
    switch (accessor->getAccessedObject()->getObjectType()) {
        case kCheckType: return _assignCheckRow(accessor, dataset, row);
        case kExcludeType: return _assignExcludeRow(accessor, dataset, row);
        case kForeignKeyType: return _assignForeignKeyRow(accessor, dataset, row);
        case kPrimaryKeyType:
        case kUniqueType: return _assignKeyRow(accessor, dataset, row);
        default: return;
    }
}

void CSTableConstraintFetcher_PGSQL::_assignKeyColumns(ICSPropertyAccessor* accessor, std::int32_t listId,
                                                       ICSDataset* dataset, CMDatasetRow* row) {
    if (dataset->findField("conkey") == nullptr) return;
    std::string numbers;
    if (!braceContent(dataset->obtainStringData(row, "conkey"), numbers)) return;
    std::map<std::int64_t, std::string> names;
    auto* constraint = dynamic_cast<CMBase*>(accessor->getAccessedObject());
    if (auto* table = findAncestorOfType<CMTable_PGSQL>(constraint)) {
        CSPropertyAccessorScope tableAccessor(m_appFactory, table, CSPropertyAccessorScope::Lock::Read);
        const std::int32_t count = tableAccessor->getCount(CMTable_PGSQL::PropFields);
        for (std::int32_t i = 0; i < count; ++i) {
            CMObject* field = tableAccessor->getObject(CMTable_PGSQL::PropFields, i);
            CSPropertyAccessorScope fieldAccessor(m_appFactory, field, CSPropertyAccessorScope::Lock::Read);
            names[fieldAccessor->getInt(CMTableField_PGSQL::PropOrdinalPosition, -1)] =
                fieldAccessor->getString(CMTableField_PGSQL::PropName, -1);
        }
    }
    accessor->removeAllStrings(listId);
    for (std::int64_t number : splitToIntegers(numbers, ',')) {
        const auto found = names.find(number);
        if (found != names.end() && !found->second.empty()) accessor->insertString(listId, found->second, -1);
    }
}

void CSTableConstraintFetcher_PGSQL::_assignKeyRow(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                   CMDatasetRow* row) {
    CSFetchedRow in(accessor, dataset, row);
    in.stringColumn("conname", CMKeyConstraint_PGSQL::PropName);
    in.stringColumn("conname", CMKeyConstraint_PGSQL::PropOldName);
    in.stringColumn("spcname", CMKeyConstraint_PGSQL::PropTablespace);
    in.boolColumn("condeferrable", CMKeyConstraint_PGSQL::PropIsDeferrable);
    in.boolColumn("condeferred", CMKeyConstraint_PGSQL::PropIsDeferred);
    in.stringColumn("comment", CMKeyConstraint_PGSQL::PropComment);
    _assignKeyColumns(accessor, CMKeyConstraint_PGSQL::PropFieldNames, dataset, row);
    if (in.has("param")) {
        accessor->setInt(CMKeyConstraint_PGSQL::PropFillFactor,
                         reloptionInt(dataset->obtainStringData(row, "param"), "fillfactor"), -1);
    }
}

void CSTableConstraintFetcher_PGSQL::_assignForeignKeyRow(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                          CMDatasetRow* row) {
    using Key = CMForeignKey_PGSQL;
    CSFetchedRow in(accessor, dataset, row);
    in.stringColumn("conname", Key::PropName);
    in.stringColumn("conname", Key::PropOldName);
    in.boolColumn("condeferrable", Key::PropIsDeferrable);
    in.boolColumn("condeferred", Key::PropIsDeferred);
    in.stringColumn("comment", Key::PropComment);
    in.stringColumn("foreign_schema", Key::PropReferencedSchema);
    in.stringColumn("foreign_table", Key::PropReferencedTable);
    if (in.has("confupdtype")) {
        accessor->setString(Key::PropOnUpdate, actionWordOf(dataset->obtainStringData(row, "confupdtype")), -1);
    }
    if (in.has("confdeltype")) {
        accessor->setString(Key::PropOnDelete, actionWordOf(dataset->obtainStringData(row, "confdeltype")), -1);
    }
    if (in.has("confmatchtype")) {
        accessor->setBool(Key::PropIsMatchFull,
                          isEqualStringIgnoreCase(dataset->obtainStringData(row, "confmatchtype"), "f"), -1);
    }
    _assignKeyColumns(accessor, Key::PropFieldNames, dataset, row);

    std::string text;
    if (!in.has("confkey") || !in.has("attnum") || !braceContent(dataset->obtainStringData(row, "confkey"), text)) {
        return;
    }
    const std::vector<std::int64_t> numbers = splitToIntegers(text, ',');
    // The list has exactly one place per referenced column, whatever it held before.
    const std::int32_t listId = Key::PropReferencedFieldNames;
    const std::int32_t count = accessor->getCount(listId);
    if (count != static_cast<std::int32_t>(numbers.size())) {
        std::vector<std::string> kept;
        for (std::int32_t i = 0; i < count; ++i) kept.push_back(accessor->getString(listId, i));
        kept.resize(numbers.size());
        accessor->removeAllStrings(listId);
        for (const std::string& name : kept) accessor->insertString(listId, name, -1);
    }
    const std::int64_t attnum = dataset->obtainInt(row, "attnum");
    const auto at = std::find(numbers.begin(), numbers.end(), attnum);
    if (at != numbers.end()) {
        accessor->setString(listId, dataset->obtainStringData(row, "foreign_field"),
                            static_cast<std::int32_t>(at - numbers.begin()));
    }
}

void CSTableConstraintFetcher_PGSQL::_assignCheckRow(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                     CMDatasetRow* row) {
    CSFetchedRow in(accessor, dataset, row);
    in.stringColumn("conname", CMCheck_PGSQL::PropName);
    in.stringColumn("conname", CMCheck_PGSQL::PropOldName);
    in.stringColumn("comment", CMCheck_PGSQL::PropComment);
    in.boolColumn("connoinherit", CMCheck_PGSQL::PropNoInherit);
    if (in.has("consrc")) {
        in.stringColumn("consrc", CMCheck_PGSQL::PropExpression);
    } else if (in.has("consrc12")) {
        accessor->setString(CMCheck_PGSQL::PropExpression,
                            checkExpressionOf(dataset->obtainStringData(row, "consrc12")), -1);
    }
}

void CSTableConstraintFetcher_PGSQL::_assignExcludeRow(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                       CMDatasetRow* row) {
    using Exclude = CMExclude_PGSQL;
    CSFetchedRow in(accessor, dataset, row);
    in.stringColumn("conname", Exclude::PropName);
    in.stringColumn("conname", Exclude::PropOldName);
    in.boolColumn("condeferrable", Exclude::PropIsDeferrable);
    in.boolColumn("condeferred", Exclude::PropIsDeferred);
    in.stringColumn("comment", Exclude::PropComment);
    in.stringColumn("spcname", Exclude::PropTablespace);
    in.stringColumn("where_predicate", Exclude::PropPredicate);
    if (in.has("amname")) {
        accessor->setInt(Exclude::PropIndexMethod, excludeMethodOf(dataset->obtainStringData(row, "amname")), -1);
    }
    if (in.has("param")) {
        const std::string options = dataset->obtainStringData(row, "param");
        std::string buffering;
        accessor->setInt(Exclude::PropFillFactor, reloptionInt(options, "fillfactor"), -1);
        accessor->setString(Exclude::PropBuffering,
                            reloptionValue(options, "buffering", buffering) ? buffering : std::string(), -1);
    }
    if (in.has("indnatts") && in.has("indkey") && in.has("indclass") && in.has("indoption") &&
        dataset->obtainInt(row, "indnatts") > 0) {
        _assignExcludeElements(accessor, dataset, row);
    }
}

void CSTableConstraintFetcher_PGSQL::_assignExcludeElements(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                            CMDatasetRow* row) {
    using Element = CMExcludeElement_PGSQL;
    // Every row that carries the elements builds them anew, whatever the detail level.
    discardListElements(m_appFactory, accessor, CMExclude_PGSQL::PropElements);
    const auto keys = splitToIntegers(dataset->obtainStringData(row, "indkey"), ' ');
    const auto classes = splitToIntegers(dataset->obtainStringData(row, "indclass"), ' ');
    const auto options = splitToIntegers(dataset->obtainStringData(row, "indoption"), ' ');
    std::vector<std::int64_t> operators;
    std::string text;
    if (dataset->findField("conexclop") != nullptr && braceContent(dataset->obtainStringData(row, "conexclop"), text)) {
        operators = splitToIntegers(text, ',');
    }
    const auto texts = m_elementTexts.find(dataset->obtainInt64(row, "indexrelid"));
    if (texts == m_elementTexts.end()) return;
    // Columns an INCLUDE clause adds are in indkey but have no operator class: they are no elements.
    const std::size_t count = std::min(keys.size(), classes.size());
    ICSObjectFactory* objects = m_appFactory->getObjectFactory();
    for (std::size_t i = 0; i < count; ++i) {
        const auto definition = texts->second.find(static_cast<std::int32_t>(i) + 1);
        if (definition == texts->second.end() || definition->second.empty()) continue;
        CMObject* element = objects->createObject(kExcludeElementType);
        if (element == nullptr) continue;
        {
            std::unique_ptr<ICSPropertyAccessor> out(
                m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(element));
            out->beginWrite();
            out->setString(Element::PropName, definition->second, -1);
            out->setString(Element::PropOldName, definition->second, -1);
            if (const auto found = m_operatorClassNames.find(classes[i]); found != m_operatorClassNames.end()) {
                out->setString(Element::PropOperatorClass, found->second.first, -1);
                out->setString(Element::PropOperatorClassSchema, found->second.second, -1);
            }
            if (i < operators.size()) {
                if (const auto found = m_operatorNames.find(operators[i]); found != m_operatorNames.end()) {
                    out->setString(Element::PropOperatorName, found->second.first, -1);
                    out->setString(Element::PropOperatorSchema, found->second.second, -1);
                }
            }
            if (i < options.size()) {
                out->setString(Element::PropSortOrder, sortOrderOf(options[i]), -1);
                out->setString(Element::PropNullsOrder, nullsOrderOf(options[i]), -1);
            }
            out->endLock();
        }
        accessor->insertObject(CMExclude_PGSQL::PropElements, element, -1);
    }
}
