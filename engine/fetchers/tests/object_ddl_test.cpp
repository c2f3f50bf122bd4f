// The CREATE text of an object: read whole first, written by the SQL service (here a test service with fixed
// statements) for the server's version, terminated and joined; a failed read or a missing service leaves the text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/accessors/versions/ICSVersionPropertySupport.h"
#include "engine/fetchers/CSTablespaceFetcher_PGSQL.h"
#include "engine/fetchers/tests/FetcherTestSupport.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/sqlexec/CSSQLService.h"
#include "tests/support/FixedSQLService.h"

namespace corelline::test {
namespace {

constexpr std::int32_t kTablespaceType = 501;

class ObjectDDLTest : public FetcherTest {
protected:
    void SetUp() override {
        FetcherTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        tablespace_ = new CMTablespace_PGSQL;
        tablespace_->name = "pg_default";
        tablespace_->comment = "stale";
        server_->addTablespace(tablespace_);
    }
    std::int32_t ddlOf(CMBase* object, std::string& text, bool flag) {
        std::unique_ptr<ICSObjectFetcher> fetcher(
            app_.getObjectFetcherFactory()->createFetcher(object->getObjectType(), &context_));
        return fetcher->fetchObjectDDL(object, text, flag);
    }
    CMTablespace_PGSQL* tablespace_ = nullptr;  // owned by the server
};

TEST_F(ObjectDDLTest, TheServiceStatementsTerminatedNotesFirstAndTrimmed) {
    if (IsSkipped()) return;
    CMSQLs fixed;
    fixed.addComment("COMMENT ON TABLESPACE pg_default IS 'x'");
    fixed.addCreateSQL("  CREATE TABLESPACE a LOCATION '/a'\n");
    fixed.addCreateSQL("\tCREATE TABLESPACE b LOCATION '/b'\r\n");
    fixed.addCreateSQL("CREATE TABLESPACE c LOCATION '/c'");
    fixed.addNote(" -- a note ");
    FixedSQLService service(&app_, fixed);

    std::string text = "before";
    ASSERT_EQ(ddlOf(tablespace_, text, true), 0);
    EXPECT_EQ(text,
              "-- a note\n\n"
              "CREATE TABLESPACE a LOCATION '/a';\n\n"
              "CREATE TABLESPACE b LOCATION '/b';\n\n"
              "CREATE TABLESPACE c LOCATION '/c';\n\n"
              "COMMENT ON TABLESPACE pg_default IS 'x';");
    EXPECT_EQ(tablespace_->comment, "");  // read again before the statements were written

    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 1u);
    const FixedSQLService::Request& request = requests[0];
    EXPECT_EQ(request.objectType, kTablespaceType);
    EXPECT_EQ(request.objects, std::vector<CMObject*>{tablespace_});
    EXPECT_TRUE(request.readLocked);
    EXPECT_EQ(request.param.serverType, 2);
    const int version = PQserverVersion(conn());
    EXPECT_EQ(request.param.serverVersionNumber, static_cast<std::uint64_t>(version));
    EXPECT_EQ(request.param.targetVersion, version);
    EXPECT_EQ(request.param.sourceVersion, version);
    EXPECT_TRUE(request.param.isObjectTypeEnabledByDefault);
    EXPECT_FALSE(request.param.mapObjectsForTarget);
    EXPECT_TRUE(request.param.nameConstraints);
    EXPECT_TRUE(request.param.objectTypeProperties().empty());  // flag set: no property set
    EXPECT_EQ(service.liveServices(), 0);
}

TEST_F(ObjectDDLTest, AClearFlagCarriesTheVersionsPropertySet) {
    if (IsSkipped()) return;
    FixedSQLService service(&app_, CMSQLs());
    std::string text = "before";
    ASSERT_EQ(ddlOf(tablespace_, text, false), 0);
    EXPECT_EQ(text, "");  // no statement: an empty text and success

    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 1u);
    CMSQLGenParam param = requests[0].param;
    param.objectTypeProperties().clear();
    std::unique_ptr<ICSVersionPropertySupport> support(
        app_.getVersionPropertySupportFactory()->createVersionPropertySupport(kTablespaceType, &param));
    const auto& sets = requests[0].param.objectTypeProperties();
    if (support == nullptr) {
        EXPECT_TRUE(sets.empty());
    } else {
        ASSERT_EQ(sets.count(kTablespaceType), 1u);
        EXPECT_EQ(sets.at(kTablespaceType), support->obtainSupportedProperties());
    }
}

TEST_F(ObjectDDLTest, AFailedReadOrNoServiceLeavesTheText) {
    if (IsSkipped()) return;
    {
        FixedSQLService service(&app_, CMSQLs());
        // A tablespace under no server cannot be read: its code, the text as it was, no service made.
        CMTablespace_PGSQL loose;
        loose.name = "pg_default";
        std::string text = "before";
        const std::int32_t code = ddlOf(&loose, text, true);
        EXPECT_GT(code, 0);
        EXPECT_FALSE(takeMessage(&app_, code).empty());
        EXPECT_EQ(text, "before");
        EXPECT_TRUE(service.requests().empty());
    }
    // No SQL service installed: an error instead of an empty text passing for an object without statements.
    app_.getSQLServiceFactory()->setServiceMaker(nullptr);
    std::string text = "before";
    const std::int32_t code = ddlOf(tablespace_, text, true);
    CSSQLService::install(&app_);
    EXPECT_GT(code, 0);
    EXPECT_NE(takeMessage(&app_, code).find("SQL service"), std::string::npos);
    EXPECT_EQ(text, "before");
}

TEST_F(ObjectDDLTest, KindsWithoutDDLAnswerZeroAndLeaveTheText) {
    if (IsSkipped()) return;
    FixedSQLService service(&app_, CMSQLs());
    std::string text = "before";
    EXPECT_EQ(ddlOf(server_, text, true), 0);
    EXPECT_EQ(text, "before");
    EXPECT_TRUE(service.requests().empty());
}

}  // namespace
}  // namespace corelline::test
