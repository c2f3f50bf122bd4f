// The contract every accessor keeps, checked row by row from its property table: a new model reads its defaults,
// each writable id round-trips without touching another, read-only ids and writes of another kind change nothing,
// and ids the accessor does not list answer the defaults and ignore writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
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
#include "engine/runtime/CSAppFactory.h"

namespace corelline::test {
namespace {

enum class Kind { Bool, String, Int, UInt, Int64, UInt64, Double };
using Value = std::variant<bool, std::string, std::int64_t, double>;

struct Prop {
    std::int32_t id;
    Kind kind;
    bool writable;
    Value initial;
    std::vector<std::int32_t> follows = {};  // a value derived from these other ids: it changes when they are written
};

struct ContractCase {
    std::string name;
    std::function<CMObject*()> make;
    std::vector<Prop> props;
    std::vector<std::int32_t> unlisted;
    bool unlistedBoolIsTrue = false;
};

void PrintTo(const ContractCase& c, std::ostream* os) { *os << c.name; }

Value read(ICSPropertyAccessor& accessor, std::int32_t id, Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return accessor.getBool(id, -1);
        case Kind::String:
            return accessor.getString(id, -1);
        case Kind::Int:
            return static_cast<std::int64_t>(accessor.getInt(id, -1));
        case Kind::UInt:
            return static_cast<std::int64_t>(accessor.getUInt(id, -1));
        case Kind::Int64:
            return accessor.getInt64(id, -1);
        case Kind::UInt64:
            return static_cast<std::int64_t>(accessor.getUInt64(id, -1));
        case Kind::Double:
            return accessor.getDouble(id, -1);
    }
    return {};
}

void write(ICSPropertyAccessor& accessor, std::int32_t id, Kind kind, const Value& value) {
    switch (kind) {
        case Kind::Bool:
            return accessor.setBool(id, std::get<bool>(value), -1);
        case Kind::String:
            return accessor.setString(id, std::get<std::string>(value), -1);
        case Kind::Int:
            return accessor.setInt(id, static_cast<std::int32_t>(std::get<std::int64_t>(value)), -1);
        case Kind::UInt:
            return accessor.setUInt(id, static_cast<std::uint32_t>(std::get<std::int64_t>(value)), -1);
        case Kind::Int64:
            return accessor.setInt64(id, std::get<std::int64_t>(value), -1);
        case Kind::UInt64:
            return accessor.setUInt64(id, static_cast<std::uint64_t>(std::get<std::int64_t>(value)), -1);
        case Kind::Double:
            return accessor.setDouble(id, std::get<double>(value), -1);
    }
}

Value emptyOf(Kind kind) {
    switch (kind) {
        case Kind::Bool:
            return false;
        case Kind::String:
            return std::string();
        case Kind::Double:
            return 0.0;
        default:
            return std::int64_t{0};
    }
}

// A value of the kind that differs from the current one.
Value otherValue(const Prop& prop, const Value& current) {
    if (const bool* flag = std::get_if<bool>(&current)) return !*flag;
    if (std::get_if<std::string>(&current) != nullptr) return "value of " + std::to_string(prop.id);
    if (const double* real = std::get_if<double>(&current)) return *real + 41.5;
    return std::get<std::int64_t>(current) + 7 + prop.id;
}

constexpr Kind kAllKinds[] = {Kind::Bool, Kind::String, Kind::Int, Kind::UInt, Kind::Int64, Kind::UInt64, Kind::Double};

class AccessorContractTest : public ::testing::TestWithParam<ContractCase> {
protected:
    void SetUp() override {
        model.reset(GetParam().make());
        accessor.reset(CSAppFactory::instance()->getPropertyAccessorFactory()->createPropertyAccessor(model.get()));
        ASSERT_NE(accessor, nullptr);
        accessor->beginWrite();
    }
    void TearDown() override {
        if (accessor) accessor->endLock();
    }

    std::vector<Value> snapshot() {
        std::vector<Value> values;
        for (const Prop& prop : GetParam().props) values.push_back(read(*accessor, prop.id, prop.kind));
        return values;
    }

    void expectUnchangedExcept(const std::vector<Value>& before, std::int32_t written, const std::string& step) {
        const std::vector<Value> after = snapshot();
        const auto& props = GetParam().props;
        for (std::size_t i = 0; i < props.size(); ++i) {
            if (props[i].id == written || std::find(props[i].follows.begin(), props[i].follows.end(), written) !=
                                               props[i].follows.end()) {
                continue;
            }
            EXPECT_EQ(after[i], before[i]) << step << ": id " << props[i].id << " changed";
        }
    }

    std::unique_ptr<CMObject> model;
    std::unique_ptr<ICSPropertyAccessor> accessor;
};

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
            if (kind == prop.kind) continue;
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
            const Value expected = kind == Kind::Bool && c.unlistedBoolIsTrue ? Value(true) : emptyOf(kind);
            EXPECT_EQ(read(*accessor, id, kind), expected) << "id " << id;
        }
        EXPECT_EQ(accessor->getObject(id, -1), nullptr);
        EXPECT_EQ(accessor->getCount(id), 0);
    }
    expectUnchangedExcept(before, -1, "unlisted ids");
}

using K = Kind;
const Value kFalse = false;
const Value kTrue = true;
const Value kEmpty = std::string();
Value number(std::int64_t value) { return value; }

std::vector<Prop> flags(std::int32_t first, std::int32_t last, bool writable, bool initial) {
    std::vector<Prop> props;
    for (std::int32_t id = first; id <= last; ++id) props.push_back({id, K::Bool, writable, initial});
    return props;
}

std::vector<Prop> join(std::vector<Prop> a, const std::vector<Prop>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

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

INSTANTIATE_TEST_SUITE_P(Accessors, AccessorContractTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ContractCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corelline::test
