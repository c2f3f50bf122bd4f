// The accessor contract's checks, and the rows of the tool, settings and table accessors.
#include <gtest/gtest.h>

#include "engine/accessors/tests/AccessorContract.h"

#include "engine/model/CMDataSyncForm.h"
#include "engine/model/CMDataTransferOption.h"
#include "engine/model/CMDynamicColumn.h"
#include "engine/model/CMForeignKeyPath.h"
#include "engine/model/CMFunctionParam.h"
#include "engine/model/CMImportWizardForm.h"
#include "engine/model/CMModel.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMRestoreForm.h"
#include "engine/model/CMSSL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tools/CMDeploymentSQL.h"
#include "engine/model/tools/CMFindInDBForm.h"
#include "engine/model/tools/CMProfile.h"

namespace corelline::test::contract {

TEST_P(AccessorContractTest, NewModelReadsItsDefaults) {
    for (const Prop& prop : GetParam().props) {
        EXPECT_EQ(read(*accessor, prop.id, prop.kind), prop.initial) << "id " << prop.id;
    }
}

TEST_P(AccessorContractTest, WritableIdsRoundTripAndReadOnlyIdsIgnoreWrites) {
    for (const Prop& prop : GetParam().props) {
        const std::vector<Value> before = snapshot();
        const Value current = read(*accessor, prop.id, prop.kind);
        const Value changed = otherValue(prop, current);
        write(*accessor, prop.id, prop.kind, changed);
        EXPECT_EQ(read(*accessor, prop.id, prop.kind), prop.writable ? changed : current) << "id " << prop.id;
        expectUnchangedExcept(before, prop.writable ? prop.id : -1, "writing id " + std::to_string(prop.id));
    }
}

TEST_P(AccessorContractTest, WritesOfAnotherKindChangeNothing) {
    for (const Prop& prop : GetParam().props) {
        const std::vector<Value> before = snapshot();
        for (Kind kind : kAllKinds) {
            // A field that the accessor serves under two kinds lists both; neither counts as another kind.
            const auto& props = GetParam().props;
            if (std::any_of(props.begin(), props.end(),
                            [&](const Prop& p) { return p.id == prop.id && p.kind == kind; })) {
                continue;
            }
            write(*accessor, prop.id, kind, otherValue(prop, emptyOf(kind)));
        }
        expectUnchangedExcept(before, -1, "other kinds on id " + std::to_string(prop.id));
    }
}

TEST_P(AccessorContractTest, UnlistedIdsAnswerDefaultsAndIgnoreWrites) {
    const ContractCase& c = GetParam();
    const std::vector<Value> before = snapshot();
    for (std::int32_t id : c.unlisted) {
        for (Kind kind : kAllKinds) {
            write(*accessor, id, kind, otherValue(Prop{id, kind, true, {}}, emptyOf(kind)));
            EXPECT_EQ(read(*accessor, id, kind), unlistedAnswer(c, kind)) << "id " << id;
        }
        EXPECT_EQ(accessor->getObject(id, -1), nullptr);
        EXPECT_EQ(accessor->getCount(id), 0);
    }
    expectUnchangedExcept(before, -1, "unlisted ids");
}

namespace {

const ContractCase kCases[] = {
    {"SSL", [] { return new CMSSL; },
     {{0, K::Bool, true, kFalse}, {1, K::String, true, kEmpty}, {2, K::String, true, kEmpty},
      {3, K::String, true, kEmpty}, {4, K::Bool, true, kFalse}, {5, K::String, true, kEmpty},
      {6, K::String, true, kEmpty}, {7, K::Bool, true, kFalse}, {8, K::Bool, true, kFalse},
      {9, K::Bool, true, kFalse}, {10, K::String, true, kEmpty}, {11, K::String, true, kEmpty},
      {12, K::String, true, std::string("require")}},
     {13, -1}},
    {"SSHTunnel", [] { return new CMConnSSHTunnel; },
     {{0, K::String, true, kEmpty}, {1, K::UInt, true, number(22)}, {2, K::String, true, kEmpty},
      {3, K::Int, true, number(0)}, {4, K::String, true, kEmpty}, {5, K::Bool, true, kTrue},
      {6, K::String, true, kEmpty}, {7, K::Bool, true, kTrue}, {8, K::String, true, kEmpty},
      {9, K::Bool, true, kFalse}},
     {10, 13}},
    {"RestoreForm", [] { return new CMRestoreForm; },
     join({{1, K::Int64, true, number(0)}, {2, K::Int64, true, number(0)}, {3, K::Int64, true, number(0)},
           {4, K::Int64, true, number(0)}},
          flags(5, 30, false, true)),
     {31, 100}},
    {"ImportWizardForm", [] { return new CMImportWizardForm; }, flags(2, 40, true, false), {41, -1}},
    {"ImportProgressInfo", [] { return new CMImportProgressInfo; },
     {{0, K::UInt64, false, number(0)}, {1, K::UInt64, false, number(0)}, {2, K::UInt64, false, number(0)},
      {3, K::UInt64, false, number(0)}, {4, K::UInt64, false, number(0)}, {5, K::UInt64, false, number(0)},
      {6, K::UInt64, false, number(0)}, {7, K::UInt64, false, number(0)}, {9, K::Int, true, number(-1)}},
     {10}},
    {"DataSyncForm", [] { return new CMDataSyncForm; }, {{1, K::Double, false, 0.0}, {2, K::String, false, kEmpty}},
     {3}},
    {"DataSyncTableMapping", [] { return new CMDataSyncTableMapping; },
     {{0, K::Bool, true, kTrue}, {1, K::String, true, kEmpty}, {2, K::String, true, kEmpty}}, {5}},
    {"DataSyncFieldMapping", [] { return new CMDataSyncFieldMapping; },
     {{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}}, {2}},
    {"ForeignKeyPath", [] { return new CMForeignKeyPath("fk", {"a"}, 5, "s", "rs", "rt", 496, {"b"}); },
     {{0, K::String, false, std::string("fk")}, {1, K::String, false, std::string("s")},
      {2, K::String, false, std::string("rs")}, {3, K::String, false, std::string("rt")}},
     {6}},
    {"DynamicColumn", [] { return new CMDynamicColumn; },
     {{0, K::String, true, kEmpty}, {1, K::Int, true, number(0)}, {2, K::String, true, kEmpty}}, {4}},
    {"FindInDBResult", [] { return new CMFindInDBResult; },
     {{0, K::String, true, kEmpty}, {1, K::Int, true, number(0)}, {3, K::Int, true, number(0)},
      {4, K::String, true, kEmpty}},
     {6}},
    {"FindInDBResultContent", [] { return new CMFindInDBResultContent; },
     {{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::Int, true, number(0)},
      {3, K::Int, true, number(0)}, {5, K::Int, true, number(3)}},
     {6}},
    {"Profile", [] { return new CMBackupProfile; },
     {{0, K::String, true, kEmpty}, {1, K::String, false, kEmpty, {0}}, {3, K::Int64, true, number(0)},
      {4, K::String, false, kEmpty}, {5, K::String, false, kEmpty}, {6, K::String, true, kEmpty}},
     {7}},
    {"Model", [] { return new CMModel; },
     {{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {1}},
      {4, K::Int64, true, number(0)}, {5, K::String, false, kEmpty}, {6, K::String, false, kEmpty},
      {7, K::String, false, kEmpty}, {8, K::String, true, kEmpty}, {9, K::Int, true, number(0)},
      {10, K::Bool, false, kFalse}, {11, K::Bool, true, kFalse}, {12, K::Bool, true, kFalse},
      {13, K::String, true, kEmpty}, {14, K::String, true, kEmpty}, {15, K::Int64, true, number(0)},
      {16, K::Int64, true, number(0)}, {17, K::Int64, true, number(0)}},
     {18}},
    {"VirtualGroup", [] { return new CMVirtualGroup; },
     {{0, K::String, true, kEmpty}, {1, K::String, false, kEmpty, {0}}, {2, K::Int, true, number(0)},
      {4, K::Bool, true, kFalse}, {5, K::Bool, true, kTrue}, {6, K::Bool, true, kFalse},
      {7, K::String, true, kEmpty}, {8, K::String, true, kEmpty}, {9, K::Int64, true, number(0)},
      {10, K::Int64, true, number(0)}, {11, K::Int64, true, number(0)}},
     {12}},
    {"FunctionParam", [] { return new CMFunctionParam; },
     {{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::Int, true, number(2)},
      {3, K::Int, true, number(0)}, {4, K::String, true, kEmpty}, {5, K::String, true, kEmpty},
      {6, K::String, true, kEmpty}, {7, K::String, true, kEmpty}, {8, K::String, true, kEmpty, {7}},
      {9, K::Int, true, number(-1)}, {10, K::String, true, kEmpty}, {11, K::Int, true, number(-1)},
      {12, K::Int, true, number(-1)}, {13, K::Int, true, number(-1)}, {14, K::Int, true, number(-1)},
      {15, K::Bool, true, kFalse}, {16, K::Bool, true, kFalse}, {17, K::Bool, true, kFalse}},
     {18}},
    {"Project", [] { return new CMProject; },
     {{0, K::String, true, kEmpty}, {1, K::String, false, kEmpty, {0}}, {2, K::Int, false, number(0)},
      {3, K::String, true, kEmpty}, {4, K::String, true, kEmpty}, {5, K::String, true, kEmpty},
      {6, K::Bool, true, kFalse}, {7, K::Bool, true, kFalse}, {8, K::String, true, kEmpty},
      {9, K::Int, true, number(0)}},
     {15}},
    {"DataTransferOption", [] { return new CMDataTransferOption; }, flags(0, 67, true, false), {68, -1}},
    {"Table", [] { return new CMTableNormal_PGSQL; },
     {{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {3, K::String, false, kEmpty, {0}},
      {5, K::Int64, true, number(0)}, {6, K::Bool, false, kFalse, {5, 29}}, {7, K::Bool, true, kFalse},
      {8, K::String, true, kEmpty}, {9, K::String, true, kEmpty}, {10, K::Int64, true, number(0)},
      {12, K::Int, true, number(-1)}, {13, K::Bool, true, kFalse}, {14, K::String, true, kEmpty},
      {15, K::String, true, kEmpty}, {25, K::String, true, kEmpty}, {27, K::String, true, kEmpty},
      {28, K::Bool, true, kFalse}, {29, K::Bool, true, kFalse}, {30, K::Int, true, number(0)},
      {31, K::String, true, kEmpty}, {32, K::String, true, kEmpty}, {38, K::String, true, kEmpty}},
     {2, 39}},
    {"Partition", [] { return new CMPartition_PGSQL; },
     {{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}},
      {3, K::String, true, kEmpty}},
     {7}},
    {"DeploymentSQL", [] { return new CMDeploymentSQL; },
     {{0, K::String, false, kEmpty}, {1, K::String, false, kEmpty}, {2, K::Bool, true, kTrue},
      {3, K::Bool, true, kFalse}},
     {4},
     true},
};

INSTANTIATE_TEST_SUITE_P(Accessors, AccessorContractTest, ::testing::ValuesIn(kCases), contractCaseName);

}  // namespace
}  // namespace corelline::test::contract
