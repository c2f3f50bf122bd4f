#include "engine/fetchers/CSFunctionFetcher_PGSQL.h"

#include <charconv>
#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/accessors/ICSSQLService.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/fetchers/CSFetchedRow.h"
#include "engine/model/CMFunctionParam.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/ICSDataConverter.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

constexpr std::int32_t kCatalogType = 21;
constexpr std::int32_t kSchemaType = 406;
constexpr std::int32_t kFunctionType = 139;
constexpr std::int32_t kSchemaList = 23;
constexpr std::int32_t kFunctionList = 13;
constexpr std::int32_t kParameterList = 32;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::string CSFunctionFetcher_PGSQL::statementFor(std::uint64_t v, int detail, const Request& request) {
    if (request.wholeCatalog) {
        if (detail != CMFetchDetailLevel::Names) return {};
        std::string sql =
            "SELECT p.proname AS functionname, pn.nspname AS schemaname, t.typname AS rettype, tn.nspname AS "
            "rettypeschema, p.pronargs AS paramcount, p.proargtypes as params";
        if (v >= 110000) sql += ", p.prokind AS prokind";
        sql += " FROM pg_proc p JOIN pg_namespace pn ON p.pronamespace = pn.oid LEFT JOIN pg_type t ON "
               "p.prorettype = t.oid LEFT JOIN pg_namespace tn ON tn.oid = t.typnamespace ";
        sql += v >= 110000 ? "WHERE p.prokind <> 'a' " : "WHERE p.proisagg = false ";
        return sql + "ORDER BY pn.nspname, p.proname ";
    }
    std::string sql = "SELECT ";
    if (detail != CMFetchDetailLevel::Names) {
        // From 15 on pg_database has no datlastsysoid; the first OID of user objects is fixed there.
        sql += std::string("n.nspname AS schema, p.oid AS oid, p.proname AS functionname, p.proargtypes AS params, "
                           "p.proacl AS acl, ") +
               (v >= 150000 ? "(p.oid <= 16383)" : "(p.oid <= d.datlastsysoid)") +
               " AS systable, typ.typname AS rettype, p.prosecdef AS securitydefiner, p.proisstrict AS strict, "
               "p.proretset AS returnset, p.provolatile AS volatile, p.prosrc AS definition, ";
        sql += v >= 90000 ? "p.probin AS objfile, " : "byteaout(p.probin) AS objfile, ";
        if (v >= 80000) sql += "p.proargnames AS paramnames, ";
        if (v >= 80100) sql += "p.proargmodes AS parammodes, p.proallargtypes AS paramalltypes, ";
        if (v >= 80300) sql += "p.procost AS estimcost, p.prorows AS estimrows, p.proconfig AS configparams, ";
        if (v >= 80400) sql += "pg_get_expr(p.proargdefaults,'pg_proc'::regclass) AS defaultvalues, ";
        if (v >= 110000) sql += "p.prokind AS prokind, ";
        sql += "obj_description(p.oid) AS comment, pg_get_userbyid(p.proowner) AS funcowner, typ.typname AS "
               "typname, typns.nspname AS rettypeschema, l.lanname AS lang ";
    } else {
        sql += "p.proname AS functionname, p.proargtypes AS params, p.oid AS oid";
        if (v >= 80000) sql += ", p.proargnames AS paramnames";
        if (v >= 80100) sql += ", p.proargmodes AS parammodes, p.proallargtypes AS paramalltypes";
        if (v >= 110000) sql += ", p.prokind AS prokind";
        sql += " ";
    }
    sql += "FROM pg_proc p LEFT JOIN pg_type typ ON typ.oid = p.prorettype LEFT JOIN pg_namespace typns ON "
           "typns.oid = typ.typnamespace LEFT JOIN pg_namespace n ON n.oid = p.pronamespace LEFT JOIN pg_language "
           "l ON l.oid = p.prolang LEFT JOIN pg_user u ON p.proowner = u.usesysid LEFT JOIN pg_database d on "
           "d.datname = current_database() ";
    sql += v >= 110000 ? "WHERE p.prokind <> 'a' " : "WHERE p.proisagg = false ";
    if (!request.schemaLiteral.empty()) sql += "AND n.nspname = " + request.schemaLiteral + " ";
    if (!request.nameLiteral.empty()) sql += "AND p.proname = " + request.nameLiteral + " ";
    if (request.oid != 0) sql += "AND p.oid = " + std::to_string(request.oid) + " ";
    return sql + "ORDER BY p.proname ASC";
}

