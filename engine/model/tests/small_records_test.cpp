// Small model records: ranges, reports, routine parameters, the XML lookup table, recover entries, comparison
// rows and foreign-key paths.
#include <gtest/gtest.h>

#include <memory>

#include "engine/formats/COXml.h"
#include "engine/model/CMDataSyncCompareResultDatasetRow.h"
#include "engine/model/CMDatasetRow.h"
#include "engine/model/CMForeignKeyPath.h"
#include "engine/model/CMFunctionParam.h"
#include "engine/model/CMRange.h"
#include "engine/model/CMRecoverFormInfo.h"
#include "engine/model/CMXMLMap.h"
#include "engine/model/ICSForm.h"
#include "engine/model/tests/ModelTree.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/session/CSForm.h"

namespace corelline::test {
namespace {

using SmallRecordsTest = LiveObjectTest;

TEST_F(SmallRecordsTest, RangeMembersAndCopy) {
    CMRange empty;
    EXPECT_EQ(empty.location, 0);
    EXPECT_EQ(empty.length, 0);
    CMRange range(12, 5);
    EXPECT_EQ(range.getInt64Ref(0, 3), &range.location);
    EXPECT_EQ(range.getInt64Ref(1, -1), &range.length);
    EXPECT_EQ(range.getInt64Ref(2, 0), nullptr);
    EXPECT_EQ(range.getIntRef(0, 0), nullptr);
    std::unique_ptr<CMRange> copy(range.copy());
    EXPECT_EQ(copy->location, 12);
    EXPECT_EQ(copy->length, 5);
    EXPECT_EQ(copy->getObjectType(), 380);
}

TEST_F(SmallRecordsTest, ReportCopyTakesParentPathAndTimesButNotOldName) {
    auto* project = newCloudProject("Team", "a", "p");
    auto* server = new TestServer("s");
    project->addObject(server);
    auto* schema = new TestSchema("public");
    server->addObject(schema);
    auto* report = new CountedReport("monthly");
    report->oldName = "old";
    report->filePath = "/reports/monthly.rpt";
    report->fileSize = 2048;
    report->createdTime.year = 2024;
    report->accessedTime.milliseconds = 5.0;
    schema->addReport(report);

    std::unique_ptr<CMReport> copy(report->copy());
    EXPECT_EQ(copy->name, "monthly");
    EXPECT_EQ(copy->oldName, "");
    EXPECT_EQ(copy->getParent(), schema);
    EXPECT_EQ(copy->getPath(), "/reports/monthly.rpt");
    EXPECT_EQ(copy->fileSize, 2048);
    EXPECT_EQ(copy->createdTime, report->createdTime);
    EXPECT_EQ(copy->accessedTime.milliseconds, 5.0);
    EXPECT_EQ(copy->modifiedTime, CODateTime());
    EXPECT_EQ(copy->modifiedTime.milliseconds, -1.0);
    copy.reset();
    delete project;
}

TEST_F(SmallRecordsTest, FunctionParameterEqualityCopyAndMode) {
    CMFunctionParam param;
    EXPECT_EQ(param.defaultState, 2);
    EXPECT_EQ(param.value9, -1);
    param.name = "amount";
    param.oldName = "old";
    param.typeName = "numeric";
    param.flag16 = true;
    CMBase parent(1);
    param.setParent(&parent);

    std::unique_ptr<CMFunctionParam> copy(param.copy());
    EXPECT_TRUE(copy->isEqual(param));
    EXPECT_EQ(copy->oldName, "");
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_TRUE(copy->flag16);

    copy->oldName = "different";  // oldName does not count
    EXPECT_TRUE(copy->isEqual(param));
    copy->formattedType = "numeric(10,2)";  // formattedType does
    EXPECT_FALSE(copy->isEqual(param));
    EXPECT_EQ(copy->effectiveFormattedType(), "numeric(10,2)");
    EXPECT_EQ(param.effectiveFormattedType(), "numeric");

    struct Case {
        const char* text;
        std::int32_t mode;
    };
    const Case modes[] = {{"IN", 0}, {"Out", 1}, {"in/OUT", 2}, {"inout", 2}, {"variadic", 2}, {"", 2}};
    CMFunctionParam moded;
    for (const Case& c : modes) {
        moded.setModeFromText(c.text);
        EXPECT_EQ(moded.mode, c.mode) << c.text;
    }
}

TEST_F(SmallRecordsTest, XmlMapKeysIgnoreCaseAndTheLaterElementWins) {
    COXml xml(
        "<profile><Host>first</Host><!-- note --><HOST>second</HOST><Port>5432</Port>"
        "<Empty/><Mail><![CDATA[a&b]]></Mail></profile>");
    ASSERT_TRUE(xml.isValid());
    CMXMLMap map(xml.firstNode()->firstNode());
    std::string text = "stale";
    EXPECT_TRUE(map.lookup("host", text));
    EXPECT_EQ(text, "second");
    EXPECT_TRUE(map.lookup("pOrT", text));
    EXPECT_EQ(text, "5432");
    EXPECT_TRUE(map.lookup("mail", text));
    EXPECT_EQ(text, "a&b");
    EXPECT_TRUE(map.lookup("Empty", text));
    EXPECT_EQ(text, "");
    text = "stale";
    EXPECT_FALSE(map.lookup("SendEmail", text));
    EXPECT_EQ(text, "");

    CMXMLMap none(nullptr);
    text = "stale";
    EXPECT_FALSE(none.lookup("host", text));
    EXPECT_EQ(text, "");
}

TEST_F(SmallRecordsTest, RecoverEntry) {
    CMRecoverFormInfo entry;
    EXPECT_TRUE(entry.selected);
    CMBase object(377);
    *entry.getObjectRef(1, 0) = &object;
    *entry.getBoolRef(0, 0) = false;
    EXPECT_EQ(entry.getObjectRef(0, 0), nullptr);
    EXPECT_EQ(entry.getBoolRef(1, 0), nullptr);
    std::unique_ptr<CMRecoverFormInfo> copy(entry.copy());
    EXPECT_FALSE(copy->selected);
    EXPECT_EQ(copy->object, &object);
}

class CountedRow : public CMDatasetRow, private Counted {};
class CountedForm : public CSForm, private Counted {
public:
    CountedForm() : CSForm(CSAppFactory::instance(), nullptr) {}
    CMForm* getModel() override { return nullptr; }
};

TEST_F(SmallRecordsTest, ComparisonRowOwnsItsRowOnly) {
    CountedRow source;
    {
        CMDataSyncCompareResultDatasetRow row;
        EXPECT_TRUE(row.isSelected);
        EXPECT_EQ(row.differenceKind, 0);
        row.sourceValues = &source;  // not owned
        row.setRow(new CountedRow);
        EXPECT_EQ(LiveObjects::count, 2);
        row.setRow(new CountedRow);  // the previous row goes
        EXPECT_EQ(LiveObjects::count, 2);
        row.setRow(row.getRow());  // the same row again is kept, not deleted
        EXPECT_EQ(LiveObjects::count, 2);
        row.getSourceDifferentPaths()->insert("address.city");
        row.getTexts()->push_back("x");
    }
    EXPECT_EQ(LiveObjects::count, 1);  // only the source record is left
}

TEST_F(SmallRecordsTest, ForeignKeyPathAndReferenceForm) {
    CMForeignKeyPath empty;
    EXPECT_EQ(empty.tableObjectType, 496);
    EXPECT_TRUE(empty.fieldNames.empty());
    auto* path = new CMForeignKeyPath("fk_order", {"customer_id"}, 16384, "public", "crm", "customers", 477, {"id"});
    EXPECT_EQ(path->fieldNames.at(0), "customer_id");
    EXPECT_EQ(path->referencedFieldNames.at(0), "id");
    EXPECT_EQ(path->tableObjectType, 477);
    EXPECT_EQ(path->getObjectType(), 495);
    {
        CMReferenceTableViewForm pair(path, new CountedForm);
        EXPECT_EQ(pair.getPath(), path);
        EXPECT_EQ(LiveObjects::count, 1);
    }
    CMReferenceTableViewForm nothing;
    EXPECT_EQ(nothing.getForm(), nullptr);
}

}  // namespace
}  // namespace corelline::test
