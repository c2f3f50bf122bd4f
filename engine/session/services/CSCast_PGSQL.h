// Object services of casts, conversions, procedural languages, databases and data-model files: used names, starting
// values, the cast's own JSON form, the database's object path and the model file's path.
#pragma once

#include <cstdint>
#include <string>

#include "engine/connections/CSObjectNamer.h"
#include "engine/objects/CSObjectPathProvider.h"
#include "engine/session/CSSerializer.h"
#include "engine/session/services/CSObjectServices.h"

// Casts have no names of their own to number: a copy keeps its name.
class CSCast_PGSQL : public CSObjectNamer, public CSNewObjectValuePreparator, public CSSerializer {
public:
    explicit CSCast_PGSQL(ICSAppFactory* appFactory) : CSObjectNamer(appFactory), CSSerializer(appFactory) {}
    // Empty texts, object id 0, an explicit cast without function.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
    // {"Name", "ObjectType", "SourceTypeSchema", "SourceType", "TargetTypeSchema", "TargetType"}.
    COJson* serialize(CMBase* object) override;
    // A new cast with the name and the four type texts; null when a member is missing or the type is not the
    // cast's.
    CMBase* deserialize(ICOJsonValue* value) override;
};

// Conversions: the names of the conversions of the container's schema.
class CSConversion_PGSQL : public CSObjectNamer, public CSNewObjectValuePreparator, public CSSerializer {
public:
    explicit CSConversion_PGSQL(ICSAppFactory* appFactory) : CSObjectNamer(appFactory), CSSerializer(appFactory) {}
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

// Languages: the names of the languages of the container's database.
class CSLanguage_PGSQL : public CSObjectNamer, public CSSerializer, public CSNewObjectValuePreparator {
public:
    explicit CSLanguage_PGSQL(ICSAppFactory* appFactory) : CSObjectNamer(appFactory), CSSerializer(appFactory) {}
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;
    // Empty texts and not trusted; object id and access list stay.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

class CSCatalog_PGSQL : public CSObjectPathProvider, public CSNewObjectValuePreparator {
public:
    explicit CSCatalog_PGSQL(ICSAppFactory* appFactory) : CSObjectPathProvider(appFactory) {}
    // The server's path, "\Catalogs\" and the database's name.
    std::string obtainObjectPath(CMBase* object) override;
    // Empty texts, encoding 0, no connection limit, connections allowed; the template flag stays.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

// Data-model files: names are free or taken among the models of the project; the file lies in the project's
// settings folder, named after the model with ".kdm" as one path component.
class CSModel : public CSObjectNamer,
                public CSSerializer,
                public CSNewObjectValuePreparator,
                public CSObjectPathProvider {
public:
    explicit CSModel(ICSAppFactory* appFactory)
        : CSObjectNamer(appFactory), CSSerializer(appFactory), CSObjectPathProvider(appFactory) {}
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;
    // A new model keeps every value.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
    // Empty for a model outside any project.
    std::string obtainSettingsPath(CMBase* object) override;
};

// The kinds of this file in the factories of the roles each serves.
void registerCastServices(ICSAppFactory* appFactory);
