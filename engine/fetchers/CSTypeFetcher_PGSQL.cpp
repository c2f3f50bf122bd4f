#include "engine/fetchers/CSTypeFetcher_PGSQL.h"

#include <map>
#include <memory>
#include <set>

#include "engine/fetchers/CSFetchNames.h"
#include "engine/fetchers/CSFetchedRow.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTypeBase_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"
#include "engine/model/CMTypeRange_PGSQL.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSGarbageCenter.h"

namespace {

constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kBaseType = 516;
constexpr std::int32_t kCompositeType = 517;
constexpr std::int32_t kEnumType = 519;
constexpr std::int32_t kPseudoType = 520;
constexpr std::int32_t kRangeType = 521;
constexpr std::int32_t kTypeListKind = 515;

bool isTypeKind(std::int32_t type) {
    return type == kBaseType || type == kCompositeType || type == kEnumType || type == kPseudoType ||
           type == kRangeType;
}

CMBase* newTypeOf(std::int32_t objectType) {
    switch (objectType) {
        case kBaseType: return new CMTypeBase_PGSQL(kBaseType);
        case kPseudoType: return new CMTypeBase_PGSQL(kPseudoType);
        case kCompositeType: return new CMTypeComposite_PGSQL;
        case kEnumType: return new CMTypeEnum_PGSQL;
        case kRangeType: return new CMTypeRange_PGSQL;
        default: return nullptr;
    }
}

}  // namespace

std::int32_t CSTypeFetcher_PGSQL::objectTypeOfKind(const std::string& kind) {
    if (kind == "b") return kBaseType;
    if (kind == "c") return kCompositeType;
    if (kind == "e") return kEnumType;
    if (kind == "r") return kRangeType;
    if (kind == "p") return kPseudoType;
    return 0;
}

