// The fixture of the generator tests of schema objects: a schema under a server, a generation block, generators
// made through the factories, and CREATE and ALTER run in one call.
#pragma once

#include <memory>
#include <string>

#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/sqlgen/ICSSQLGenerator.h"
#include "engine/sqlgen/tests/GeneratorTests.h"
#include "engine/sqltext/CMSQLs.h"

namespace corelline::test {

struct SchemaObjects {
    explicit SchemaObjects(const std::string& schemaName = "s") {
        param.serverVersionNumber = 150000;
        server->lastSystemOID = 16383;
        schema->name = schemaName;
        schema->setParent(server.get());
    }
    std::unique_ptr<ICSSQLGenerator> generator(std::int32_t code) {
        return std::unique_ptr<ICSSQLGenerator>(app()->getSQLGeneratorFactory()->create(&param, code));
    }
    std::unique_ptr<ICSNestedSQLGenerator> nested(std::int32_t code) {
        return std::unique_ptr<ICSNestedSQLGenerator>(app()->getNestedSQLGeneratorFactory()->create(&param, code));
    }
    // An object under the schema, or under the given parent.
    template <class T>
    std::unique_ptr<T> make(const std::string& name, const std::string& oldName = "", CMBase* parent = nullptr) {
        auto object = std::make_unique<T>();
        object->name = name;
        object->oldName = oldName.empty() ? name : oldName;
        object->setParent(parent != nullptr ? parent : schema.get());
        return object;
    }
    CMSQLs create(CMBase* object, const CSPropertySet& set, const CSNestedResults& nested = {}) {
        CMSQLs output;
        generator(object->getObjectType())->obtainCreateSQLs(object, schema.get(), set, nested, output);
        return output;
    }
    CMSQLs alter(CMBase* edited, CMBase* stored, const CSPropertySet& changed, const CSNestedResults& nested = {}) {
        CMSQLs output;
        generator(edited->getObjectType())->obtainAlterSQLs(edited, stored, changed, nested, output);
        return output;
    }

    CMSQLGenParam param;
    std::unique_ptr<CMServer_PGSQL> server = std::make_unique<CMServer_PGSQL>();
    std::unique_ptr<CMSchema_PGSQL> schema = std::make_unique<CMSchema_PGSQL>();
};

}  // namespace corelline::test
