// The composite-type attribute generator.
#include "engine/sqlgen/CSTypeCompositeMemberSQLGenerator_PGSQL.h"

#include <strings.h>

#include <utility>

#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

const auto has = &hasProperty;

}  // namespace

CSTypeCompositeMemberSQLGenerator_PGSQL::CSTypeCompositeMemberSQLGenerator_PGSQL(ICSAppFactory* appFactory,
                                                                                 std::int64_t serverVersion)
    : CSNestedSQLGenerator(appFactory, serverVersion) {}

std::string CSTypeCompositeMemberSQLGenerator_PGSQL::attributeTypeText(const CMTypeCompositeMember_PGSQL& member,
                                                                       const CSPropertySet& properties,
                                                                       const char* separator) const {
    if (properties.empty()) {
        return {};
    }
    CSPropertySet set = properties;
    std::string text;
    const std::string length = std::to_string(member.length);
    if (strcasecmp(member.dataType.c_str(), "(Type)") == 0) {
        if (has(set, 3)) {
            text = separator + (has(set, 2) ? qualify(member.typeSchema, member.typeName) : member.typeName);
        }
    } else if (strcasecmp(member.dataType.c_str(), "(Domain)") == 0) {
        if (has(set, 3)) {
            text = separator + (has(set, 2) ? qualify(member.typeSchema, member.typeName) : quote(member.typeName));
        }
    } else if (has(set, 1)) {
        std::string type = member.dataType;
        // Types whose length sits inside their spelling, not after it.
        static const std::pair<const char*, const char*> before83[] = {
            {"timetz", "time(%) with time zone"},
            {"timestamptz", "timestamp(%) with time zone"},
            {"bpchar", "char(%)"},
            {"varbit", "bit varying(%)"},
        };
        static const std::pair<const char*, const char*> zoned[] = {
            {"time with time zone", "time(%) with time zone"},
            {"time without time zone", "time(%) without time zone"},
            {"timestamp with time zone", "timestamp(%) with time zone"},
            {"timestamp without time zone", "timestamp(%) without time zone"},
        };
        auto respell = [&](const auto& table) {
            for (const auto& [from, to] : table) {
                if (type == from) {
                    std::string spelt = to;
                    spelt.replace(spelt.find('%'), 1, length);
                    type = spelt;
                    set.erase(4);
                    return true;
                }
            }
            return false;
        };
        if (has(set, 4) && !(m_serverVersion <= 80299 && respell(before83))) {
            respell(zoned);
        }
        text = separator + type;
    }
    if (has(set, 4)) {
        text += "(" + length + (has(set, 5) ? "," + std::to_string(member.scale) : std::string()) + ")";
    }
    if (has(set, 6)) {
        for (std::int32_t i = 0; i < member.dimensions; ++i) {
            text += "[]";
        }
    }
    if (has(set, 8)) {
        text +=
            " COLLATE " + (has(set, 7) ? qualify(member.collationSchema, member.collation) : quote(member.collation));
    }
    return text;
}

void CSTypeCompositeMemberSQLGenerator_PGSQL::obtainDefinitionSQL(CMBase* object, CMBase*,
                                                                  const CSPropertySet& properties,
                                                                  const CSNestedResults&, CMSQLs& output) {
    const auto* member = asKind<CMTypeCompositeMember_PGSQL>(object);
    if (member != nullptr) {
        output.addCreateSQL(quote(member->name) + attributeTypeText(*member, properties, " "));
    }
}

void CSTypeCompositeMemberSQLGenerator_PGSQL::obtainAddSQL(CMBase* object, CMBase*, const CSPropertySet& properties,
                                                           const CSNestedResults&, CMSQLs& output) {
    const auto* member = asKind<CMTypeCompositeMember_PGSQL>(object);
    if (member != nullptr) {
        output.addCreateSQL("ADD ATTRIBUTE " + quote(member->name) + attributeTypeText(*member, properties, " "));
    }
}

void CSTypeCompositeMemberSQLGenerator_PGSQL::obtainAlterSQLs(CMBase* newObject, CMBase*, const CSPropertySet& changed,
                                                              const CSNestedResults&, CMSQLs& output) {
    const auto* member = asKind<CMTypeCompositeMember_PGSQL>(newObject);
    if (member != nullptr) {
        output.addCreateSQL("ALTER ATTRIBUTE " + quote(member->name) + attributeTypeText(*member, changed, " TYPE "));
    }
}

void CSTypeCompositeMemberSQLGenerator_PGSQL::obtainRenameSQL(CMBase* newObject, CMBase* oldObject,
                                                              const CSPropertySet& changed,
                                                              const CSNestedResults& nested, CMSQLs& output) {
    const auto* member = asKind<CMTypeCompositeMember_PGSQL>(newObject);
    if (member == nullptr) {
        return;
    }
    output.addAlterSQL("RENAME ATTRIBUTE " + quote(member->oldName) + " TO " + quote(member->name));
    CSPropertySet rest = changed;
    rest.erase(0);
    if (!rest.empty()) {
        obtainAlterSQLs(newObject, oldObject, rest, nested, output);
    }
}

void CSTypeCompositeMemberSQLGenerator_PGSQL::obtainDropSQL(CMBase* object, CMSQLs& output) {
    const auto* member = asKind<CMTypeCompositeMember_PGSQL>(object);
    if (member != nullptr) {
        output.addDropSQL("DROP ATTRIBUTE " + quote(member->name));
    }
}