std::string CSTypeFetcher_PGSQL::statementFor(std::int64_t version, int detail, const std::string& schemaLiteral,
                                              const std::string& typeLiteral) {
    std::string sql = "SELECT ";
    if (detail != CMFetchDetailLevel::Names) {
        sql += "t.oid AS oid, nsp.nspname AS nspname, t.typname AS typname, t.typtype AS typtype, t.typrelid AS "
               "typrelid, pi.proname AS piname, po.proname AS poname, ni.nspname AS niname, no.nspname AS noname, ";
        if (version >= 70400) sql += "pr.proname AS prname, ps.proname AS psname, nr.nspname AS nrname, ns.nspname AS nsname, ";
        if (version >= 80000) sql += "pa.proname AS paname, na.nspname AS naname, ";
        if (version >= 80300) {
            sql += "pmi.proname AS pminame, pmo.proname AS pmoname, nmi.nspname AS nminame, nmo.nspname AS nmoname, ";
        }
        if (version >= 80400) sql += "t.typcategory AS typcategory, t.typispreferred AS typispreferred, ";
        if (version >= 90100) sql += "t.typcollation AS typcollation, ";
        sql += "t.typlen AS typlen, t.typdefault As typdefault, t.typelem AS typelem, t.typdelim AS typdelim, "
               "t.typalign AS typalign, t.typstorage AS typstorage, t.typbyval As typbyval, "
               "pg_get_userbyid(t.typowner) AS typeowner, e.typname AS element, e.typnamespace AS elementschemaoid, "
               "ensp.nspname AS elementschema, des.description AS description, ct.oid AS taboid";
        sql += version >= 90200
                   ? ", st.typname AS subtype, stnsp.nspname AS subtypeschema, c.collname AS collname, cnsp.nspname "
                     "AS collnameschema, opc.opcname AS opcname, opcnsp.nspname AS opcnameschema, canpronsp.nspname "
                     "AS canonicalschema, canpro.proname AS canonical, pronsp.nspname AS subtypediffschema, "
                     "pro.proname AS subtypediff "
                   : " ";
    } else {
        sql += "t.typname AS typname, t.typtype AS typtype, t.oid AS oid, t.typelem AS typelem, e.typnamespace AS "
               "elementschemaoid, ensp.nspname AS elementschema, t.typrelid AS typrelid ";
    }
    sql += "FROM pg_type t JOIN pg_namespace nsp ON nsp.oid = t.typnamespace LEFT JOIN pg_type e ON e.oid = "
           "t.typelem LEFT JOIN pg_namespace ensp ON ensp.oid = e.typnamespace LEFT JOIN pg_class ct ON ct.oid = "
           "t.typrelid AND ct.relkind <> 'c' LEFT JOIN pg_description des ON des.objoid = t.oid LEFT JOIN pg_proc pi "
           "ON pi.oid = t.typinput LEFT JOIN pg_namespace ni ON ni.oid = pi.pronamespace LEFT JOIN pg_proc po ON "
           "po.oid = t.typoutput LEFT JOIN pg_namespace no ON no.oid = po.pronamespace ";
    if (version >= 70400) {
        sql += "LEFT JOIN pg_proc pr ON pr.oid = t.typreceive LEFT JOIN pg_namespace nr ON nr.oid = pr.pronamespace "
               "LEFT JOIN pg_proc ps ON ps.oid = t.typsend LEFT JOIN pg_namespace ns ON ns.oid = ps.pronamespace ";
    }
    if (version >= 80000) {
        sql += "LEFT JOIN pg_proc pa ON pa.oid = t.typanalyze LEFT JOIN pg_namespace na ON na.oid = pa.pronamespace ";
    }
    if (version >= 80300) {
        sql += "LEFT JOIN pg_proc pmi ON pmi.oid = t.typmodin LEFT JOIN pg_namespace nmi ON nmi.oid = "
               "pmi.pronamespace LEFT JOIN pg_proc pmo ON pmo.oid = t.typmodout LEFT JOIN pg_namespace nmo ON "
               "nmo.oid = pmo.pronamespace ";
    }
    if (version >= 90200) {
        sql += "LEFT JOIN pg_range r ON t.oid = r.rngtypid LEFT JOIN pg_type st ON st.oid = r.rngsubtype LEFT JOIN "
               "pg_namespace stnsp ON stnsp.oid = st.typnamespace LEFT JOIN pg_collation c ON c.oid = r.rngcollation "
               "LEFT JOIN pg_namespace cnsp ON cnsp.oid = c.collnamespace LEFT JOIN pg_opclass opc ON opc.oid = "
               "r.rngsubopc LEFT JOIN pg_namespace opcnsp ON opcnsp.oid = opc.opcnamespace LEFT JOIN pg_proc canpro "
               "ON r.rngcanonical::oid = canpro.oid::oid LEFT JOIN pg_namespace canpronsp ON canpronsp.oid = "
               "canpro.pronamespace LEFT JOIN pg_proc pro ON r.rngsubdiff::oid = pro.oid::oid LEFT JOIN pg_namespace "
               "pronsp ON pronsp.oid = pro.pronamespace ";
    }
    sql += "WHERE t.typtype != 'd' AND (ct.oid IS NULL OR ct.oid = 0) ";
    if (!schemaLiteral.empty()) sql += "AND nsp.nspname = " + schemaLiteral + " ";
    if (!typeLiteral.empty()) sql += "AND t.typname = " + typeLiteral + " ";
    return sql + "ORDER BY t.typname";
}

std::string CSTypeFetcher_PGSQL::memberStatementFor(std::int64_t version, std::uint32_t relationId) {
    std::string sql =
        "SELECT t.oid AS member_oid, attname AS member_attname, t.typname AS member_typname, attndims AS "
        "member_attndims, atttypmod AS member_atttypmod, nsp.nspname AS member_nspname, t.typelem AS member_typelem, "
        "t.typlen AS member_typlen, t.typbasetype AS member_typbasetype, ";
    if (version >= 80000) {
        sql += "information_schema._pg_char_max_length(atttypid, atttypmod) AS member_length, "
               "information_schema._pg_numeric_precision(atttypid, atttypmod) AS member_precision, "
               "information_schema._pg_numeric_scale(atttypid, atttypmod) AS member_scale, "
               "information_schema._pg_datetime_precision(atttypid, atttypmod) AS member_datetime_precision, ";
    }
    if (version >= 90100) sql += "c.collname AS member_collname, cnsp.nspname AS member_collnameschema, ";
    sql += "(SELECT COUNT(1) FROM pg_type t2 WHERE t2.typname=t.typname) > 1 AS member_isdup, b.oid AS "
           "member_elem_oid, nspb.nspname AS member_elem_schema, b.typname AS member_elem_name FROM pg_attribute att "
           "JOIN pg_type t ON t.oid=atttypid JOIN pg_namespace nsp ON t.typnamespace=nsp.oid LEFT JOIN pg_type b ON "
           "b.oid = t.typelem LEFT JOIN pg_namespace nspb ON b.typnamespace=nspb.oid ";
    if (version >= 90100) {
        sql += "LEFT JOIN pg_collation c ON c.oid = att.attcollation LEFT JOIN pg_namespace cnsp ON cnsp.oid = "
               "c.collnamespace ";
    }
    return sql + "WHERE att.attrelid=" + std::to_string(relationId) + " ORDER BY attnum";
}