void CSFunctionFetcher_PGSQL::_obtainFetchSQLs(CMBase* object, int scope, int detail,
                                               std::vector<std::string>& statements) {
    statements.clear();
    if (object == nullptr) return;
    Request request;
    request.wholeCatalog = object->getObjectType() == kCatalogType;
    if (scope == CMFetchScope::Direct && !request.wholeCatalog) {
        CMBase* schema = nullptr;
        if (object->getObjectType() == kSchemaType) {
            schema = object;
        } else if (object->getObjectType() == kFunctionType) {
            CSPropertyAccessorScope function(m_appFactory, object, CSPropertyAccessorScope::Lock::Read);
            const std::string name = function->getString(CMFunction_PGSQL::PropName, -1);
            if (!name.empty()) request.nameLiteral = _literal(name);
            request.oid = function->getUInt(CMFunction_PGSQL::PropOid, -1);
            schema = findAncestorOfType<CMSchema_PGSQL>(object);
        }
        if (schema != nullptr) {
            CSPropertyAccessorScope holder(m_appFactory, schema, CSPropertyAccessorScope::Lock::Read);
            const std::string name = holder->getString(0, -1);
            if (!name.empty()) request.schemaLiteral = _literal(name);
        }
    }
    const auto version = static_cast<std::uint64_t>(m_serverVersion > 0 ? m_serverVersion : 0);
    statements.push_back(statementFor(version, detail, request));
}

std::string CSFunctionFetcher_PGSQL::_qualifiedTypeName(const std::string& oid) {
    auto found = m_typeMap.find(oid);
    if (found == m_typeMap.end()) return {};
    return qualifiedTypeName_PGSQL(*m_appFactory->getSQLHelperFactory()->sharedSQLHelper(2), found->second);
}

std::string CSFunctionFetcher_PGSQL::_rowKey(ICSDataset* dataset, CMDatasetRow* row) {
    return dataset->obtainStringData(row, "functionname") + "(" +
           qualifiedTypeList_PGSQL(*m_appFactory->getSQLHelperFactory()->sharedSQLHelper(2), m_typeMap,
                                   dataset->obtainStringData(row, "params")) +
           ")";
}

std::int32_t CSFunctionFetcher_PGSQL::fetchObjects(CMBase* container, int scope, int detail) {
    std::int32_t code = _beginFetch(container);
    if (code != 0 || container == nullptr) {
        _endFetch(container);
        return code;
    }
    const std::int32_t type = container->getObjectType();
    const bool wholeCatalog = scope == CMFetchScope::WholeCatalog && type == kCatalogType;
    const bool schemaList = scope == CMFetchScope::Direct && type == kSchemaType;
    const bool oneFunction = scope == CMFetchScope::Direct && type == kFunctionType;
    // The keys of overloads are spelt with the type map: without it every overload would look new and replace the
    // function it is, so a failed load ends the fetch before the model changes.
    code = loadTypeNames_PGSQL(*this, m_typeMap);
    if (code == 0 && wholeCatalog) {
        std::vector<std::string> statements;
        _obtainFetchSQLs(container, scope, detail, statements);
        if (!statements.empty() && !statements.front().empty()) {
            code = _fetchObjectBySQL(container, detail, 0, [&](ICSDataset* dataset, RowList& rows, int) {
                _assignDatasetToObjectList(
                    dataset, rows, container, scope, detail, 2,
                    [](int level) { return level == 1 ? kSchemaList : kFunctionList; },
                    [](CMBase* object) { return object->getUniqueIdentifier(); },
                    [this](ICSDataset* d, CMDatasetRow* row, int level) -> std::pair<std::string, std::int32_t> {
                        if (level == 1) return {d->obtainStringData(row, "schemaname"), kSchemaType};
                        return {_rowKey(d, row), kFunctionType};
                    },
                    [] { return std::pair<std::string, std::int32_t>{"SchemaObjectListFetched", kFunctionType}; },
                    true);
            });
        }
    } else if (code == 0 && schemaList) {
        code = _fetchObjectListAtContainer(
            container, detail, 0, kFunctionType, kFunctionList,
            [](CMBase* object) { return object->getUniqueIdentifier(); },
            [this](ICSDataset* dataset, CMDatasetRow* row) { return _rowKey(dataset, row); }, true);
    } else if (code == 0 && oneFunction) {
        // Without its oid a function is looked up by name, which every overload shares: of several rows only the
        // one with the function's own argument types is its own.
        std::string identifier;
        {
            CSPropertyAccessorScope function(m_appFactory, container, CSPropertyAccessorScope::Lock::Read);
            identifier = container->getUniqueIdentifier();
        }
        code = _fetchObjectWithCallback(container, CMFetchScope::Direct, detail,
                                        [&](ICSDataset* dataset, RowList& rows, int, int) {
                                            for (CMDatasetRow* row : rows.items()) {
                                                if (rows.count() > 1 && _rowKey(dataset, row) != identifier) continue;
                                                _assignDatasetRowToObject(m_objectAccessor, dataset, row);
                                            }
                                        });
    }
    _endFetch(container);
    return code;
}

