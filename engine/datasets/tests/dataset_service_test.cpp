// The dataset service on a model filled by hand: cell reads, grid texts, field names, row editing with change
// tracking, the factories, and the row statements of the dataset SQL provider.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/datasets/CSDataset.h"
#include "engine/datasets/CSDatasetSQLProvider.h"
#include "engine/datasets/ICSDatasetSamplerFactory.h"
#include "engine/model/CMServerSettings.h"
#include "engine/model/ICMServerSettingsSupport.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

ICSAppFactory* app() { return CSAppFactory::instance(); }

using Cell = std::optional<std::string>;

// A PostgreSQL dataset with the given (name, type OID) fields and rows of cells (nullopt is SQL NULL).
std::unique_ptr<CMDataset> makeDataset(const std::vector<std::pair<std::string, int>>& fields,
                                       const std::vector<std::vector<Cell>>& rows) {
    auto dataset = std::make_unique<CMDataset_PGSQL>(90600);
    for (const auto& [name, oid] : fields) {
        auto* field = new CMDatasetField_PGSQL();
        field->name = field->secondName = name;
        field->typeOid = oid;
        dataset->addField(field);
    }
    for (const auto& cells : rows) {
        auto* row = new CMDatasetRow(dataset.get());
        for (const Cell& cell : cells) {
            row->appendValue(cell ? cell->data() : nullptr, cell ? cell->size() : 0);
        }
        dataset->addRow(row);
    }
    return dataset;
}

std::unique_ptr<ICSDataset> serviceFor(CMDataset* dataset) {
    return std::unique_ptr<ICSDataset>(app()->getDatasetFactory()->createDatasetOfType(dataset->getObjectType(), dataset));
}

TEST(DatasetServiceTest, FieldNamesGetACounterForEachEarlierTwin) {
    auto dataset = makeDataset({{"id", 23}, {"name", 25}, {"id", 23}, {"id", 20}}, {});
    auto service = serviceFor(dataset.get());
    const std::vector<std::string> expected = {"id", "name", "id(1)", "id(2)", ""};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(service->obtainFieldNameAtIndex(i), expected[static_cast<std::size_t>(i)]);
    EXPECT_EQ(service->findField("id")->index, 0);
    EXPECT_EQ(service->obtainFieldTypeByName("name"), 8);
    EXPECT_EQ(service->obtainFieldTypeAtIndex(9), 0);
    EXPECT_EQ(service->obtainFieldDetailAtIndex(0), nullptr);
}

struct DisplayCase {
    int oid;
    Cell value;
    std::string shown;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.oid << " shown as '" << c.shown << "'"; }

class GridTextTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(GridTextTest, ShownByDataType) {
    const DisplayCase& c = GetParam();
    auto dataset = makeDataset({{"v", c.oid}}, {{c.value}});
    auto service = serviceFor(dataset.get());
    EXPECT_EQ(service->obtainDisplayData(dataset->rowAt(0), 0), c.shown);
    EXPECT_EQ(service->obtainDisplayData(dataset->rowAt(0), "v"), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, GridTextTest,
    ::testing::Values(DisplayCase{701, "1.500", "1.5"}, DisplayCase{701, "2.000", "2"}, DisplayCase{701, "120", "120"},
                      DisplayCase{701, ".000", "0"}, DisplayCase{701, "10.50", "10.5"},
                      DisplayCase{1700, "10.500", "10.500"}, DisplayCase{25, std::string(2048, 'x'), "(LOB) 2.00 KB"},
                      DisplayCase{25, std::string("\xFF"), "(LOB)"}, DisplayCase{17, std::string(10, '\0'), "(BLOB) 10 bytes"},
                      DisplayCase{1043, "plain", "plain"}, DisplayCase{1043, std::nullopt, ""},
                      DisplayCase{1043, "", ""}));

TEST(DatasetServiceTest, TypedReadsOfCells) {
    auto dataset = makeDataset({{"t", 1043}, {"b", 16}, {"d", 1082}, {"ts", 1114}, {"tm", 1083}},
                               {{"abc", "Yes", "2020/05/01", "2021/03/04 05:06:07", "12:34:56"},
                                {"99999999999", "ON", "2020-05-01", "2021-03-04 05:06:07.5+02", "00:00:00"},
                                {"42", "2", std::nullopt, "garbage", "25:00:00"},
                                {"-7", "", "", "", ""}});
    auto service = serviceFor(dataset.get());
    CMDatasetRow* r0 = dataset->rowAt(0);
    CMDatasetRow* r1 = dataset->rowAt(1);
    CMDatasetRow* r2 = dataset->rowAt(2);
    CMDatasetRow* r3 = dataset->rowAt(3);
    EXPECT_EQ(service->obtainInt(r0, 0), 0);
    EXPECT_EQ(service->obtainInt(r1, 0), 0);  // out of 32-bit range
    EXPECT_EQ(service->obtainInt64(r1, 0), 99999999999);
    EXPECT_EQ(service->obtainInt(r2, "t"), 42);
    EXPECT_EQ(service->obtainUInt64(r2, 0), 42u);
    EXPECT_DOUBLE_EQ(service->obtainDouble(r2, 0), 42.0);
    EXPECT_FLOAT_EQ(service->obtainFloat(r3, 0), -7.0f);
    EXPECT_EQ(service->obtainInt(r0, "nosuch"), 0);
    EXPECT_TRUE(service->obtainBool(r0, 1));
    EXPECT_TRUE(service->obtainBool(r1, 1));
    EXPECT_FALSE(service->obtainBool(r2, 1));
    EXPECT_FALSE(service->obtainBool(r3, 1));
    EXPECT_FALSE(service->obtainBool(r2, 2));

    const STDateTime date = service->obtainDateTime(r0, "d");
    EXPECT_EQ(date.year, 2020);
    EXPECT_EQ(date.month, 5);
    EXPECT_EQ(date.day, 1);
    const STDateTime stamp = service->obtainDateTime(r1, "ts");
    EXPECT_EQ(stamp.second, 7);
    EXPECT_EQ(service->obtainDateTime(r0, "ts").hour, 5);
    EXPECT_EQ(service->obtainDateTime(r0, "tm").minute, 34);
    EXPECT_EQ(service->obtainDateTime(r1, "tm").year, 0);  // every part 0: no date
    EXPECT_EQ(service->obtainDateTime(r2, "tm").hour, 0);  // hour 25 does not parse
    EXPECT_EQ(service->obtainDateTime(r2, "ts").year, 0);
    EXPECT_EQ(service->obtainDateTime(r0, "t").year, 0);  // no formats for text

    EXPECT_TRUE(service->obtainDataIsNull(r2, 2));
    EXPECT_FALSE(service->obtainDataIsNull(r3, 2));
    EXPECT_TRUE(service->obtainDataIsNull(r3, 9));
    EXPECT_TRUE(service->obtainDataIsExist(r3, 0));
    EXPECT_FALSE(service->obtainDataIsExist(nullptr, 0));
    EXPECT_FALSE(service->obtainDataIsExist(r3, "nosuch"));

    const unsigned char* bytes = nullptr;
    std::uint64_t length = 77;
    service->obtainRawData(r0, 9, bytes, length);
    EXPECT_EQ(length, 77u);  // no cell: outputs untouched
    service->obtainRawData(r0, "t", bytes, length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), length), "abc");
    EXPECT_EQ(service->obtainStringData(r0, 0), "abc");
}

TEST(DatasetServiceTest, SQLTextModeShowsLiteralsAndCachesThem) {
    auto dataset = makeDataset({{"i", 23}, {"t", 25}, {"b", 17}},
                               {{"42", "it's \\", std::string("\x01\x5C", 2)}, {std::nullopt, "x", std::nullopt}});
    auto service = serviceFor(dataset.get());
    service->setSQLTextMode(true);
    EXPECT_EQ(service->obtainFieldTypeAtIndex(0), 7);
    CMDatasetRow* row = dataset->rowAt(0);
    EXPECT_EQ(service->obtainDisplayData(row, 0), "42");
    EXPECT_EQ(service->obtainDisplayData(row, 1), "E'it''s \\\\'");
    EXPECT_EQ(service->obtainDisplayData(row, 2).substr(0, 2), "E'");
    EXPECT_TRUE(row->sqlText(1).exists());
    EXPECT_FALSE(row->isValueEdited(1));
    EXPECT_EQ(service->obtainDisplayData(dataset->rowAt(1), 0), "NULL");
    service->updateData(1, 0, "typed", 5);
    EXPECT_EQ(service->obtainDisplayData(row, 1), "typed");
    service->setSQLTextMode(false);
    EXPECT_FALSE(dataset->sqlTextMode);
}

// Ten rows "0" to "9" in one text column.
std::unique_ptr<CMDataset> tenRows() {
    std::vector<std::vector<Cell>> rows;
    for (int i = 0; i < 10; ++i) rows.push_back({std::to_string(i)});
    return makeDataset({{"v", 25}}, rows);
}

