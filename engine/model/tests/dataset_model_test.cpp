// The dataset model: fields and their type codes, rows with fetched, edited and SQL-text values, the dataset's
// lists, copies and removals.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/model/CMDataset.h"
#include "engine/model/CMSQLResult.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

std::string text(const CODatasetValue& value) { return std::string(value.bytes()); }

CMDatasetField_PGSQL* pgField(const std::string& name, int oid) {
    auto* field = new CMDatasetField_PGSQL();
    field->name = field->secondName = name;
    field->typeOid = oid;
    return field;
}

// A dataset of `fields` text fields named f0, f1, ... and `rows` rows whose cells hold "r<row>c<column>".
std::unique_ptr<CMDataset> makeDataset(int fields, int rows, int codePage = 65001) {
    auto dataset = std::make_unique<CMDataset_PGSQL>(90600, codePage);
    for (int f = 0; f < fields; ++f) dataset->addField(pgField("f" + std::to_string(f), 25));
    for (int r = 0; r < rows; ++r) {
        auto* row = new CMDatasetRow(dataset.get());
        for (int f = 0; f < fields; ++f) {
            const std::string cell = "r" + std::to_string(r) + "c" + std::to_string(f);
            row->appendValue(cell.data(), cell.size());
        }
        dataset->addRow(row);
    }
    return dataset;
}

TEST(DatasetFieldTest, TypeCodesOfPostgreSQLAndODBCColumns) {
    const std::pair<int, int> pg[] = {{23, 1},   {21, 1},   {20, 3},    {26, 3},   {1700, 5}, {701, 6}, {25, 8},
                                      {114, 8},  {1043, 7}, {1082, 9},  {1083, 10}, {1266, 11}, {1114, 12},
                                      {11768, 12}, {1184, 13}, {17, 14}, {1560, 17}, {2950, 20}, {0, 7}};
    for (auto [oid, code] : pg) {
        CMDatasetField_PGSQL field;
        field.typeOid = oid;
        EXPECT_EQ(field.type(), code) << oid;
        field.isEnum = true;
        EXPECT_EQ(field.type(), 15) << oid;
    }
    const std::pair<int, int> odbc[] = {{-5, 1}, {4, 1}, {2, 6}, {3, 6}, {91, 9}, {-154, 10}, {93, 12},
                                        {-155, 13}, {-4, 14}, {-7, 17}, {0, 7}, {12, 7}};
    for (auto [sqlType, code] : odbc) {
        CMDatasetField_ODBC field;
        field.sqlType = static_cast<std::int16_t>(sqlType);
        field.isUnsigned = false;
        EXPECT_EQ(field.type(), code) << sqlType;
    }
    CMDatasetField_ODBC unsignedBig;
    unsignedBig.sqlType = -5;
    EXPECT_EQ(unsignedBig.type(), 2);
    EXPECT_EQ(CMDatasetField_ODBC().type(), 7);
    EXPECT_EQ(CMDatasetField().type(), 0);
    CMDatasetField_PGSQL interval;
    interval.typeOid = 1186;
    EXPECT_TRUE(interval.isGeometricOrInterval());
}

TEST(DatasetFieldTest, CopiesOwnTheirLabelsAndKeepEveryMember) {
    auto source = std::make_unique<CMDatasetField_PGSQL>();
    source->name = "mood";
    source->enumLabels = {"sad", "ok", "happy"};
    source->updatable = false;
    source->primaryKey = true;
    source->typeModifier = 12;
    std::unique_ptr<CMDatasetField_PGSQL> copy(source->copy());
    source.reset();
    EXPECT_EQ(copy->enumLabels, (std::vector<std::string>{"sad", "ok", "happy"}));
    EXPECT_FALSE(copy->updatable);
    EXPECT_TRUE(copy->primaryKey);
    EXPECT_EQ(copy->typeModifier, 12);
    CMDatasetField_ODBC odbc;
    odbc.octetLength = 99;
    std::unique_ptr<CMDatasetField_ODBC> odbcCopy(odbc.copy());
    EXPECT_EQ(odbcCopy->octetLength, 99);
}