std::vector<std::string> CSFunctionFetcher_PGSQL::_splitArrayText(const std::string& text, bool keepQuotes) {
    std::vector<std::string> elements;
    if (text.empty()) return elements;
    // A brace array quotes its elements itself; anything else is a list of expressions, whose literals and quoted
    // names may hold commas, parentheses and quotes of their own.
    const bool expressions = trimmed(text).front() != '{';
    std::string current;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '(') {
            int depth = 0;
            char quote = 0;
            for (; i < size; ++i) {
                const char d = text[i];
                current += d;
                if (quote != 0) {
                    if (d == quote) quote = 0;
                } else if (expressions && (d == '\'' || d == '"')) {
                    quote = d;
                } else if (d == '(') {
                    ++depth;
                } else if (d == ')' && --depth == 0) {
                    break;
                }
            }
        } else if (expressions && (c == '\'' || c == '"')) {
            // E'...' reads backslashes as escapes; everywhere else a doubled quote stands for itself.
            const bool escapes = c == '\'' && i > 0 && (text[i - 1] == 'E' || text[i - 1] == 'e');
            current += c;
            for (++i; i < size; ++i) {
                current += text[i];
                if (escapes && text[i] == '\\' && i + 1 < size) {
                    current += text[++i];
                } else if (text[i] == c) {
                    break;
                }
            }
        } else if (c == '"') {
            for (++i; i < size && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < size) ++i;
                current += text[i];
            }
            if (keepQuotes) current = "\"" + current + "\"";
        } else if (c == ',') {
            elements.push_back(trimmed(current));
            current.clear();
        } else if (c != '{' && c != '}') {
            current += c;
        }
    }
    if (!current.empty()) {
        const std::string last = trimmed(current);
        if (!last.empty()) elements.push_back(last);
    }
    return elements;
}

