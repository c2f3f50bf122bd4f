// The identifier cache: its SQLite file per connection (absent, fresh, old version, damaged), lookups by kind and
// scope, update stamps, replacing groups, mirroring lists, clearing, and writers racing readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/accessors/CSIdentifierCacheCenter.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMServerSettings_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/SQLite3Library.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

class IdentifierCacheTest : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(loadSQLite3Library(kSQLite3DefaultLibrary));
        server_.name = "srv";
        server_.getSettings()->setSavePath(tmp.file("conn"));
        catalog_ = new CMCatalog_PGSQL;
        catalog_->name = "shop";
        server_.addObject(catalog_);
        schema_ = new CMSchema_PGSQL;
        schema_->name = "public";
        catalog_->addObject(schema_);
        centre_ = std::make_unique<CSIdentifierCacheCenter>(&app_);
    }
    void TearDown() override { centre_->closeAllDatabases(); }

    std::string path() const { return tmp.file("conn/id_cache.db"); }
    // Rows as "kind:catalog.schema.holder.name(info)" for comparison.
    std::set<std::string> find(CMHolder* holder, std::uint32_t mask, const std::string& parent = {},
                               const std::string& grandparent = {}, std::int32_t* count = nullptr) {
        std::set<std::string> rows;
        const std::int32_t n = centre_->findIdentifiers(holder, parent, grandparent, mask, [&rows](STIdentifier& id) {
            rows.insert(std::to_string(id.kind) + ":" + id.catalogName + "." + id.schemaName + "." + id.holderName +
                        "." + id.name + "(" + id.info + ")");
        });
        if (count != nullptr) *count = n;
        return rows;
    }
    // Writes a file through SQLite directly.
    void rawFile(const std::vector<std::string>& statements) {
        std::filesystem::create_directories(tmp.file("conn"));
        const STSQLite3EntryPoints& api = sqlite3EntryPoints();
        sqlite3* db = nullptr;
        ASSERT_EQ(api.sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        for (const std::string& sql : statements) {
            EXPECT_EQ(api.sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        }
        api.sqlite3_close(db);
    }
    void fill() {
        centre_->replaceIdentifiers(&server_, "shop", "", "", "Catalog", {"shop"}, {});
        centre_->replaceIdentifiers(&server_, "other", "", "", "Catalog", {"other"}, {});
        centre_->replaceIdentifiers(&server_, "shop", "public", "", "Schema", {"public"}, {});
        centre_->replaceIdentifiers(&server_, "shop", "public", "", "Table", {"orders", "Items"}, {});
        centre_->replaceIdentifiers(&server_, "shop", "public", "", "View", {"v"}, {});
        centre_->replaceIdentifiers(&server_, "shop", "public", "orders", "Field", {"id", "total"}, {"int4"});
        centre_->replaceIdentifiers(&server_, "shop", "sales", "", "Table", {"s"}, {});
        centre_->replaceIdentifiers(&server_, "other", "public", "", "Table", {"elsewhere"}, {});
        centre_->replaceIdentifiers(&server_, "shop", "public", "", "Odd", {"strange"}, {});
    }

    CSAppFactory app_;
    CMServer_PGSQL server_;
    CMCatalog_PGSQL* catalog_ = nullptr;  // owned by the server
    CMSchema_PGSQL* schema_ = nullptr;    // owned by the catalog
    std::unique_ptr<CSIdentifierCacheCenter> centre_;
};

TEST_F(IdentifierCacheTest, AbsentFileIsNeverCreatedByReadersAndTheFirstWriteMakesTheSchema) {
    EXPECT_EQ(centre_->findIdentifiers(schema_, "", "", 0, nullptr), -1);
    EXPECT_EQ(centre_->lastUpdateTime(schema_), -1);
    centre_->clearCache(schema_);
    EXPECT_FALSE(std::filesystem::exists(path()));
    centre_->closeAllDatabases();

    centre_->replaceIdentifiers(&server_, "shop", "public", "", "Table", {}, {});  // no names: nothing at all
    EXPECT_FALSE(std::filesystem::exists(path()));
    centre_->replaceIdentifiers(&server_, "shop", "public", "", "Table", {"orders"}, {});
    EXPECT_TRUE(std::filesystem::exists(path()));
    std::int32_t count = 0;
    EXPECT_EQ(find(schema_, 0x4000, "", "", &count), std::set<std::string>{"14:shop.public..orders()"});
    EXPECT_EQ(count, 1);
}

TEST_F(IdentifierCacheTest, OldVersionAndDamagedFilesAreRebuiltEmpty) {
    for (const char* reader : {"writer first", "reader first"}) {
        rawFile({"CREATE TABLE CacheInfo AS SELECT 5 Version",
                 "CREATE TABLE IdentifierCache (CatalogName, SchemaName, ObjectHolderName, ObjectName, ObjectInfo, "
                 "ObjectType)",
                 "INSERT INTO IdentifierCache VALUES ('shop','public','','stale','','Table')"});
        auto centre = std::make_unique<CSIdentifierCacheCenter>(&app_);
        if (std::string(reader) == "writer first") {
            centre->replaceIdentifiers(&server_, "shop", "public", "", "View", {"v"}, {});
        }
        std::set<std::string> rows;
        centre->findIdentifiers(schema_, "", "", 0x4000, [&rows](STIdentifier& id) { rows.insert(id.name); });
        EXPECT_TRUE(rows.empty()) << reader;
        centre->closeAllDatabases();
        std::filesystem::remove_all(tmp.file("conn"));
    }
    std::filesystem::create_directories(tmp.file("conn"));
    std::ofstream(path()) << "this is not a database at all, just bytes" << std::string(4096, 'x');
    centre_->replaceIdentifiers(&server_, "shop", "public", "", "Table", {"t"}, {});
    EXPECT_EQ(find(schema_, 0x4000), std::set<std::string>{"14:shop.public..t()"});
}

TEST_F(IdentifierCacheTest, MasksAndScopesChooseTheRows) {
    fill();
    struct Case {
        CMHolder* holder;
        std::uint32_t mask;
        std::string parent;
        std::string grandparent;
        std::set<std::string> rows;
    };
    const std::vector<Case> cases = {
        {schema_, 0xC000, "", "", {"14:shop.public..orders()", "14:shop.public..Items()", "15:shop.public..v()"}},
        // Database scope: the database's tables in every schema, and every database of the server.
        {catalog_, 0x4400, "", "",
         {"10:shop...shop()", "10:other...other()", "14:shop.public..orders()", "14:shop.public..Items()",
          "14:shop.sales..s()"}},
        {&server_, 0x4000, "", "",
         {"14:shop.public..orders()", "14:shop.public..Items()", "14:shop.sales..s()", "14:other.public..elsewhere()"}},
        {schema_, 0x2000, "orders", "public", {"13:shop.public.orders.id(int4)", "13:shop.public.orders.total()"}},
        {catalog_, 0x4000, "SALES", "", {"14:shop.sales..s()"}},  // scope names ignore case
        // Mask 0 with a parent: every kind under that parent; without: every row of the scope, odd words too.
        {schema_, 0, "orders", "", {"13:shop.public.orders.id(int4)", "13:shop.public.orders.total()"}},
        // A schema scope lets its database's schemas through, not the databases (their schema name is empty).
        {schema_, 0, "", "",
         {"11:shop.public..public()", "14:shop.public..orders()",
          "14:shop.public..Items()", "15:shop.public..v()", "13:shop.public.orders.id(int4)",
          "13:shop.public.orders.total()", "0:shop.public..strange()"}},
        {schema_, 0x1, "", "", {}},  // selects no kind: no statement, no rows
    };
    for (const Case& c : cases) EXPECT_EQ(find(c.holder, c.mask, c.parent, c.grandparent), c.rows) << c.mask;
}

TEST_F(IdentifierCacheTest, QuotedNamesFollowTheServerKind) {
    centre_->replaceIdentifiers(&server_, "shop", "public", "", "Table", {"Items", "plain"}, {});
    std::set<std::string> quoted;
    centre_->findIdentifiers(schema_, "", "", 0x4000, [&quoted](STIdentifier& id) { quoted.insert(id.quotedName); });
    EXPECT_EQ(quoted, (std::set<std::string>{"\"Items\"", "plain"}));
}

TEST_F(IdentifierCacheTest, UpdateTimeFallsBackFromSchemaToDatabaseToServer) {
    centre_->replaceIdentifiers(&server_, "shop", "public", "", "Table", {"t"}, {});
    EXPECT_EQ(centre_->lastUpdateTime(schema_), -1);
    centre_->markCacheUpdated(&server_, "", "", 100);
    EXPECT_EQ(centre_->lastUpdateTime(schema_), 100);
    centre_->markCacheUpdated(&server_, "SHOP", "", 4102444800);  // past 2038: kept whole
    EXPECT_EQ(centre_->lastUpdateTime(schema_), 4102444800);
    centre_->markCacheUpdated(&server_, "shop", "public", 300);
    EXPECT_EQ(centre_->lastUpdateTime(schema_), 300);
    EXPECT_EQ(centre_->lastUpdateTime(catalog_), 4102444800);
    EXPECT_EQ(centre_->lastUpdateTime(&server_), 100);
    centre_->closeAllDatabases();
    rawFile({"UPDATE CacheUpdateInfo SET UpdateTime = 'soon' WHERE SchemaName = 'public'"});
    EXPECT_EQ(centre_->lastUpdateTime(schema_), -1);
}

TEST_F(IdentifierCacheTest, ReplacingAndMirroringTouchOnlyTheirGroup) {
    fill();
    using Task = CSIdentifierCacheCenter::MirrorTask;
    // A schema's table list t1, t2 after orders and Items: the views stay.
    centre_->runMirror(Task{path(), 476, "shop", "public", "", {"t1", "t2"}, false});
    EXPECT_EQ(find(schema_, 0xC000),
              (std::set<std::string>{"14:shop.public..t1()", "14:shop.public..t2()", "15:shop.public..v()"}));
    // An empty list leaves its group as it was.
    centre_->runMirror(Task{path(), 544, "shop", "public", "", {}, false});
    EXPECT_EQ(find(schema_, 0x8000).size(), 1u);
    // A database's schema list without "public": its rows in this database go, other databases keep theirs; the
    // schemas not cached yet are added.
    centre_->runMirror(Task{path(), 406, "shop", "", "", {"sales", "new"}, true});
    EXPECT_TRUE(find(schema_, 0x4000).empty());
    EXPECT_EQ(find(catalog_, 0x800), (std::set<std::string>{"11:shop.new..new()", "11:shop.sales..sales()"}));
    EXPECT_EQ(find(&server_, 0x4000),
              (std::set<std::string>{"14:shop.sales..s()", "14:other.public..elsewhere()"}));
    // The server's database list without "other": every row of that database goes, whatever the case it was
    // stored in.
    centre_->replaceIdentifiers(&server_, "OTHER", "x", "", "Table", {"upper"}, {});
    centre_->runMirror(Task{path(), 21, "", "", "", {"shop"}, true});
    EXPECT_EQ(find(&server_, 0x4400), (std::set<std::string>{"10:shop...shop()", "14:shop.sales..s()"}));
}

TEST_F(IdentifierCacheTest, ClearEmptiesTheFileWhileAReaderHasItOpen) {
    fill();
    centre_->markCacheUpdated(&server_, "shop", "", 5);
    EXPECT_FALSE(find(schema_, 0).empty());
    centre_->clearCache(schema_);
    EXPECT_TRUE(find(schema_, 0).empty());
    EXPECT_EQ(centre_->lastUpdateTime(schema_), -1);
}

TEST_F(IdentifierCacheTest, WritersAndReadersRunTogether) {
    centre_->replaceIdentifiers(&server_, "shop", "public", "", "Table", {"a"}, {});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < 20; ++i) {
                centre_->replaceIdentifiers(&server_, "shop", "public", "", "Table",
                                            {"t" + std::to_string(t), "u" + std::to_string(i)}, {});
            }
        });
        threads.emplace_back([this] {
            for (int i = 0; i < 20; ++i) {
                // A group is replaced in one transaction: a reader sees two names, never none or four.
                const std::size_t rows = find(schema_, 0x4000).size();
                EXPECT_TRUE(rows == 1 || rows == 2) << rows;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(find(schema_, 0x4000).size(), 2u);
}

}  // namespace
}  // namespace corelline::test