std::string CSTypeFetcher_PGSQL::labelStatementFor(std::int64_t version, std::uint32_t typeId) {
    std::string sql = "SELECT enumlabel FROM pg_enum e WHERE enumtypid = " + std::to_string(typeId);
    if (version >= 90100) sql += " ORDER BY e.enumsortorder";
    return sql;
}

void CSTypeFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int, int detail, std::vector<std::string>& statements) {
    statements.clear();
    const std::int32_t type = object != nullptr ? object->getObjectType() : 0;
    std::string typeName;
    std::uint32_t typeId = 0;
    std::uint32_t relationId = 0;
    if (isTypeKind(type)) {
        CSPropertyAccessorScope accessor(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
        typeName = accessor->getString(0, -1);
        typeId = accessor->getUInt(4, -1);
        if (type == kCompositeType) relationId = accessor->getUInt(36, -1);
    }
    std::string schema;
    if (type == kSchemaType || isTypeKind(type)) schema = _literal(nameOfNearest<CMSchema_PGSQL>(m_appFactory, object));
    statements.push_back(statementFor(m_serverVersion, detail, schema, isTypeKind(type) ? _literal(typeName) : ""));
    if (detail == CMFetchDetailLevel::DetailWithChildren && type == kCompositeType) {
        statements.push_back(memberStatementFor(m_serverVersion, relationId));
    } else if (detail == CMFetchDetailLevel::DetailWithChildren && type == kEnumType) {
        statements.push_back(labelStatementFor(m_serverVersion, typeId));
    }
}

void CSTypeFetcher_PGSQL::_clearDetails(CMBase* type) {
    std::vector<CMTypeCompositeMember_PGSQL*> removed;
    {
        CSPropertyAccessorScope lock(m_appFactory, type, CSPropertyAccessorScope::Lock::Write);
        if (auto* composite = dynamic_cast<CMTypeComposite_PGSQL*>(type)) {
            removed = composite->getMembers()->items();
            composite->clearMembers();
        } else if (auto* enumType = dynamic_cast<CMTypeEnum_PGSQL*>(type)) {
            enumType->mutableLabels() = CMStringList();
        }
    }
    // Nothing refers to the attributes once they are out of the list.
    for (CMTypeCompositeMember_PGSQL* member : removed) delete member;
}

std::int32_t CSTypeFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    const std::int32_t type = container != nullptr ? container->getObjectType() : 0;
    if (code == 0 && scope == CMFetchScope::Direct && isTypeKind(type)) {
        code = _fetchObjectItself(container, detail);
        std::vector<std::string> statements;
        _obtainFetchSQLs(container, scope, detail, statements);
        // The labels or attributes are emptied only when their statement has answered, just before the answer is
        // written, so a shallower read or a failed one leaves them as they were.
        for (std::size_t i = 1; i < statements.size() && code == 0; ++i) {
            bool cleared = false;
            code = _fetchObjectListWithCallback(
                [&](ICSDataset* dataset, RowList& rows, int, int) {
                    if (!cleared) _clearDetails(container);
                    cleared = true;
                    for (CMDatasetRow* row : rows.items()) _assignDatasetRowToObject(m_objectAccessor, dataset, row);
                },
                statements[i], 0);
        }
    } else if (code == 0 && scope == CMFetchScope::Direct && type == kSchemaType) {
        code = _fetchTypeList(container, scope, detail);
    }
    _endFetch(container);
    return code;
}