void CSFunctionFetcher_PGSQL::_assignDatasetRowToObject(ICSPropertyAccessor* accessor, ICSDataset* dataset,
                                                        CMDatasetRow* row) {
    if (accessor == nullptr) return;
    CSFetchedRow in(accessor, dataset, row);
    auto text = [&](const char* column) { return in.has(column) ? dataset->obtainStringData(row, column) : ""; };
    ICSSQLHelper& helper = *m_appFactory->getSQLHelperFactory()->sharedSQLHelper(2);
    ICSDataConverter* converter = m_appFactory->getDataConverterFactory()->getShared();

    in.stringColumn("functionname", CMFunction_PGSQL::PropName);
    in.stringColumn("functionname", CMFunction_PGSQL::PropOldName);
    if (in.has("prokind")) {
        const std::string kind = text("prokind");
        if (kind == "p") accessor->setInt(CMFunction_PGSQL::PropKind, CMFunction_PGSQL::KindProcedure, -1);
        if (kind == "f") accessor->setInt(CMFunction_PGSQL::PropKind, CMFunction_PGSQL::KindFunction, -1);
    }
    in.stringColumn("funcowner", CMFunction_PGSQL::PropOwner);
    in.uintColumn("oid", CMFunction_PGSQL::PropOid);
    in.stringColumn("lang", CMFunction_PGSQL::PropLanguage);

    const std::vector<std::string> names = _splitArrayText(text("paramnames"), true);
    const std::vector<std::string> modes = _splitArrayText(text("parammodes"), false);
    const std::vector<std::string> allTypes = _splitArrayText(text("paramalltypes"), false);
    const std::vector<std::string> defaults = _splitArrayText(text("defaultvalues"), false);
    const auto defaultCount = static_cast<std::int64_t>(defaults.size());

    std::vector<std::string> known;
    if (in.has("params")) {
        const std::string params = text("params");
        accessor->setString(CMFunction_PGSQL::PropParameterText, params, -1);
        for (std::string& oid : decimalRunsOf(params)) {
            if (m_typeMap.count(oid) != 0) known.push_back(std::move(oid));
        }
        accessor->setInt(CMFunction_PGSQL::PropParameterCount, static_cast<std::int32_t>(known.size()), -1);
    }

    auto* function = dynamic_cast<CMFunction_PGSQL*>(accessor->getAccessedObject());
    const auto* server = findAncestorOfType<CMServer_PGSQL>(function);
    const std::uint64_t lastSystemOID = server != nullptr ? server->lastSystemOID : 0;
    discardObjectList(m_appFactory, accessor, kParameterList);

    // Type texts of one parameter from the type map: the plain name for a system type, else empty.
    auto typeInto = [&](CMFunctionParam* param, const std::string& oid) -> bool {
        auto found = m_typeMap.find(oid);
        if (found == m_typeMap.end()) return false;
        std::uint64_t value = 0;
        const bool system = oidValue(oid, value) && value != 0 && value <= lastSystemOID;
        if (param != nullptr) {
            param->builtinTypeName = system ? found->second.first : std::string();
            param->typeSchema = found->second.second;
            param->typeName = found->second.first;
            param->formattedType = _qualifiedTypeName(oid);
        }
        return true;
    };
    auto setDefault = [&](CMFunctionParam* param, std::int64_t index) {
        if (index < 0 || index >= defaultCount) return;
        param->defaultValue = defaults[static_cast<std::size_t>(index)];
        param->defaultState = 0;
    };

    std::string tableColumns;
    if (modes.empty()) {
        for (std::size_t j = 0; j < known.size(); ++j) {
            auto* param = new CMFunctionParam;
            param->mode = CMFunctionParam::ModeIn;
            if (j < names.size()) param->name = withoutQuotes(names[j]);
            typeInto(param, known[j]);
            setDefault(param, defaultCount - static_cast<std::int64_t>(known.size()) + static_cast<std::int64_t>(j));
            accessor->insertObject(kParameterList, param, -1);
        }
    } else {
        // Defaults belong to the last input arguments, a VARIADIC one among them when it has a default.
        std::int64_t inputCount = 0;
        for (const std::string& mode : modes) inputCount += (mode == "i" || mode == "b" || mode == "v") ? 1 : 0;
        std::int64_t inputsSeen = 0;
        for (std::size_t k = 0; k < modes.size(); ++k) {
            const std::string& mode = modes[k];
            std::unique_ptr<CMFunctionParam> param;
            if (mode == "i" || mode == "b" || mode == "o" || mode == "v") {
                param = std::make_unique<CMFunctionParam>();
                param->mode = mode == "i"   ? CMFunctionParam::ModeIn
                              : mode == "b" ? CMFunctionParam::ModeInOut
                              : mode == "o" ? CMFunctionParam::ModeOut
                                            : CMFunctionParam::ModeVariadic;
            }
            const bool input = mode == "i" || mode == "b" || mode == "v";
            std::string typeText;
            if (k < allTypes.size() && typeInto(param.get(), allTypes[k])) {
                const auto& type = m_typeMap.find(allTypes[k])->second;
                std::uint64_t value = 0;
                if (oidValue(allTypes[k], value) && value >= 1 && value <= lastSystemOID) {
                    typeText = type.first == "SET" ? helper.quoteIdentifier(type.first, 0) : type.first;
                } else if (oidValue(allTypes[k], value)) {
                    typeText = _qualifiedTypeName(allTypes[k]);
                }
            }
            if (input) ++inputsSeen;
            if (mode == "t") {
                const std::string column = k < names.size() ? withoutQuotes(names[k]) : std::string();
                tableColumns += helper.quoteIdentifier(column, 0) + " " + typeText + ", ";
                continue;
            }
            if (param == nullptr) continue;
            if (k < names.size()) param->name = withoutQuotes(names[k]);
            if (input) setDefault(param.get(), defaultCount - inputCount - 1 + inputsSeen);
            accessor->insertObject(kParameterList, param.release(), -1);
        }
    }

    if (!tableColumns.empty()) {
        tableColumns.resize(tableColumns.size() - 2);
        accessor->setString(CMFunction_PGSQL::PropReturnTypeSchema, "pg_catalog", -1);
        accessor->setString(CMFunction_PGSQL::PropReturnType, "TABLE(" + tableColumns + ")", -1);
    } else {
        in.stringColumn("rettypeschema", CMFunction_PGSQL::PropReturnTypeSchema);
        in.stringColumn("rettype", CMFunction_PGSQL::PropReturnType);
    }

    if (in.has("volatile")) {
        const std::string volatility = text("volatile");
        accessor->setInt(CMFunction_PGSQL::PropVolatility,
                         volatility == "i" ? 1 : volatility == "s" ? 2 : volatility == "v" ? 3 : 0, -1);
    }
    if (in.has("securitydefiner")) {
        accessor->setInt(CMFunction_PGSQL::PropSecurity, dataset->obtainBool(row, "securitydefiner") ? 0 : 1, -1);
    }
    in.boolColumn("returnset", CMFunction_PGSQL::PropReturnsSet);
    in.boolColumn("strict", CMFunction_PGSQL::PropIsStrict);
    in.stringColumn("estimcost", CMFunction_PGSQL::PropCost);
    in.stringColumn("estimrows", CMFunction_PGSQL::PropRows);
    if (in.has("definition")) {
        accessor->setString(CMFunction_PGSQL::PropDefinition, converter->toPlatformLineBreaks(text("definition")), -1);
    }

    if (in.has("configparams")) {
        accessor->removeAllStrings(CMFunction_PGSQL::PropConfiguration);
        for (const std::string& element : _splitArrayText(text("configparams"), true)) {
            std::string setting = helper.unquoteIdentifier(element, 0);
            const std::size_t equals = setting.find('=');
            if (equals != std::string::npos) {
                setting = helper.quoteIdentifier(setting.substr(0, equals), 0) + "=" +
                          helper.quoteIdentifier(setting.substr(equals + 1), 0);
            }
            accessor->setString(CMFunction_PGSQL::PropConfiguration, setting, -1);
        }
    }

    if (in.has("definition")) {
        accessor->setString(CMFunction_PGSQL::PropLinkSymbol, converter->toPlatformLineBreaks(text("definition")),
                            -1);
    }
    in.stringColumn("objfile", CMFunction_PGSQL::PropObjectFile);
    in.stringColumn("acl", CMFunction_PGSQL::PropAcl);
    if (in.has("comment")) {
        accessor->setString(CMFunction_PGSQL::PropComment, converter->toPlatformLineBreaks(text("comment")), -1);
    }

    _storeCreateText(accessor);
}

void CSFunctionFetcher_PGSQL::_storeCreateText(ICSPropertyAccessor* accessor) {
    accessor->setString(CMFunction_PGSQL::PropFullDefinition, "", -1);
    auto param = std::make_unique<CMSQLGenParam>();
    param->serverType = 2;
    param->serverVersionNumber = static_cast<std::uint64_t>(m_serverVersion > 0 ? m_serverVersion : 0);
    param->setServerVersion(static_cast<int>(m_serverVersion));
    // Written property by property: the stored whole definition is what is being rebuilt here.
    param->fullDefinition = false;
    std::unique_ptr<ICSSQLService> service(
        m_appFactory->getSQLServiceFactory()->createSQLService(std::move(param), kFunctionType));
    if (service == nullptr) return;
    CMSQLs sqls;
    service->obtainCreateSQLs(accessor, sqls);
    service.reset();
    const CMSQLs::Statements& creates = sqls.createSQLs();
    const CMSQLs::Tags& tags = sqls.createTags();
    for (std::size_t i = 0; i < creates.size() && i < tags.size(); ++i) {
        if (tags[i] != CMSQLs::kAdd) continue;
        accessor->setString(CMFunction_PGSQL::PropFullDefinition, creates[i], -1);
        break;
    }
}
