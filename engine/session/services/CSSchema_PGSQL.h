// Object services of schemas, operator classes and the context: the schema's starting values and object path, the
// operator class's names, starting values and JSON form, and the context's settings folder.
#pragma once

#include <cstdint>

#include "engine/connections/CSObjectNamer.h"
#include "engine/objects/CSObjectPathProvider.h"
#include "engine/session/CSSerializer.h"
#include "engine/session/services/CSObjectServices.h"

class CSSchema_PGSQL : public CSObjectPathProvider, public CSNewObjectValuePreparator {
public:
    explicit CSSchema_PGSQL(ICSAppFactory* appFactory) : CSObjectPathProvider(appFactory) {}
    // The database's path, "\Schemas\" and the schema's name.
    std::string obtainObjectPath(CMBase* object) override;
    // Empty names, owner and comment.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
};

class CSContext : public CSObjectPathProvider {
public:
    explicit CSContext(ICSAppFactory* appFactory) : CSObjectPathProvider(appFactory) {}
    // The application's folder of models, projects and context files.
    std::string obtainSettingsPath(CMBase* object) override;
};

// Operator classes: used names are the unique identifiers (name and index method) of the operator classes of the
// container's schema. The JSON form carries the index method by its name.
class CSOperatorClass_PGSQL : public CSObjectNamer, public CSSerializer, public CSNewObjectValuePreparator {
public:
    explicit CSOperatorClass_PGSQL(ICSAppFactory* appFactory) : CSObjectNamer(appFactory), CSSerializer(appFactory) {}
    void collectModelNames(CSUsedNames& usedNames, CMBase* container) override;
    // Empty texts, no index method, not the default; the operator and function lists stay.
    void prepareNewObject(CMBase* object, std::int64_t serverVersion) override;
    // {"Name", "ObjectType", "IndexMethod"}.
    COJson* serialize(CMBase* object) override;
    // A new operator class with name and index method (0 unless "IndexMethod" is a known method name, ignoring
    // case); null when a member is missing or the type is not the operator class's.
    CMBase* deserialize(ICOJsonValue* value) override;
};
