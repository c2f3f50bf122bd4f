// Shared pieces of the data-tab tests: the sandbox server of the fetcher tests with its database and the test's
// scratch schema in the model, tables of that schema as model objects, and datasets read from the server the way
// the data tab reads them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMSQLResult.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/ICSErrorCenter.h"

namespace corelline::test {

class DataTabTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const SandboxLogin login = sandboxLogin();
        database_ = new CMCatalog_PGSQL;
        database_->name = login.database;
        server_->addCatalog(database_);
        schemaObject_ = new CMSchema_PGSQL;
        schemaObject_->name = schema();
        database_->addSchema(schemaObject_);
    }

    // The model object of a table of the test's schema.
    CMTable_PGSQL* tableObject(const std::string& name) {
        auto* table = new CMTable_PGSQL;
        table->name = name;
        schemaObject_->addTable(table);
        return table;
    }
    CMView_PGSQL* viewObject(const std::string& name) {
        auto* view = new CMView_PGSQL;
        view->name = name;
        schemaObject_->addView(view);
        return view;
    }

    // The schema-qualified name of a table of the test's schema, for statements of the test itself.
    std::string qualified(const std::string& table) const {
        return "\"" + schema() + "\".\"" + quoteInner(table) + "\"";
    }
    static std::string quoteInner(const std::string& name) {
        std::string out;
        for (const char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
        return out;
    }

    // A session of the server lent by the object connection action, as the data tab gets one.
    CMConnSession* lendSession(CMObject* object) {
        std::unique_ptr<ICSObjectConnAction> action(app_.getObjectConnActionFactory()->create(2, &context_));
        CMConnSession* session = nullptr;
        EXPECT_EQ(action->acquireSession(object, &session), 0);
        return session;
    }
    void returnSession(CMObject* object, CMConnSession* session) {
        std::unique_ptr<ICSObjectConnAction> action(app_.getObjectConnActionFactory()->create(2, &context_));
        action->releaseSession(object, session, false);
    }

    // Every row of the statement as a dataset of its own, read on a session of the object.
    std::unique_ptr<CMDataset> read(CMObject* object, const std::string& sql) {
        CMConnSession* session = lendSession(object);
        std::unique_ptr<CMDataset> dataset;
        {
            std::unique_ptr<ICSConnRDBMS> connection(app_.getConnFactory()->createConnRDBMSNoConfig(2, session, object));
            CMSQLResult* result = nullptr;
            const std::int32_t code = connection->executeQuery(sql, &result);
            EXPECT_EQ(code, 0) << sql << ": " << takeMessage(code);
            if (result != nullptr && result->dataset != nullptr) {
                std::unique_ptr<ICSDataset> rows(
                    app_.getDatasetFactory()->createDataset(2, result->dataset, session->getServerSettings()));
                std::int64_t fetched = 0;
                EXPECT_EQ(rows->fetchRows(result, 0, fetched), 0);
                dataset.reset(result->dataset);
                result->dataset = nullptr;
            }
            connection->freeResult(result);
        }
        returnSession(object, session);
        return dataset;
    }

    // The first column of every row, read by the test's own connection.
    std::vector<std::string> column(const std::string& sql) {
        std::vector<std::string> values;
        PgResult result = exec(sql);
        for (int i = 0; i < PQntuples(result.get()); ++i) {
            values.emplace_back(PQgetisnull(result.get(), i, 0) ? "<null>" : PQgetvalue(result.get(), i, 0));
        }
        return values;
    }

    static std::string cell(const CMDataset& dataset, int row, int field) {
        const CODatasetValue value = dataset.rowAt(row)->currentValue(static_cast<std::uint32_t>(field));
        return value.isNull() ? std::string("<null>") : std::string(value.bytes());
    }

    std::string takeMessage(std::int32_t code) {
        std::string name;
        std::string message;
        app_.getErrorCenterFactory()->getShared()->takeError(code, name, message);
        return message;
    }

    CMCatalog_PGSQL* database_ = nullptr;        // owned by the server
    CMSchema_PGSQL* schemaObject_ = nullptr;     // owned by the database
};

}  // namespace corelline::test