std::vector<std::uint32_t> changedKeys(const CMDataset& dataset) {
    std::vector<std::uint32_t> keys;
    for (const auto& entry : dataset.getChangedRows()) {
        keys.push_back(entry.first);
        EXPECT_EQ(dataset.rowAt(static_cast<std::int32_t>(entry.first)), entry.second);
    }
    return keys;
}

TEST(RowEditingTest, StatesAndChangeMapFollowEveryOperation) {
    auto dataset = tenRows();
    auto service = serviceFor(dataset.get());
    service->addRow();
    service->addRow();
    EXPECT_EQ(service->obtainRowStatus(10), kRowInserted);
    EXPECT_EQ(changedKeys(*dataset), (std::vector<std::uint32_t>{10, 11}));
    EXPECT_TRUE(dataset->rowAt(11)->value(0).isNull());
    service->deleteRow(10);
    EXPECT_EQ(dataset->getRows().count(), 11u);
    EXPECT_EQ(changedKeys(*dataset), (std::vector<std::uint32_t>{10}));

    service->updateData(0, 3, "x", 1);
    service->updateData(0, 3, "y", 1);
    EXPECT_EQ(service->obtainRowStatus(3), kRowModified);
    EXPECT_TRUE(service->obtainCellIsChanged(0, 3));
    EXPECT_EQ(changedKeys(*dataset), (std::vector<std::uint32_t>{3, 10}));

    service->deleteRow(5);
    service->removeRowAtIndex(2);
    EXPECT_EQ(changedKeys(*dataset), (std::vector<std::uint32_t>{2, 4, 9}));
    EXPECT_EQ(service->obtainRowStatus(4), kRowDeleted);

    // A row of another dataset is left to its holder; the map does not move.
    auto other = tenRows();
    service->removeRow(other->rowAt(0));
    EXPECT_EQ(other->getRows().count(), 10u);
    service->removeRow(dataset->rowAt(0));
    EXPECT_EQ(changedKeys(*dataset), (std::vector<std::uint32_t>{1, 3, 8}));

    // Out-of-range indexes change nothing.
    service->updateData(0, 99, "z", 1);
    service->updateData(5, 0, "z", 1);
    service->deleteRow(-1);
    service->cancelCell(0, 99);
    service->removeRowAtIndex(99);
    EXPECT_EQ(service->obtainRowStatus(99), kRowUnchanged);
    EXPECT_EQ(changedKeys(*dataset), (std::vector<std::uint32_t>{1, 3, 8}));
}

