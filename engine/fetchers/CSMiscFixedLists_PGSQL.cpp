// Fixed PostgreSQL pick lists by kind: choice words with their codes, the built-in type names, encodings, index
// methods, privileges and trigger timings as the server version offers them.
#include "engine/fetchers/CSMiscFixedLists_PGSQL.h"

#include <libpq-fe.h>
#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/fetchers/CMMiscInfo_PGSQL.h"
#include "engine/fetchers/CSMiscFetcher.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/runtime/CMObject.h"

namespace {

bool equalsIgnoringCase(const char* text, const char* other) {
    return ::strcasecmp(text != nullptr ? text : "", other) == 0;
}

void appendDataTypes(std::uint64_t version, const STMiscDataTypeOptions* options, CSMiscResultList& list) {
    std::vector<std::string> names = {"bit",      "bool",      "box",       "bytea",   "char",    "cidr",
                                      "circle",   "date",      "decimal",   "float4",  "float8",  "inet",
                                      "int2",     "int4",      "int8",      "interval", "line",   "lseg",
                                      "macaddr",  "money",     "numeric",   "path",    "point",   "polygon",
                                      "serial4",  "serial8",   "text",      "time",    "timetz",  "timestamp",
                                      "timestamptz", "varbit", "varchar"};
    if (version >= 80300) names.insert(names.end(), {"tsquery", "tsvector", "txid_snapshot", "uuid", "xml"});
    if (version >= 90200) names.insert(names.end(), {"serial2", "json"});
    if (version >= 90400) names.emplace_back("jsonb");
    CSMiscResultList sorted;
    for (const std::string& name : names) sorted.push_back({name, 1});
    sortMiscListByName(sorted);
    list.splice(list.end(), sorted);
    if (options != nullptr && options->addDomainItem) list.push_back({"(Domain)", -1});
    if (options != nullptr && options->addTypeItem) list.push_back({"(Type)", -1});
}

void appendEncodings(CSMiscResultList& list) {
    CSMiscResultList found;
    for (int number = 0; number <= 49; ++number) {
        const char* name = ::pg_encoding_to_char(number);
        if (name != nullptr && *name != '\0') found.push_back({name, number});
    }
    sortMiscListByName(found);
    list.splice(list.end(), found);
}

void appendForeignServerOptions(const STMiscForeignServerOptionFilter* filter, CSMiscResultList& list) {
    if (filter != nullptr && equalsIgnoringCase(filter->foreignDataWrapperName, "postgres_fdw")) {
        CSMiscFetcher::_appendStringValues(
            list, {"application_name", "connect_timeout", "dbname", "fdw_startup_cost", "fdw_tuple_cost", "host",
                   "hostaddr", "keepalives", "keepalives_count", "keepalives_idle", "keepalives_interval",
                   "krbsrvname", "port", "requirepeer", "service", "sslcert", "sslcompression", "sslcrl", "sslkey",
                   "sslmode", "sslrootcert", "updatable", "use_remote_estimate"});
    }
    if (filter != nullptr && filter->insertEmptyItem) list.push_front({"", 0});
}

void appendIndexMethods(std::uint64_t version, bool reduced, CSMiscResultList& list) {
    list.push_back({"", 0});
    if (version < 80200) list.push_back({"R-Tree", 1});
    list.insert(list.end(), {{"B-Tree", 2}, {"Hash", 3}, {"GiST", 4}});
    if (!reduced && version >= 80200) list.push_back({"GIN", 5});
    if (version >= 90200) list.push_back({"SP-GiST", 6});
    if (!reduced && version >= 90500) list.push_back({"BRIN", 7});
}

enum Privilege : std::int64_t {
    Connect = 1, Create, Delete, Execute, Insert, References, Select, Temporary, Trigger, Truncate, Update, Usage,
    Rule
};

const char* privilegeName(Privilege privilege) {
    static const char* const kNames[] = {"",       "Connect",    "Create", "Delete",    "Execute",
                                         "Insert", "References", "Select", "Temporary", "Trigger",
                                         "Truncate", "Update",   "Usage",  "Rule"};
    return kNames[privilege];
}

std::vector<Privilege> privilegesOf(std::int32_t objectType, std::uint64_t version) {
    const bool old = version < 80200;
    std::vector<Privilege> found;
    if (objectType < 0) {
        if (!old) found.push_back(Connect);
        found.insert(found.end(), {Create, Delete, Execute, Insert, References});
        if (old) found.push_back(Rule);
        found.insert(found.end(), {Select, Temporary, Trigger});
        if (version >= 80400) found.push_back(Truncate);
        found.insert(found.end(), {Update, Usage});
        return found;
    }
    switch (objectType) {
        case 21:
            if (!old) found.push_back(Connect);
            found.insert(found.end(), {Create, Temporary});
            break;
        case 130: case 131: case 256:
            found.push_back(Usage);
            break;
        case 139:
            found.push_back(Execute);
            break;
        case 266: case 476: case 477: case 478: case 479: case 480: case 544:
            found.insert(found.end(), {Delete, Insert, References, Select, Trigger});
            if (version >= 80400) {
                found.push_back(Truncate);
            } else if (old) {
                found.push_back(Rule);
            }
            found.push_back(Update);
            break;
        case 406:
            found.insert(found.end(), {Create, Usage});
            break;
        case 412:
            if (old) {
                found.insert(found.end(), {Delete, Insert, References, Select, Trigger, Rule, Update});
            } else {
                found.insert(found.end(), {Usage, Update, Select});
            }
            break;
        case 487:
            found.insert(found.end(), {Insert, Select, References, Update});
            break;
        case 501:
            found.push_back(Create);
            break;
        default:
            break;
    }
    return found;
}

void appendTriggerFireTimes(const STMiscTriggerTarget* target, CSMiscResultList& list) {
    if (target == nullptr) return;
    switch (target->targetKind) {
        case 0: case 1: case 2:
            CSMiscFetcher::_appendStringValues(list, {"BEFORE", "AFTER"});
            break;
        case 3:
            if (equalsIgnoringCase(target->forEach, "ROW")) {
                list.push_back({"INSTEAD OF", -1});
            } else if (equalsIgnoringCase(target->forEach, "STATEMENT")) {
                CSMiscFetcher::_appendStringValues(list, {"BEFORE", "AFTER"});
            }
            break;
        default:
            break;
    }
}

void appendTriggerForEachLevels(CMBase* object, CSMiscResultList& list) {
    bool rowAllowed = true;
    if (object != nullptr && object->getObjectType() == 479) rowAllowed = false;
    if (auto* trigger = dynamic_cast<CMTrigger_PGSQL*>(object);
        trigger != nullptr && trigger->tableType == CMTrigger_PGSQL::TableTypePartitionedTable) {
        rowAllowed = false;
    }
    if (rowAllowed) list.push_back({"ROW", -1});
    list.push_back({"STATEMENT", -1});
}

void appendTypeCategories(std::uint64_t version, CSMiscResultList& list) {
    if (version < 80400) return;
    std::vector<std::string> letters = {"A", "B", "C", "D", "E", "G", "I", "N", "P", "S", "T", "U", "V", "X"};
    if (version >= 90200) letters.emplace_back("R");
    CSMiscResultList found;
    CSMiscFetcher::_appendStringValues(found, letters);
    sortMiscListByName(found);
    list.splice(list.end(), found);
}

void appendTypeKinds(std::uint64_t version, CSMiscResultList& list) {
    list.push_back({"Base Type", 0});
    if (version >= 80300) {
        list.insert(list.end(), {{"Composite Type", 1}, {"Enum Type", 3}});
        if (version >= 90200) list.push_back({"Range Type", 4});
        list.push_back({"Domain", 2});
    } else if (version >= 80200) {
        list.push_back({"Domain", 2});
    }
}

}  // namespace

