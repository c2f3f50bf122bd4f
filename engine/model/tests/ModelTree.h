// Test support: concrete server, database and schema holders of a chosen database kind and counted file models,
// enough to build a whole model tree and check that deleting it deletes every object exactly once.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMCatalog.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMReport.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tests/Counted.h"
#include "engine/model/tools/CMBackupFile.h"
#include "engine/model/tools/CMProfile.h"
#include "engine/model/tools/CMSchedule.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {

class TestSchema : public CMSchema, private Counted {
public:
    explicit TestSchema(std::string schemaName = {}, std::int32_t code = ObjectType::CMSchema_PGSQL) : CMSchema(code) {
        name = std::move(schemaName);
    }
    std::int32_t getServerType() const override { return 2; }
    COObjectListView* getObjectList(std::int32_t objectType) const override {
        switch (objectType) {
            case ObjectType::CMQuery:
                return queryListView();
            case ObjectType::CMReport:
                return reportListView();
            default:
                return nullptr;
        }
    }
};

class TestCatalog : public CMCatalog, private Counted {
public:
    explicit TestCatalog(std::string catalogName = {}) : CMCatalog(ObjectType::CMCatalog_PGSQL) {
        name = std::move(catalogName);
    }
    ~TestCatalog() override { deleteChildHoldersOfType<CMSchema>(); }
    std::int32_t getServerType() const override { return 2; }
    COObjectListView* getObjectList(std::int32_t objectType) const override {
        return objectType == ObjectType::CMSchema_PGSQL ? &holderList() : nullptr;
    }
    using CMHolder::holderList;
};

// A server of any kind; its children are databases or, for kinds without databases, schemas.
class TestServer : public CMServer, private Counted {
public:
    explicit TestServer(std::string serverName = {}, std::int32_t kind = 2)
        : CMServer(kind == 1 ? ObjectType::CMServer_MYSQL : ObjectType::CMServer_PGSQL), kind_(kind) {
        name = std::move(serverName);
    }
    ~TestServer() override { deleteChildHoldersOfType<CMHolder>(); }
    std::int32_t getServerType() const override { return kind_; }
    COObjectListView* getObjectList(std::int32_t objectType) const override {
        switch (objectType) {
            case ObjectType::CMCatalog_PGSQL:
            case ObjectType::CMSchema_PGSQL:
            case ObjectType::CMSchema_MYSQL:
                return &holderList();
            case ObjectType::CMQuery:
                return queryListView();
            case ObjectType::CMQueryExportProfile:
                return queryExportProfileListView();
            default:
                return nullptr;
        }
    }

private:
    std::int32_t kind_;
};

// Counted versions of the objects the holders own.
template <class Base>
class CountedModel : public Base, private Counted {
public:
    explicit CountedModel(std::string objectName = {}) { this->name = std::move(objectName); }
};

class CountedJump : public CMJump, private Counted {};

using CountedProject = CountedModel<CMProject>;
using CountedQuery = CountedModel<CMQuery>;
using CountedReport = CountedModel<CMReport>;
using CountedBackupFile = CountedModel<CMBackupFile>;
using CountedSchedule = CountedModel<CMSchedule>;
using CountedGroup = CountedModel<CMVirtualGroup>;
using CountedQueryExportProfile = CountedModel<CMQueryExportProfile>;

// A cloud project (kind 1) with its name, owner account and cloud identifier.
inline CountedProject* newCloudProject(const std::string& name, const std::string& owner, const std::string& id) {
    auto* project = new CountedProject(name);
    project->kind = CMProject::KindCloud;
    project->ownerAccountId = owner;
    project->cloudProjectId = id;
    return project;
}

}  // namespace corelline::test
