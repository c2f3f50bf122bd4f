// The object service of sequences (412): naming against the schema's sequences, the starting values of a new
// sequence, and the statements that give an existing sequence one setting it was created without (its owner, its
// owning column or its current value), as data transfer needs them.
#pragma once

#include <cstdint>

#include "engine/connections/CSObjectNamer.h"
#include "engine/session/CSSerializer.h"
#include "engine/session/services/CSObjectServices.h"
#include "engine/sqlgen/CSObjectSQLBuilder.h"

class CSSequence_PGSQL : public CSObjectNamer,
                         public CSSerializer,
                         public CSNewObjectValuePreparator,
                         public CSObjectSQLBuilder {
public:
    explicit CSSequence_PGSQL(ICSAppFactory* appFactory);

    // The names of the schema's sequences, read under the schema's lock.
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;

    // Clears every property but the object id.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;

    // Appends the alter statements that set one property of the existing sequence: 5 the owner, 18 or 19 the owning
    // table and column, 9 the value one increment past the last value (nothing unless the last value and the
    // increment are both above 0). Any other id appends nothing.
    void obtainPropertySQLs(CMBase* object, CMSQLs& output, CMSQLGenParam& param, std::int32_t propertyId) override;
};
