// The contract every accessor keeps, checked row by row from its property table: a new model reads its defaults,
// each writable id round-trips without touching another, read-only ids and writes of another kind change nothing,
// and ids the accessor does not list answer the defaults and ignore writes.
//
// The checks live in accessor_contract_test.cpp; each family of accessors adds its rows in a file of its own:
//     const ContractCase kCases[] = {...};
//     INSTANTIATE_TEST_SUITE_P(Family, AccessorContractTest, ::testing::ValuesIn(kCases), contractCaseName);
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/runtime/CSAppFactory.h"

namespace corelline::test::contract {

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
    std::int64_t unlistedInt = 0;  // what getInt answers for an id the accessor does not list
    // Further kinds whose reads of unlisted ids answer a value other than the empty one (an accessor whose unsigned
    // and 64-bit reads answer -1, say).
    std::vector<std::pair<Kind, Value>> unlistedAnswers = {};
};

inline void PrintTo(const ContractCase& c, std::ostream* os) { *os << c.name; }

inline Value read(ICSPropertyAccessor& accessor, std::int32_t id, Kind kind) {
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

inline void write(ICSPropertyAccessor& accessor, std::int32_t id, Kind kind, const Value& value) {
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

inline Value emptyOf(Kind kind) {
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
inline Value otherValue(const Prop& prop, const Value& current) {
    if (const bool* flag = std::get_if<bool>(&current)) return !*flag;
    if (std::get_if<std::string>(&current) != nullptr) return "value of " + std::to_string(prop.id);
    if (const double* real = std::get_if<double>(&current)) return *real + 41.5;
    const std::int64_t number = std::get<std::int64_t>(current);
    // Unsigned 32-bit values near the top (an OID unknown until fetched) step down so the value still fits.
    if (prop.kind == Kind::UInt && number > 0xFFFF0000) return number - 7 - prop.id;
    return number + 7 + prop.id;
}

// What a read of an id the case does not list answers for the kind.
inline Value unlistedAnswer(const ContractCase& c, Kind kind) {
    for (const auto& [answerKind, value] : c.unlistedAnswers) {
        if (answerKind == kind) return value;
    }
    if (kind == Kind::Int) return c.unlistedInt;
    return kind == Kind::Bool && c.unlistedBoolIsTrue ? Value(true) : emptyOf(kind);
}

inline constexpr Kind kAllKinds[] = {Kind::Bool, Kind::String, Kind::Int, Kind::UInt, Kind::Int64, Kind::UInt64, Kind::Double};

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

using K = Kind;
inline const Value kFalse = false;
inline const Value kTrue = true;
inline const Value kEmpty = std::string();
inline Value number(std::int64_t value) { return value; }

inline std::vector<Prop> flags(std::int32_t first, std::int32_t last, bool writable, bool initial) {
    std::vector<Prop> props;
    for (std::int32_t id = first; id <= last; ++id) props.push_back({id, K::Bool, writable, initial});
    return props;
}

inline std::vector<Prop> join(std::vector<Prop> a, const std::vector<Prop>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::string contractCaseName(const ::testing::TestParamInfo<ContractCase>& info) { return info.param.name; }

}  // namespace corelline::test::contract