void sortMiscListByName(CSMiscResultList& list) {
    CSMiscFetcher::_stableSort(list, [](const STMiscResult& a, const STMiscResult& b) {
        return ::strcasecmp(a.name.c_str(), b.name.c_str()) < 0;
    });
}

bool isFixedMiscInfo_PGSQL(CMMiscInfo kind) {
    switch (kind) {
        case miPGAggregateArgumentModes: case miPGAggregateParallelModes: case miPGCastMethods:
        case miPGDataTypes: case miPGDeferrableModes: case miPGInitiallyDeferredModes: case miPGDriverEncodings:
        case miPGEncodings: case miPGForeignServerOptions: case miPGIndexBufferingModes:
        case miPGIndexFastUpdateModes: case miPGIndexFieldNullsOrders: case miPGIndexFieldSortOrders:
        case miPGIndexMethods: case miPGIndexMethodsReduced: case miPGPrivilegeGrantStates:
        case miPGPrivilegeObjectTypes: case miPGPrivilegeTypes: case miPGRolePasswordEncryptions:
        case miPGRuleDoInsteadModes: case miPGRuleEvents: case miPGTriggerFireTimes: case miPGTriggerForEachLevels:
        case miPGTriggerTargetKinds: case miPGTypeAlignments: case miPGTypeCategories: case miPGTypeStorages:
        case miPGTypeKinds: case miPGViewCheckOptions:
            return true;
        default:
            return false;
    }
}