TEST(DatasetRowTest, NullEmptyEditedAndSQLTextCells) {
    CMDatasetRow row(nullptr);
    row.appendValue(nullptr, 5);
    row.appendValue("", 0);
    row.appendValue("abc", 3);
    EXPECT_TRUE(row.value(0).isNull());
    EXPECT_EQ(row.value(0).length(), 0u);
    EXPECT_FALSE(row.value(1).isNull());
    EXPECT_EQ(row.value(1).length(), 0u);
    EXPECT_FALSE(row.value(9).exists());

    row.setEditedValue(2, "xyz!", 4);
    EXPECT_EQ(text(row.value(2)), "abc");
    EXPECT_EQ(text(row.currentValue(2)), "xyz!");
    EXPECT_TRUE(row.isValueEdited(2));

    row.setSQLText(1, "''", 2);
    EXPECT_TRUE(row.isExtended(1));
    EXPECT_FALSE(row.isValueEdited(1));
    EXPECT_EQ(text(row.sqlText(1)), "''");
    EXPECT_EQ(row.sqlText(1).codePage(), 0);
    EXPECT_FALSE(row.sqlText(0).exists());

    row.setValue(2, "new value", 9);
    EXPECT_FALSE(row.isValueEdited(2));
    EXPECT_EQ(text(row.value(2)), "new value");
    row.setValue(2, "ab", 2);  // shorter: in place
    EXPECT_EQ(text(row.value(2)), "ab");
    row.setValue(2, row.value(2).data(), 1);  // bytes of its own block
    EXPECT_EQ(text(row.value(2)), "a");
    row.setValue(0, "grow", 4);
    row.setValue(1, row.value(0).data(), 4);  // grows while reading its own bytes
    EXPECT_EQ(text(row.value(1)), "grow");

    row.setEditedValue(0, nullptr, 0);
    EXPECT_TRUE(row.currentValue(0).isNull());
    EXPECT_TRUE(row.isValueEdited(0));
    row.removeValueAt(0);
    EXPECT_EQ(row.cellCount(), 2u);
    EXPECT_FALSE(row.isValueEdited(0));
    EXPECT_EQ(text(row.value(0)), "grow");
    row.removeValueAt(7);
    EXPECT_EQ(row.cellCount(), 2u);
}

TEST(DatasetRowTest, ARowMadeWithRoomGrowsBeyondItAndKeepsItsValues) {
    auto dataset = makeDataset(0, 0);
    std::unique_ptr<CMDatasetRow> row(CMDatasetRow::makeWithRoom(dataset.get(), 2, 6));
    row->appendValue("abc", 3);
    std::memcpy(row->appendValueSpace(3), "def", 3);
    row->appendValue(nullptr, 0);  // past the room: the values move to a block of their own
    row->appendValue("ghijkl", 6);
    row->setValue(0, "a longer value", 14);
    EXPECT_EQ(row->cellCount(), 4u);
    EXPECT_EQ(text(row->value(0)), "a longer value");
    EXPECT_EQ(text(row->value(1)), "def");
    EXPECT_TRUE(row->value(2).isNull());
    EXPECT_EQ(text(row->value(3)), "ghijkl");
    std::unique_ptr<CMDatasetRow> copy(row->copy());
    EXPECT_EQ(text(copy->value(3)), "ghijkl");
    std::unique_ptr<CMDatasetRow> empty(CMDatasetRow::makeWithRoom(nullptr, 0, 0));
    EXPECT_EQ(empty->cellCount(), 0u);
}

TEST(DatasetRowTest, RevertSettlesOnlyModifiedRows) {
    auto dataset = makeDataset(3, 1);
    CMDatasetRow* row = dataset->rowAt(0);
    for (CMDatasetRowState state : {kRowModified, kRowInserted, kRowDeleted}) {
        row->setEditedValue(0, "a", 1);
        row->setEditedValue(1, "b", 1);
        row->setState(state);
        row->revertValue(0);
        EXPECT_EQ(row->getState(), state);
        row->revertValue(1);
        EXPECT_EQ(row->getState(), state == kRowModified ? kRowUnchanged : state);
        EXPECT_EQ(text(row->currentValue(1)), "r0c1");
    }
    row->setEditedValue(2, "z", 1);
    row->setState(kRowDeleted);
    row->revertRow();
    EXPECT_EQ(row->getState(), kRowUnchanged);
    EXPECT_FALSE(row->isValueEdited(2));
}