TEST(RowEditingTest, CancelCellAndCancelAll) {
    auto twoColumns = makeDataset({{"a", 25}, {"b", 25}}, {{"1", "2"}, {"3", "4"}, {"5", "6"}, {"7", "8"}});
    auto service = serviceFor(twoColumns.get());
    service->updateData(0, 0, "x", 1);
    service->updateData(1, 0, "y", 1);
    service->cancelCell(0, 0);
    EXPECT_EQ(service->obtainRowStatus(0), kRowModified);
    service->cancelCell(1, 0);
    EXPECT_EQ(service->obtainRowStatus(0), kRowUnchanged);
    EXPECT_FALSE(service->isDatasetChanged());

    // Inserted, modified, deleted, inserted.
    service->addRow();
    service->updateData(0, 1, "m", 1);
    service->deleteRow(2);
    service->updateData(1, 2, "d", 1);
    service->cancelCell(1, 2);  // a deleted row stays deleted and listed
    EXPECT_EQ(service->obtainRowStatus(2), kRowDeleted);
    service->addRow();
    service->updateData(0, 5, "n", 1);
    EXPECT_EQ(changedKeys(*twoColumns), (std::vector<std::uint32_t>{1, 2, 4, 5}));
    twoColumns->getRows().insert(0, twoColumns->getRows().at(4));  // an inserted row first
    twoColumns->getRows().removeAt(5);
    twoColumns->getChangedRows().clear();
    service->cancelAll();
    EXPECT_FALSE(service->isDatasetChanged());
    ASSERT_EQ(twoColumns->getRows().count(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(service->obtainRowStatus(i), kRowUnchanged);
    EXPECT_EQ(service->obtainStringData(twoColumns->rowAt(1), 0), "3");
    EXPECT_EQ(service->obtainStringData(twoColumns->rowAt(2), 1), "6");
}

TEST(RowEditingTest, EditableNeedsTheModelFlagAndAnUpdatableField) {
    auto dataset = makeDataset({{"a", 25}, {"b", 25}}, {{"1", "2"}});
    dataset->fieldAt(1)->updatable = false;
    auto service = serviceFor(dataset.get());
    EXPECT_FALSE(service->isCellEditable(0, 0));
    dataset->editable = true;
    EXPECT_TRUE(service->isEditable());
    EXPECT_TRUE(service->isCellEditable(0, 0));
    EXPECT_FALSE(service->isCellEditable(1, 0));
    EXPECT_FALSE(service->isCellEditable(0, 1));
    EXPECT_FALSE(service->isFieldUpdatable(1));
}

class HTTPSettings : public CMServerSettings, public ICMServerSettingsSupportHTTP {
public:
    explicit HTTPSettings(bool uses) : CMServerSettings(ObjectType::CMServerSettings_PGSQL), uses_(uses) {}
    std::int32_t getServerType() const override { return 2; }
    CMServerSettings* clone() const override { return new HTTPSettings(uses_); }
    void clearSavePassword() override {}
    bool getUseHttpTunnel() const override { return uses_; }
    CMHTTPTunnel* getHttpTunnel() const override { return nullptr; }
    void forgetHttpTunnelPasswords() override {}

private:
    bool uses_;
};

TEST(DatasetFactoryTest, ServicesByKindSettingsAndType) {
    ICSDatasetFactory* factory = app()->getDatasetFactory();
    CMDataset_PGSQL dataset;
    HTTPSettings tunnel(true);
    HTTPSettings direct(false);
    std::unique_ptr<ICSDataset> plain(factory->createDataset(2, &dataset, nullptr));
    EXPECT_NE(dynamic_cast<CSDataset_PGSQL*>(plain.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CSDataset_PGSQL_HTTP*>(plain.get()), nullptr);
    std::unique_ptr<ICSDataset> viaDirect(factory->createDataset(2, &dataset, &direct));
    EXPECT_EQ(dynamic_cast<CSDataset_PGSQL_HTTP*>(viaDirect.get()), nullptr);
    std::unique_ptr<ICSDataset> http(factory->createDataset(2, &dataset, &tunnel));
    EXPECT_NE(dynamic_cast<CSDataset_PGSQL_HTTP*>(http.get()), nullptr);
    std::unique_ptr<ICSDataset> streamingHTTP(factory->createStreamingDataset(2, &dataset, &tunnel, 500));
    auto* asHTTP = dynamic_cast<CSDataset_PGSQL_HTTP*>(streamingHTTP.get());
    ASSERT_NE(asHTTP, nullptr);
    EXPECT_EQ(asHTTP->targetPosition(), -1);
    std::unique_ptr<ICSDataset> streaming(factory->createStreamingDataset(2, &dataset, nullptr, 500));
    EXPECT_EQ(dynamic_cast<CSDataset_PGSQL*>(streaming.get())->targetPosition(), 500);
    EXPECT_EQ(factory->createDataset(1, &dataset, nullptr), nullptr);
    EXPECT_EQ(factory->createStreamingDataset(5, &dataset, nullptr, 1), nullptr);
    EXPECT_EQ(factory->createDatasetOfType(71, &dataset), nullptr);
    std::unique_ptr<ICSDataset> ofType76(factory->createDatasetOfType(76, &dataset));
    EXPECT_NE(dynamic_cast<CSDataset_PGSQL_HTTP*>(ofType76.get()), nullptr);
    EXPECT_EQ(factory->createDocumentDataset(2, &dataset), nullptr);

    ICSDatasetBinaryFetcherFactory* fetchers = app()->getDatasetBinaryFetcherFactory();
    CMDataset_PGSQL_HTTP overTunnel;
    EXPECT_EQ(fetchers->createBinaryFetcherForDataset(nullptr, &overTunnel, nullptr, "s", "t"), nullptr);
    EXPECT_EQ(fetchers->createBinaryFetcher(7, nullptr, &dataset, nullptr, "s", "t"), nullptr);
    std::unique_ptr<ICSDatasetBinaryFetcher> fetcher(
        fetchers->createBinaryFetcherForDataset(nullptr, &dataset, nullptr, "s", "t"));
    EXPECT_NE(fetcher, nullptr);
    EXPECT_EQ(app()->getDatasetSamplerFactory()->createSampler(2), nullptr);
}

// ---- the dataset SQL provider

struct ProviderFixture {
    ProviderFixture() {
        auto add = [&](const std::string& name, int oid, bool key, bool serial) {
            auto* field = new CMDatasetField_PGSQL();
            field->name = field->secondName = name;
            field->typeOid = oid;
            field->primaryKey = key;
            field->autoIncrement = serial;
            dataset.addField(field);
        };
        add("id", 23, true, true);
        add("na\"me", 25, false, false);
        add("doc", 114, false, false);
        add("at", 600, false, false);
        add("bin", 17, false, false);
        row = new CMDatasetRow(&dataset);
        for (const Cell& cell : std::vector<Cell>{"7", "o'k", std::nullopt, "(1,2)", std::string("\x00\x41", 2)}) {
            row->appendValue(cell ? cell->data() : nullptr, cell ? cell->size() : 0);
        }
        dataset.addRow(row);
        provider.reset(app()->getDatasetSQLProviderFactory()->createDatasetSQLProvider(69));
    }
    void keysOff() {
        for (std::uint64_t i = 0; i < dataset.getFields().count(); ++i) {
            static_cast<CMDatasetField_PGSQL*>(dataset.getFields().at(i))->primaryKey = false;
        }
    }
    std::string one(const std::function<void(ICSDatasetSQLProvider::Statements&)>& build) {
        ICSDatasetSQLProvider::Statements statements{"stale"};
        build(statements);
        EXPECT_EQ(statements.size(), 1u);
        return statements.empty() ? "" : statements.front();
    }

    CMDataset_PGSQL dataset{90600};
    CMDatasetRow* row;
    std::unique_ptr<ICSDatasetSQLProvider> provider;
};

TEST(DatasetSQLProviderTest, GoldenStatementsAcrossServerVersions) {
    ProviderFixture f;
    f.row->setEditedValue(1, "it's \\ new", 10);
    f.row->setEditedValue(2, nullptr, 0);
    const auto& fields = f.dataset.getFields();
    struct Case {
        int version;
        std::string insert;
    };
    const Case cases[] = {
        {80000, "INSERT INTO \"s\".\"t\"(\"na\"\"me\", \"doc\") VALUES ('it''s \\\\ new', NULL)"},
        {80100, "INSERT INTO \"s\".\"t\"(\"na\"\"me\", \"doc\") VALUES (E'it''s \\\\ new', NULL)"},
        {80200, "INSERT INTO \"s\".\"t\"(\"na\"\"me\", \"doc\") VALUES (E'it''s \\\\ new', NULL) RETURNING *"},
        {90600, "INSERT INTO \"s\".\"t\"(\"na\"\"me\", \"doc\") VALUES (E'it''s \\\\ new', NULL) RETURNING *"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(f.one([&](auto& out) { f.provider->obtainInsertSQLs(*f.row, fields, "t", "s", c.version, false, true, out); }),
                  c.insert);
    }
    EXPECT_EQ(f.one([&](auto& out) { f.provider->obtainInsertSQLs(*f.row, fields, "t", "", 90600, true, false, out); }),
              "INSERT INTO \"t\" VALUES (it's \\ new, NULL) RETURNING *");
    EXPECT_EQ(f.one([&](auto& out) { f.provider->obtainUpdateSQLs(*f.row, fields, "t", "s", 90600, false, out); }),
              "UPDATE \"s\".\"t\" SET \"na\"\"me\" = E'it''s \\\\ new', \"doc\" = NULL WHERE \"id\" = 7");
    EXPECT_EQ(f.one([&](auto& out) { f.provider->obtainDeleteSQLs(*f.row, fields, "t", "s", 90600, out); }),
              "DELETE FROM \"s\".\"t\" WHERE \"id\" = 7");
    EXPECT_EQ(f.one([&](auto& out) { f.provider->obtainCellSQLs(*f.row, fields, "t", "s", 90600, 4, out); }),
              "SELECT \"bin\" FROM \"s\".\"t\" WHERE \"id\" = 7");
    // The generated key is a literal, whatever text it holds.
    EXPECT_EQ(f.one([&](auto& out) {
                  f.provider->obtainInsertedRowSQLs(*f.row, fields, "t", "s", 90600, "8; DROP TABLE t", false, out);
              }),
              "SELECT * FROM \"s\".\"t\" WHERE \"id\" = '8; DROP TABLE t'");
    f.row->setEditedValue(0, "9", 1);  // the user typed the key
    EXPECT_EQ(f.one([&](auto& out) { f.provider->obtainInsertedRowSQLs(*f.row, fields, "t", "s", 90600, "", false, out); }),
              "SELECT * FROM \"s\".\"t\" WHERE \"id\" = 9");
    EXPECT_EQ(f.one([&](auto& out) { f.provider->obtainUpdatedRowSQLs(*f.row, fields, "t", "s", 90600, false, out); }),
              "SELECT * FROM \"s\".\"t\" WHERE \"id\" = 9");

    f.keysOff();
    EXPECT_EQ(f.one([&](auto& out) { f.provider->obtainDeleteSQLs(*f.row, fields, "t", "s", 90600, out); }),
              "DELETE FROM \"s\".\"t\" WHERE \"id\" = 7 AND \"na\"\"me\" = 'o''k' AND \"doc\" IS NULL AND \"at\" ~= "
              "'(1,2)' AND \"bin\" = E'\\\\000A'::bytea");
    EXPECT_EQ(f.one([&](auto& out) { f.provider->obtainUpdatedRowSQLs(*f.row, fields, "t", "", 90600, true, out); }),
              "SELECT * FROM \"t\" WHERE \"id\" = 9 AND \"na\"\"me\" = it's \\ new AND \"doc\" IS NULL AND \"at\" ~= "
              "'(1,2)' AND \"bin\" = E'\\\\000A'::bytea LIMIT 1");
    EXPECT_EQ(f.one([&](auto& out) { f.provider->obtainInsertedRowSQLs(*f.row, fields, "t", "", 90600, "", false, out); }),
              "SELECT * FROM \"t\" WHERE \"id\" = 9 AND \"na\"\"me\" = E'it''s \\\\ new' AND \"doc\" IS NULL LIMIT 1");
    f.row->setEditedValue(2, "{\"a\":1}", 7);
    EXPECT_EQ(f.provider->obtainRowWhereSQL(*f.row, fields, true, 90600, false, nullptr).find("\"doc\"::VARCHAR = '{\"a\":1}'") !=
                  std::string::npos,
              true);
}

TEST(DatasetSQLProviderTest, LiteralsByDataType) {
    ProviderFixture f;
    auto literal = [&](int oid, const std::string& value) {
        CMDatasetField_PGSQL field;
        field.typeOid = oid;
        return f.provider->obtainFieldValueSQL(field, CODatasetValue(reinterpret_cast<const unsigned char*>(value.data()),
                                                                     value.size(), 65001));
    };
    EXPECT_EQ(literal(23, "42"), "42");
    EXPECT_EQ(literal(20, "-42"), "-42");
    EXPECT_EQ(literal(23, "abc"), "'abc'");
    EXPECT_EQ(literal(23, "1; DELETE FROM t"), "'1; DELETE FROM t'");  // a digit alone does not make a number
    EXPECT_EQ(literal(23, "1e5"), "'1e5'");
    EXPECT_EQ(literal(25, "a'b"), "'a''b'");
    EXPECT_EQ(literal(25, "a\\"), "E'a\\\\'");
    EXPECT_EQ(literal(17, "\\"), "E'\\\\\\\\'::bytea");
    CMDatasetField_PGSQL text;
    text.typeOid = 25;
    EXPECT_EQ(f.provider->obtainFieldValueSQL(text, CODatasetValue(nullptr, 0, 0)), "''");

    std::unique_ptr<ICSDatasetSQLProvider> odbc(app()->getDatasetSQLProviderFactory()->createDatasetSQLProvider(70));
    ASSERT_NE(odbc, nullptr);
    ICSDatasetSQLProvider::Statements untouched{"kept"};
    odbc->obtainInsertSQLs(*f.row, f.dataset.getFields(), "t", "s", 90600, false, true, untouched);
    odbc->obtainDeleteSQLs(*f.row, f.dataset.getFields(), "t", "s", 90600, untouched);
    EXPECT_EQ(untouched, ICSDatasetSQLProvider::Statements{"kept"});
    EXPECT_EQ(odbc->obtainFieldValueSQL(text, CODatasetValue()), "");
    EXPECT_EQ(app()->getDatasetSQLProviderFactory()->createDatasetSQLProvider(71), nullptr);

    // Providers share the factory's one PostgreSQL helper and leave it alive.
    auto* first = static_cast<CSDatasetSQLProvider*>(f.provider.get());
    std::unique_ptr<ICSDatasetSQLProvider> second(app()->getDatasetSQLProviderFactory()->createDatasetSQLProvider(76));
    EXPECT_EQ(first->sqlHelperFactory(), static_cast<CSDatasetSQLProvider*>(second.get())->sqlHelperFactory());
}

}  // namespace
}  // namespace corelline::test