std::int32_t CSTypeFetcher_PGSQL::_fetchTypeList(CMBase* schema, int scope, int detail) {
    std::vector<std::string> statements;
    _obtainFetchSQLs(schema, scope, detail, statements);
    ICSGarbageCenter* garbage = m_appFactory->getGarbageCenterFactory()->getShared();
    const std::int32_t code = _fetchObjectListWithCallback(
        [&](ICSDataset* dataset, RowList& rows, int, int) {
            ICSPropertyAccessor* accessor = m_objectAccessor;
            accessor->beginWrite();
            auto* owner = static_cast<CMSchema_PGSQL*>(schema);
            const std::uint32_t schemaOid = accessor->getUInt(CMSchema_PGSQL::PropOid, -1);
            std::map<std::string, CMBase*> existing;
            for (CMBase* object : owner->getTypes()->items()) existing.emplace(object->name, object);
            std::set<std::uint32_t> oids;
            for (CMDatasetRow* row : rows.items()) oids.insert(dataset->obtainUInt(row, "oid"));
            std::vector<CMBase*> removed;
            for (CMDatasetRow* row : rows.items()) {
                const std::uint32_t element = dataset->obtainUInt(row, "typelem");
                if (element != 0 && oids.count(element) == 0 &&
                    dataset->obtainUInt(row, "elementschemaoid") == schemaOid) {
                    continue;  // the array of a relation's row type or of a domain
                }
                const std::string name = dataset->obtainStringData(row, "typname");
                const std::int32_t kind = objectTypeOfKind(dataset->obtainStringData(row, "typtype"));
                CMBase* object = nullptr;
                if (auto found = existing.find(name); found != existing.end()) {
                    object = found->second;
                    existing.erase(found);
                    if (kind != 0 && object->getObjectType() != kind) {
                        // Dropped and made again as another kind: a new object of the right class takes its place.
                        const auto items = owner->getTypes()->items();
                        std::int32_t index = 0;
                        while (items[static_cast<std::size_t>(index)] != object) ++index;
                        accessor->removeObject(CMSchema_PGSQL::PropTypes, object);
                        removed.push_back(object);
                        object = newTypeOf(kind);
                        object->name = name;
                        accessor->insertObject(CMSchema_PGSQL::PropTypes, object, index);
                    }
                } else {
                    object = newTypeOf(kind);
                    if (object == nullptr) continue;
                    object->name = name;
                    accessor->insertObject(CMSchema_PGSQL::PropTypes, object, -1);
                }
                std::unique_ptr<ICSPropertyAccessor> typeAccessor(
                    m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(object));
                _assignDatasetRowToObject(typeAccessor.get(), dataset, row);
            }
            for (auto& [name, object] : existing) {
                accessor->removeObject(CMSchema_PGSQL::PropTypes, object);
                removed.push_back(object);
            }
            accessor->endLock();
            for (CMBase* object : removed) garbage->addGarbage(object);
        },
        statements.front(), 0);
    std::int32_t kind = kTypeListKind;
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(
        std::string(CSNotificationName::SchemaObjectListFetched), schema, &kind);
    return code;
}

void CSTypeFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                    CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    CMObject* object = accessor->getAccessedObject();
    const std::int32_t objectType = object != nullptr ? object->getObjectType() : 0;
    in.stringColumn("typname", 0);
    in.stringColumn("typeowner", 3);
    in.uintColumn("oid", 4);
    in.stringColumn("description", 6);
    in.stringColumn("niname", 8);
    in.stringColumn("piname", 9);
    in.stringColumn("noname", 10);
    in.stringColumn("poname", 11);
    if (in.has("typlen")) {
        const std::int32_t length = dataset->obtainInt(row, "typlen");
        accessor->setBool(13, length == -1, -1);
        accessor->setInt(12, length, -1);
    }
    in.boolColumn("typbyval", 14);
    in.stringColumn("typdefault", 15);
    in.stringColumn("elementschema", 16);
    in.stringColumn("element", 17);
    in.stringColumn("typdelim", 18);
    const auto letterColumn = [&](const char* column, std::int32_t id, const char* letters) {
        if (!in.has(column)) return;
        const std::string letter = dataset->obtainStringData(row, column);
        for (std::int32_t i = 0; letters[i] != 0; ++i) {
            if (letter.size() == 1 && letter[0] == letters[i]) accessor->setInt(id, i, -1);
        }
    };
    letterColumn("typalign", 19, "csid");
    letterColumn("typstorage", 20, "pexm");
    if (in.has("typcollation")) accessor->setBool(21, dataset->obtainUInt(row, "typcollation") != 0, -1);
    in.boolColumn("typispreferred", 22);
    in.stringColumn("typcategory", 23);
    in.stringColumn("nrname", 26);
    in.stringColumn("prname", 27);
    in.stringColumn("nsname", 28);
    in.stringColumn("psname", 29);
    in.stringColumn("naname", 30);
    in.stringColumn("paname", 31);
    in.stringColumn("nminame", 32);
    in.stringColumn("pminame", 33);
    in.stringColumn("nmoname", 34);
    in.stringColumn("pmoname", 35);
    in.uintColumn("typrelid", 36);
    // The composite's attributes and the enum's labels hold id 37 of their accessors; the range ids move up there.
    const std::int32_t shift = objectType == kCompositeType || objectType == kEnumType ? 1 : 0;
    static const char* const kRangeColumns[] = {"subtypeschema", "subtype",     "opcnameschema",     "opcname",
                                                "collnameschema", "collname",   "canonicalschema",   "canonical",
                                                "subtypediffschema", "subtypediff"};
    for (std::int32_t i = 0; i < 10; ++i) in.stringColumn(kRangeColumns[i], 37 + shift + i);
    if (in.has("enumlabel") && objectType == kEnumType) {
        static_cast<CMTypeEnum_PGSQL*>(object)->addLabel(dataset->obtainStringData(row, "enumlabel"));
    }
    _assignMember(accessor, dataset, row);
}

