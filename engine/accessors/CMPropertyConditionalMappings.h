// CMPropertyConditionalMappings: the conditions under which properties of one object kind apply, beyond what the
// server version decides: per property id, a function of the object (and of the server version).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class CMBase;

// Whether a property applies to the object, may carry its value or may be given at creation. The version is the
// server's number in PostgreSQL's form (90500 for 9.5).
using PropertyCondition = std::function<bool(CMBase* object, std::uint64_t serverVersion)>;
// Whether the change of a property can be made by altering the stored object into the edited one.
using AlterCondition = std::function<bool(CMBase* editedObject, CMBase* storedObject, std::uint64_t serverVersion)>;

// Four tables from property id to condition, each made on its first addition. The first condition added for an id
// stays; later ones for the same id are dropped. A find answers null when the table or the id is missing, which
// users take as "the property applies".
class CMPropertyConditionalMappings {
public:
    CMPropertyConditionalMappings();
    virtual ~CMPropertyConditionalMappings();
    CMPropertyConditionalMappings(const CMPropertyConditionalMappings&) = delete;
    CMPropertyConditionalMappings& operator=(const CMPropertyConditionalMappings&) = delete;

    // The supported-properties table.
    void addMapping(std::int32_t propertyId, PropertyCondition condition);
    void addValuesMapping(std::int32_t propertyId, PropertyCondition condition);
    void addCreatableMapping(std::int32_t propertyId, PropertyCondition condition);
    void addAlterableMapping(std::int32_t propertyId, AlterCondition condition);

    // The stored condition, owned by the mappings; null when there is none.
    const PropertyCondition* findMapping(std::int32_t propertyId) const;
    const PropertyCondition* findValuesMapping(std::int32_t propertyId) const;
    const PropertyCondition* findCreatableMapping(std::int32_t propertyId) const;
    const AlterCondition* findAlterableMapping(std::int32_t propertyId) const;

private:
    template <class Condition>
    using Table = std::unique_ptr<std::map<std::int32_t, Condition>>;

    template <class Condition>
    static void add(Table<Condition>& table, std::int32_t propertyId, Condition condition);
    template <class Condition>
    static const Condition* find(const Table<Condition>& table, std::int32_t propertyId);

    Table<PropertyCondition> m_supported;
    Table<PropertyCondition> m_values;
    Table<PropertyCondition> m_creatable;
    Table<AlterCondition> m_alterable;
};
