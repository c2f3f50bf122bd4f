// The SQL service's default helpers.
#include "engine/sqlexec/CSSQLServiceCollaborators.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/StringCompare.h"
#include "engine/sqltext/CMSQLs.h"

// Every reading of one property, as text; a reading the accessor refuses for the property counts as empty.
std::vector<std::string> CSDBWiseComparator::readings(ICSPropertyAccessor* accessor, std::int32_t id) const {
    auto read = [](auto getter) -> std::string {
        try {
            return getter();
        } catch (const std::exception&) {
            return "\x01";
        }
    };
    std::vector<std::string> values;
    const std::int32_t count = accessor->getCount(id);
    values.push_back(std::to_string(count));
    if (count > 0) {
        for (std::int32_t i = 0; i < count; ++i) values.push_back(read([&] { return accessor->getString(id, i); }));
        return values;
    }
    values.push_back(read([&] { return accessor->getString(id, -1); }));
    values.push_back(read([&] { return std::to_string(accessor->getByte(id, -1)); }));
    values.push_back(read([&] { return std::to_string(accessor->getUShort(id, -1)); }));
    values.push_back(read([&] { return std::to_string(accessor->getInt(id, -1)); }));
    values.push_back(read([&] { return std::to_string(accessor->getUInt(id, -1)); }));
    values.push_back(read([&] { return std::to_string(accessor->getInt64(id, -1)); }));
    values.push_back(read([&] { return std::to_string(accessor->getUInt64(id, -1)); }));
    values.push_back(read([&] { return std::to_string(accessor->getBool(id, -1)); }));
    values.push_back(read([&] { return std::to_string(accessor->getDouble(id, -1)); }));
    return values;
}

CSPropertySet CSDBWiseComparator::differingProperties(ICSPropertyAccessor* edited, ICSPropertyAccessor* stored,
                                                      const CSPropertySet& properties) {
    if (edited == nullptr || stored == nullptr) return properties;
    CSPropertySet differing;
    for (const std::int32_t id : properties) {
        const std::vector<std::string> a = readings(edited, id);
        const std::vector<std::string> b = readings(stored, id);
        bool same = a.size() == b.size();
        for (std::size_t i = 0; same && i < a.size(); ++i) same = isEqualString(a[i], b[i], m_caseSensitive);
        if (!same) differing.insert(id);
    }
    return differing;
}

CSPropertySet CSSQLWarningProvider_PGSQL::warnings(CMBase* edited, CMBase* /*stored*/, std::int32_t propertyId,
                                                   CMSQLs& output) {
    constexpr std::int32_t kTableType = 2;
    if (edited == nullptr || propertyId != kTableType) return {};
    const std::int32_t kind = edited->getObjectType();
    if (kind < 477 || kind > 479) return {};
    output.addNote("/* Warning: Tables " + edited->name + " are different types." +
                   " Table type change requires drop & create */");
    return {kTableType};
}

CSSQLServiceCollaborators CSSQLServiceCollaborators::defaults() {
    CSSQLServiceCollaborators helpers;
    helpers.comparator = [](std::int32_t objectType, const CMSQLGenParam& param) -> ICSDBWiseComparator* {
        return new CSDBWiseComparator(param.isObjectTypeEnabled(objectType));
    };
    helpers.warningProvider = [](std::int32_t objectType) -> ICSSQLWarningProvider* {
        return objectType >= 477 && objectType <= 480 ? new CSSQLWarningProvider_PGSQL() : nullptr;
    };
    helpers.valuePreparator = [](std::int32_t) -> ICSValuePreparator* { return nullptr; };
    return helpers;
}