void CSTypeFetcher_PGSQL::_assignMember(ICSPropertyAccessor* accessor, ICSDataset* dataset, CMDatasetRow* row) {
    auto* composite = dynamic_cast<CMTypeComposite_PGSQL*>(accessor->getAccessedObject());
    const auto has = [&](const char* column) { return dataset->findField(column) != nullptr; };
    for (const char* column : {"member_attname", "member_typname", "member_attndims", "member_atttypmod",
                               "member_typelem", "member_typlen", "member_typbasetype"}) {
        if (!has(column)) return;
    }
    if (composite == nullptr) return;
    auto member = std::make_unique<CMTypeCompositeMember_PGSQL>();
    member->name = dataset->obtainStringData(row, "member_attname");
    member->oldName = member->name;
    const std::uint32_t typeElement = dataset->obtainUInt(row, "member_typelem");
    const std::int32_t typeLength = dataset->obtainInt(row, "member_typlen");
    const std::int32_t dims = dataset->obtainInt(row, "member_attndims");
    const bool isArray = typeElement != 0 && typeLength == -1;
    const bool ofElement = isArray && dims > 0;
    const std::uint32_t typeId = dataset->obtainUInt(row, ofElement ? "member_elem_oid" : "member_oid");
    const std::string typeName = dataset->obtainStringData(row, ofElement ? "member_elem_name" : "member_typname");
    const std::string typeSchema = dataset->obtainStringData(row, "member_nspname");
    const std::uint32_t baseType = dataset->obtainUInt(row, "member_typbasetype");
    const bool userType = typeId > static_cast<std::uint32_t>(m_lastSystemOID);
    if (userType || (typeElement != 0 && dims == 0)) {
        member->dataType = userType && baseType != 0 ? "(Domain)" : "(Type)";
        member->typeSchema = typeSchema;
        member->typeName = typeName;
    } else {
        member->dataType = typeName;
    }
    member->dimensions = dims;
    const std::int32_t typmod = dataset->obtainInt(row, "member_atttypmod");
    if (!userType) {
        if (member->dataType == "bpchar") {
            member->dataType = "char";
        } else if (member->dataType == "char") {
            member->dataType = "\"char\"";
        }
        const bool hasPrecision = has("member_precision");
        const bool decode = isArray ? typmod != -1 : (!hasPrecision && typmod != -1);
        if (!decode && hasPrecision) {
            for (const char* column : {"member_precision", "member_datetime_precision", "member_length"}) {
                if (!dataset->obtainDataIsNull(row, column)) {
                    member->length = dataset->obtainInt(row, column);
                    break;
                }
            }
            member->scale = dataset->obtainInt(row, "member_scale");
        } else if (decode) {
            const std::string& t = member->dataType;
            if (t == "numeric") {
                member->length = (typmod - 4) >> 16;
                member->scale = (typmod - 4) % 65536;
            } else if (t == "char" || t == "\"char\"" || t == "bpchar" || t == "varchar") {
                member->length = typmod - 4;
            } else if (t == "interval") {
                member->length = typmod % 65536;
            } else if (t == "bit" || t == "varbit" || t == "time" || t == "timetz" || t == "timestamp" ||
                       t == "timestamptz") {
                member->length = typmod;
            }
        }
    }
    if (has("member_collnameschema")) member->collationSchema = dataset->obtainStringData(row, "member_collnameschema");
    if (has("member_collname")) member->collation = dataset->obtainStringData(row, "member_collname");
    composite->addMember(member.release());
}
