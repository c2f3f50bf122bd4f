// Conditions of enum types (whether a changed label list can be altered in place) and of composite-type
// attributes (their type's modifiers).
#include "engine/accessors/conditions/CSPropertyConditionalMappingsProviders_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"

using conditions::as;
using conditions::equalsIgnoringCase;
using conditions::isOneOfIgnoringCase;

namespace {

// ALTER TYPE ... ADD VALUE only adds labels: every stored label must still be there, in its order (labels are
// compared byte for byte). New labels may stand anywhere.
bool labelsCanBeAltered(CMBase* editedObject, CMBase* storedObject, std::uint64_t) {
    const CMTypeEnum_PGSQL* edited = as<CMTypeEnum_PGSQL>(editedObject);
    const CMTypeEnum_PGSQL* stored = as<CMTypeEnum_PGSQL>(storedObject);
    if (edited == nullptr || stored == nullptr) {
        return false;
    }
    auto position = edited->getLabels().begin();
    const auto end = edited->getLabels().end();
    for (const std::string& label : stored->getLabels()) {
        while (position != end && *position != label) {
            ++position;
        }
        if (position == end) {
            return false;
        }
        ++position;
    }
    return true;
}

using Member = CMTypeCompositeMember_PGSQL;

bool namesUserType(const Member& member) { return isOneOfIgnoringCase(member.dataType, {"(type)", "(domain)"}); }

bool dataTypeApplies(CMBase* object, std::uint64_t) {
    const Member* member = as<Member>(object);
    return member != nullptr && !namesUserType(*member);
}

bool userTypeApplies(CMBase* object, std::uint64_t) {
    const Member* member = as<Member>(object);
    return member != nullptr && namesUserType(*member);
}

bool memberLengthApplies(CMBase* object, std::uint64_t) {
    const Member* member = as<Member>(object);
    if (member == nullptr) {
        return false;
    }
    std::string_view name = member->dataType;
    if (equalsIgnoringCase(name, "(type)")) {
        // A built-in type reached through the type marker is named in the "postgres" schema.
        if (!equalsIgnoringCase(member->typeSchema, "postgres")) {
            return false;
        }
        name = member->typeName;
    }
    if (isOneOfIgnoringCase(name, {"bit", "bit varying", "character varying", "varchar", "character", "char", "float",
                                   "varbit", "bpchar", "numeric", "decimal"})) {
        return member->length > 0;
    }
    if (isOneOfIgnoringCase(name, {"interval", "time", "timestamp", "time without time zone", "time with time zone",
                                   "timestamp without time zone", "timestamp with time zone", "timetz",
                                   "timestamptz"})) {
        return member->length >= 0;
    }
    return false;
}

bool memberScaleApplies(CMBase* object, std::uint64_t) {
    const Member* member = as<Member>(object);
    if (member == nullptr) {
        return false;
    }
    return namesUserType(*member) ||
           (isOneOfIgnoringCase(member->dataType, {"numeric", "decimal"}) && member->scale > 0);
}

bool memberDimensionsApply(CMBase* object, std::uint64_t) {
    const Member* member = as<Member>(object);
    return member != nullptr && !equalsIgnoringCase(member->dataType, "(domain)");
}

constexpr ConditionTable Supported = ConditionTable::PropertiesSupport;

constexpr PropertyConditionRow kMemberRows[] = {
    {Supported, Member::PropDataType, &dataTypeApplies},
    {Supported, Member::PropTypeSchema, &userTypeApplies},
    {Supported, Member::PropTypeName, &userTypeApplies},
    {Supported, Member::PropLength, &memberLengthApplies},
    {Supported, Member::PropScale, &memberScaleApplies},
    {Supported, Member::PropDimensions, &memberDimensionsApply},
};

}  // namespace

CMPropertyConditionalMappings*
CSTypeEnumPropertyConditionalMappingsProvider_PGSQL::obtainConditionalAlterableMappings() {
    auto* mappings = new CMPropertyConditionalMappings();
    mappings->addAlterableMapping(CMTypeEnum_PGSQL::PropLabels, &labelsCanBeAltered);
    return mappings;
}

CSTypeCompositeMemberPropertyConditionalMappingsProvider_PGSQL::
    CSTypeCompositeMemberPropertyConditionalMappingsProvider_PGSQL()
    : CSPropertyConditionTableProvider(kMemberRows) {}

std::set<std::int32_t> CSTypeCompositeMemberPropertyConditionalMappingsProvider_PGSQL::obtainAlterExcludedProperties() {
    return {Member::PropDataType, Member::PropTypeSchema, Member::PropTypeName, Member::PropLength,
            Member::PropScale, Member::PropDimensions, Member::PropCollationSchema, Member::PropCollation};
}