TEST(DatasetRowTest, EditedValuesFromLongerRowsAndCodePages) {
    auto dataset = makeDataset(5, 1, 932);
    CMDatasetRow* five = dataset->rowAt(0);
    five->setEditedValue(4, "edited", 6);
    CMDatasetRow three(nullptr);
    for (const char* v : {"a", "b", "c"}) three.appendValue(v, 1);
    three.setEditedValuesFrom(*five);
    ASSERT_EQ(three.cellCount(), 5u);
    EXPECT_EQ(text(three.value(0)), "a");
    EXPECT_EQ(text(three.value(3)), "");
    EXPECT_FALSE(three.value(3).isNull());
    EXPECT_EQ(text(three.currentValue(3)), "r0c3");
    EXPECT_EQ(text(three.currentValue(4)), "edited");
    EXPECT_EQ(three.currentValue(4).codePage(), 0);  // stored while the row had no dataset

    three.setDataset(dataset.get());
    EXPECT_EQ(three.value(0).codePage(), 932);
    EXPECT_EQ(three.currentValue(4).codePage(), 0);  // an edit keeps the code page it had

    CMDatasetRow appended(dataset.get());
    appended.appendValuesOf(*five);
    EXPECT_EQ(text(appended.value(4)), "edited");
    EXPECT_FALSE(appended.isValueEdited(4));

    CMDatasetRow counted(dataset.get(), 3);
    EXPECT_EQ(counted.cellCount(), 3u);
    EXPECT_TRUE(counted.value(2).isNull());
    EXPECT_EQ(counted.value(2).codePage(), 932);
}

TEST(DatasetRowTest, CopiesCarryOnlyTheEditsTheSourceHas) {
    auto dataset = makeDataset(3, 1);
    CMDatasetRow* row = dataset->rowAt(0);
    row->setEditedValue(0, "e", 1);
    row->setSQLText(1, "'r0c1'", 6);  // SQL text only: no edit
    row->setState(kRowModified);
    std::unique_ptr<CMDatasetRow> copy(row->copy());
    EXPECT_EQ(copy->getState(), kRowModified);
    EXPECT_EQ(copy->getDataset(), dataset.get());
    EXPECT_TRUE(copy->isValueEdited(0));
    EXPECT_EQ(text(copy->currentValue(0)), "e");
    EXPECT_FALSE(copy->isValueEdited(1));
    EXPECT_EQ(text(copy->sqlText(1)), "'r0c1'");
    EXPECT_FALSE(copy->isExtended(2));
    EXPECT_EQ(text(copy->value(2)), "r0c2");
}

TEST(DatasetTest, CodePagesTypesAndFieldLookup) {
    EXPECT_EQ(CMDataset_PGSQL(0, 0).codePage, 65001);
    auto dataset = makeDataset(0, 0, 1252);
    EXPECT_EQ(dataset->codePage, 1252);
    dataset->addField(pgField("id", 23));
    dataset->addField(pgField("ID", 25));
    dataset->addField(pgField("id", 701));
    dataset->addField(nullptr);
    EXPECT_EQ(dataset->getFields().count(), 3u);
    EXPECT_EQ(dataset->findField("id")->index, 0);
    EXPECT_EQ(dataset->findField("ID")->index, 1);
    EXPECT_EQ(dataset->findField("Id"), nullptr);
    EXPECT_EQ(dataset->fieldTypeAt(-1), 0);
    EXPECT_EQ(dataset->fieldTypeAt(3), 0);
    EXPECT_EQ(dataset->fieldTypeAt(2), 6);
    dataset->sqlTextMode = true;
    EXPECT_EQ(dataset->fieldTypeAt(0), 7);
    EXPECT_EQ(dataset->fieldTypeByName("id"), 1);
    EXPECT_EQ(dataset->fieldTypeByName("none"), 0);
    EXPECT_EQ(dataset->fieldDetailAt(0), nullptr);

    auto* row = new CMDatasetRow(nullptr);
    row->appendValue("x", 1);
    dataset->addRow(row);
    EXPECT_EQ(row->value(0).codePage(), 1252);

    EXPECT_EQ(CMDataset_PGSQL_HTTP().getObjectType(), ObjectType::CMDataset_PGSQL_HTTP);
    EXPECT_EQ(CMDataset_ODBC().getObjectType(), ObjectType::CMDataset_ODBC);
}

