// The accessor contract's rows of grantees, grant entries, operator classes, languages, schedules, servers and the
// engine options.
#include <gtest/gtest.h>

#include "engine/accessors/tests/AccessorContract.h"

#include "engine/model/CMGroup_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMPrivilegeCollection_PGSQL.h"
#include "engine/model/CMPrivilege_PGSQL.h"
#include "engine/model/CMRole_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/tools/CMSchedule.h"

namespace corelline::test::contract {
namespace {

inline const Value kNoOid = number(4294967295);

std::vector<Prop> strings(std::int32_t first, std::int32_t last) {
    std::vector<Prop> props;
    for (std::int32_t id = first; id <= last; ++id) props.push_back({id, K::String, true, kEmpty});
    return props;
}

const ContractCase kCases[] = {
    {"Role", [] { return new CMRole_PGSQL; },
     {{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}},
      {3, K::UInt, true, number(0)}, {4, K::Bool, false, kFalse}, {5, K::String, true, kEmpty},
      {6, K::Bool, true, kFalse}, {7, K::String, true, kEmpty}, {8, K::Int, true, number(0)},
      {9, K::Int, true, number(-1)}, {10, K::String, true, kEmpty}, {11, K::Bool, true, kFalse},
      {12, K::Bool, true, kFalse}, {13, K::Bool, true, kFalse}, {14, K::Bool, true, kTrue},
      {15, K::Bool, true, kFalse}, {16, K::Bool, true, kFalse}, {17, K::Bool, true, kFalse}},
     {32, -1}},
    {"Group", [] { return new CMGroup_PGSQL; },
     {{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}},
      {3, K::UInt, true, number(0)}, {4, K::Bool, false, kFalse}},
     {14, -1}},
    {"RoleMember", [] { return new CMRoleMember_PGSQL; },
     {{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}},
      {3, K::Bool, true, kFalse}, {4, K::Bool, true, kFalse}},
     {5}},
    {"Privilege", [] { return new CMPrivilege_PGSQL; },
     join({{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}},
           {3, K::String, true, kEmpty}, {4, K::String, true, kEmpty}, {5, K::String, true, kEmpty},
           {10, K::Bool, true, kFalse}},
          strings(7, 9)),
     {11}},
    {"PrivilegeCollection", [] { return new CMPrivilegeCollection_PGSQL; }, {{2, K::String, false, kEmpty}},
     {0, 1, 27},
     false,
     -1},
    {"OperatorClass", [] { return new CMOperatorClass_PGSQL; },
     {{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty},
      {2, K::String, false, std::string("()"), {0, 9}}, {3, K::UInt, true, kNoOid},
      {4, K::Bool, false, kFalse}, {5, K::String, true, kEmpty}, {6, K::String, true, kEmpty},
      {7, K::String, true, kEmpty}, {8, K::String, true, kEmpty}, {9, K::Int, true, number(0)},
      {10, K::String, true, kEmpty}, {11, K::String, true, kEmpty}, {12, K::String, true, kEmpty},
      {13, K::Bool, true, kFalse}},
     {16}},
    {"OperatorClassOperator", [] { return new CMOperatorClassOperator_PGSQL; },
     {{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::Int, true, number(-1)},
      {3, K::Bool, true, kFalse}, {4, K::String, true, kEmpty}},
     {5}},
    {"OperatorClassFunction", [] { return new CMOperatorClassFunction_PGSQL; },
     {{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::Int, true, number(-1)}},
     {3}},
    {"Language", [] { return new CMLanguage_PGSQL; },
     join({{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}},
           {3, K::UInt, true, kNoOid}, {4, K::Bool, false, kFalse}, {12, K::Bool, true, kFalse}},
          strings(5, 11)),
     {13}},
    {"Schedule", [] { return new CMSchedule; },
     {{0, K::String, true, kEmpty}, {1, K::String, false, kEmpty, {0}}, {3, K::Int64, true, number(0)},
      {4, K::String, false, kEmpty}, {5, K::String, false, kEmpty}, {6, K::String, false, kEmpty},
      {7, K::String, true, kEmpty}, {8, K::String, true, kEmpty}},
     {9}},
    {"Server", [] { return new CMServer_PGSQL; },
     join(join({{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}},
                {3, K::Int, false, number(0)}, {4, K::Int, true, number(0)}, {5, K::String, true, kEmpty},
                {7, K::Int, false, number(2)}, {18, K::UInt, true, number(0)}, {19, K::String, true, kEmpty},
                {20, K::String, true, kEmpty}, {21, K::Bool, true, kFalse}, {22, K::Bool, true, kFalse},
                {23, K::Bool, true, kFalse}, {24, K::String, true, kEmpty}, {25, K::String, true, kEmpty},
                {26, K::String, true, kEmpty}, {27, K::Int64, true, number(0)}, {28, K::Int64, true, number(0)},
                {29, K::Int64, true, number(0)}},
               flags(30, 33, true, true)),
          strings(34, 38)),
     {39, -1}},
    {"Options", [] { return new CMOptions; },
     join(join(strings(0, 16), strings(28, 29)),
          {{17, K::Int64, true, number(1000)}, {18, K::Bool, true, kFalse}, {19, K::Bool, true, kFalse},
           {20, K::Int, true, number(0)}, {21, K::Bool, true, kTrue}, {22, K::Int, true, number(30)},
           {23, K::Bool, true, kFalse}, {24, K::Bool, true, kFalse}, {25, K::Int, true, number(0)},
           {26, K::String, true, kEmpty}, {27, K::UInt, true, number(0)}}),
     {30, -1},
     false,
     -1,
     {{K::UInt, number(4294967295)}, {K::Int64, number(-1)}}},
};

INSTANTIATE_TEST_SUITE_P(Grants, AccessorContractTest, ::testing::ValuesIn(kCases), contractCaseName);

}  // namespace
}  // namespace corelline::test::contract
