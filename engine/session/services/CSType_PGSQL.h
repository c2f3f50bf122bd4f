// The object services of types of every kind (515 to 521 without 518), of the members of composite types (518)
// and of domains (103). Their names are numbered against the model only: the schema's types or domains.
#pragma once

#include <cstdint>

#include "engine/connections/CSObjectNamer.h"
#include "engine/session/CSSerializer.h"
#include "engine/session/services/CSObjectServices.h"

class CSType_PGSQL : public CSObjectNamer, public CSSerializer, public CSNewObjectValuePreparator {
public:
    explicit CSType_PGSQL(ICSAppFactory* appFactory);

    // The names of the schema's types, pseudo-types left out, read under the schema's lock.
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;

    // Clears name, owner and comment, and by kind: the settings of a base type (alignment int4, storage plain,
    // internal length variable), the members of a composite type, the labels of an enum, the range texts.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

class CSTypeCompositeMember_PGSQL : public CSObjectNamer, public CSSerializer, public CSNewObjectValuePreparator {
public:
    explicit CSTypeCompositeMember_PGSQL(ICSAppFactory* appFactory);

    // The names of the schema's types, pseudo-types included, read under the schema's lock.
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;

    // Clears the names and type texts; length -1, scale and dimensions 0.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

class CSDomain_PGSQL : public CSObjectNamer, public CSNewObjectValuePreparator, public CSSerializer {
public:
    explicit CSDomain_PGSQL(ICSAppFactory* appFactory);

    // The names of the domains of the container's schema, read under the schema's lock.
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;

    // Clears every property but the checks.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};