TEST(DatasetTest, FieldAndColumnInsertionAndRemovalKeepIndexes) {
    auto dataset = makeDataset(3, 2);
    dataset->insertField(pgField("new", 25), 1);
    dataset->insertField(pgField("last", 25), 99);
    auto names = [&] {
        std::string all;
        for (std::uint64_t i = 0; i < dataset->getFields().count(); ++i) {
            CMDatasetField* field = dataset->getFields().at(i);
            EXPECT_EQ(field->index, static_cast<std::int32_t>(i));
            all += field->name + ",";
        }
        return all;
    };
    EXPECT_EQ(names(), "f0,new,f1,f2,last,");
    dataset->removeFieldAt(0);
    dataset->removeFieldAt(10);
    EXPECT_EQ(names(), "new,f1,f2,last,");
    dataset->removeFieldAt(0);
    dataset->removeFieldAt(2);
    EXPECT_EQ(names(), "f1,f2,");

    auto columns = makeDataset(3, 2);
    columns->removeColumnAt(1);
    EXPECT_EQ(columns->getFields().count(), 2u);
    for (int r = 0; r < 2; ++r) {
        CMDatasetRow* row = columns->rowAt(r);
        ASSERT_EQ(row->cellCount(), 2u);
        EXPECT_EQ(text(row->value(1)), "r" + std::to_string(r) + "c2");
    }
}

TEST(DatasetTest, RowsInsertRemoveSortAndCopy) {
    auto dataset = makeDataset(2, 3);
    dataset->insertRow(new CMDatasetRow(nullptr, 2), 99);  // past the end: appended
    dataset->insertRow(new CMDatasetRow(nullptr, 2), 0);
    EXPECT_EQ(dataset->getRows().count(), 5u);
    EXPECT_EQ(dataset->rowAt(0)->getDataset(), dataset.get());
    EXPECT_TRUE(dataset->rowAt(4)->value(0).isNull());

    // A row of another dataset is not deleted by this one.
    auto other = makeDataset(2, 1);
    EXPECT_FALSE(dataset->removeRow(other->rowAt(0)));
    EXPECT_EQ(text(other->rowAt(0)->value(0)), "r0c0");
    EXPECT_TRUE(dataset->removeRow(dataset->rowAt(0)));
    EXPECT_FALSE(dataset->removeRow(nullptr));
    EXPECT_EQ(dataset->getRows().count(), 4u);

    dataset->sortRows([](CMDatasetRow* const& a, CMDatasetRow* const& b) {
        return a->value(0).bytes() > b->value(0).bytes() ? 1 : (a->value(0).bytes() == b->value(0).bytes() ? 0 : -1);
    });
    EXPECT_EQ(text(dataset->rowAt(0)->value(0)), "r2c0");

    dataset->rowAt(1)->setEditedValue(1, "e", 1);
    dataset->rowAt(1)->setState(kRowModified);
    dataset->getChangedRows().emplace(1, dataset->rowAt(1));
    dataset->editable = true;
    std::unique_ptr<CMDataset> copy(dataset->copy());
    dataset.reset();
    EXPECT_EQ(copy->getObjectType(), ObjectType::CMDataset_PGSQL);
    EXPECT_EQ(copy->serverVersion, 0);
    EXPECT_TRUE(copy->editable);
    EXPECT_TRUE(copy->getChangedRows().empty());
    ASSERT_EQ(copy->getRows().count(), 4u);
    EXPECT_EQ(copy->rowAt(1)->getDataset(), copy.get());
    EXPECT_EQ(copy->rowAt(1)->getState(), kRowModified);
    EXPECT_EQ(text(copy->rowAt(1)->currentValue(1)), "e");
    EXPECT_EQ(copy->findField("f1")->index, 1);
}

TEST(SQLResultTest, OwnsItsDatasetAndReadsCommandStatusCounts) {
    auto* dataset = new CMDataset_PGSQL();
    CMSQLResult result(nullptr, dataset, nullptr);
    EXPECT_EQ(result.getObjectType(), ObjectType::CMSQLResult);
    EXPECT_TRUE(result.flag);
    EXPECT_EQ(result.fetchedRows(), 0);
    result.addFetchedRow();
    EXPECT_EQ(result.fetchedRows(), 1);
    const std::pair<const char*, std::uint64_t> counts[] = {{"42", 42}, {"", 0}, {nullptr, 0}, {"x1", 0}};
    for (auto [status, count] : counts) {
        result.setAffectedRowsFromCommandStatus(status);
        EXPECT_EQ(result.affectedRows, count);
    }
    CMSQLResult noRows(nullptr, nullptr, nullptr);
    EXPECT_EQ(noRows.dataset, nullptr);

    CMImportSQLDataRow importRow;
    importRow.append(new COBuffer("a", 1));
    EXPECT_THROW(importRow.valueAt(1), std::out_of_range);
    importRow.clear();
    importRow.append(new COBuffer("b", 1));
    EXPECT_EQ(importRow.count(), 1u);
    EXPECT_EQ(importRow.valueAt(0)->toString(), "b");
}

}  // namespace
}  // namespace corelline::test
