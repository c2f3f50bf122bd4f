// Test support for the PostgreSQL model: counted variants of the model classes (so a test sees every object
// deleted exactly once) and a server -> database -> schema chain to hang objects under.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/tests/Counted.h"

namespace corelline::test {

// A model class that counts itself while it lives.
template <class T>
class Live : public T, private Counted {
public:
    Live() = default;
    explicit Live(std::string objectName) { this->name = std::move(objectName); }
};

// A server with one database holding one schema; the server owns both.
struct PgChain {
    explicit PgChain(std::uint32_t lastSystemOID = 0) {
        server->lastSystemOID = lastSystemOID;
        server->name = "server";
        catalog->name = "db";
        schema->name = "public";
        server->addCatalog(catalog);
        catalog->addSchema(schema);
    }

    std::unique_ptr<CMServer_PGSQL> server = std::make_unique<CMServer_PGSQL>();
    CMCatalog_PGSQL* catalog = new CMCatalog_PGSQL;
    CMSchema_PGSQL* schema = new CMSchema_PGSQL;
};

}  // namespace corelline::test