void appendFixedMiscList_PGSQL(CMMiscInfo kind, std::uint64_t version, CMBase* object, STMiscParams* params,
                               CSMiscResultList& list) {
    switch (kind) {
        case miPGAggregateArgumentModes:
            list.insert(list.end(), {{"", 0}, {"In", 1}, {"Variadic", 4}});
            break;
        case miPGAggregateParallelModes:
            list.insert(list.end(), {{"", 0}, {"Safe", 1}, {"Restricted", 2}, {"Unsafe", 3}});
            break;
        case miPGCastMethods:
            list.insert(list.end(), {{"WITH FUNCTION", 0}, {"WITHOUT FUNCTION", 1}});
            if (version >= 80400) list.push_back({"WITH INOUT", 2});
            break;
        case miPGDataTypes:
            appendDataTypes(version, dynamic_cast<const STMiscDataTypeOptions*>(params), list);
            break;
        case miPGDeferrableModes:
            list.insert(list.end(), {{"NOT DEFERRABLE", 0}, {"DEFERRABLE", 1}});
            break;
        case miPGInitiallyDeferredModes:
            list.insert(list.end(), {{"INITIALLY IMMEDIATE", 0}, {"INITIALLY DEFERRED", 1}});
            break;
        case miPGDriverEncodings:
            for (const char* name :
                 {"BIG5",      "EUC_CN",    "EUC_JP",    "EUC_JIS_2004", "EUC_KR",        "EUC_TW",  "GB18030",
                  "GBK",       "ISO_8859_5", "ISO_8859_6", "ISO_8859_7",  "ISO_8859_8",    "JOHAB",   "KOI8R",
                  "KOI8U",     "LATIN1",    "LATIN2",    "LATIN3",       "LATIN4",        "LATIN5",  "LATIN6",
                  "LATIN7",    "LATIN8",    "LATIN9",    "LATIN10",      "MULE_INTERNAL", "SJIS",    "SHIFT_JIS_2004",
                  "SQL_ASCII", "UHC",       "UTF8",      "WIN866",       "WIN874",        "WIN1250", "WIN1251",
                  "WIN1252",   "WIN1253",   "WIN1254",   "WIN1255",      "WIN1256",       "WIN1257", "WIN1258"}) {
                list.push_back({name, 0});
            }
            break;
        case miPGEncodings:
            appendEncodings(list);
            break;
        case miPGForeignServerOptions:
            appendForeignServerOptions(dynamic_cast<const STMiscForeignServerOptionFilter*>(params), list);
            break;
        case miPGIndexBufferingModes:
            CSMiscFetcher::_appendStringValues(list, {"", "ON", "OFF", "AUTO"});
            break;
        case miPGIndexFastUpdateModes:
            CSMiscFetcher::_appendStringValues(list, {"", "ON", "OFF"});
            break;
        case miPGIndexFieldNullsOrders:
            CSMiscFetcher::_appendStringValues(list, {"", "NULLS FIRST", "NULLS LAST"});
            break;
        case miPGIndexFieldSortOrders:
            CSMiscFetcher::_appendStringValues(list, {"", "ASC", "DESC"});
            break;
        case miPGIndexMethods:
        case miPGIndexMethodsReduced:
            appendIndexMethods(version, kind == miPGIndexMethodsReduced, list);
            break;
        case miPGPrivilegeGrantStates:
            // PUBLIC cannot be granted the grant option.
            if (version >= 70400 && (object == nullptr || object->name != "public")) {
                list.insert(list.end(), {{"Grant Without Option", 0}, {"Grant Option", 1}});
            } else {
                list.push_back({"Grant Without Option", 1});
            }
            break;
        case miPGPrivilegeObjectTypes:
            list.insert(list.end(), {{"Catalog", 21},
                                     {"Tablespace", 501},
                                     {"Schema", 406},
                                     {"Langugage", 256},
                                     {"Table", 476},
                                     {"View", 544},
                                     {"Materialized View", 266},
                                     {"Sequence", 412},
                                     {"Function", 139},
                                     {"Foreign Server", 131},
                                     {"Foreign Data Wrapper", 130},
                                     {"Column", 487}});
            break;
        case miPGPrivilegeTypes: {
            const auto* objectType = dynamic_cast<const STMiscPrivilegeObjectType*>(params);
            if (objectType == nullptr) break;
            for (Privilege privilege : privilegesOf(objectType->objectType, version)) {
                list.push_back({privilegeName(privilege), privilege});
            }
            break;
        }
        case miPGRolePasswordEncryptions:
            list.insert(list.end(), {{"", 0}, {"Encrypted", 1}});
            // From 10 the server refuses UNENCRYPTED PASSWORD, so it is not offered.
            if (version < 100000) list.push_back({"Unencrypted", 2});
            break;
        case miPGRuleDoInsteadModes:
            list.insert(list.end(), {{"ALSO", 0}, {"INSTEAD", 1}});
            break;
        case miPGRuleEvents:
            CSMiscFetcher::_appendStringValues(list, {"SELECT", "INSERT", "UPDATE", "DELETE"});
            break;
        case miPGTriggerFireTimes:
            appendTriggerFireTimes(dynamic_cast<const STMiscTriggerTarget*>(params), list);
            break;
        case miPGTriggerForEachLevels:
            appendTriggerForEachLevels(object, list);
            break;
        case miPGTriggerTargetKinds:
            list.push_back({"TABLE", 0});
            if (version >= 90400) list.push_back({"FOREIGN TABLE", 1});
            if (version >= 100000) list.push_back({"PARTITIONED TABLE", 2});
            if (version >= 90100) list.push_back({"VIEW", 3});
            break;
        case miPGTypeAlignments:
            list.insert(list.end(), {{"char", 0}, {"int2", 1}, {"int4", 2}, {"double", 3}});
            break;
        case miPGTypeCategories:
            appendTypeCategories(version, list);
            break;
        case miPGTypeStorages:
            list.insert(list.end(), {{"Plain", 0}, {"External", 1}, {"Extended", 2}, {"Main", 3}});
            break;
        case miPGTypeKinds:
            appendTypeKinds(version, list);
            break;
        case miPGViewCheckOptions:
            CSMiscFetcher::_appendStringValues(list, {"", "CASCADED", "LOCAL"});
            break;
        default:
            break;
    }
}
