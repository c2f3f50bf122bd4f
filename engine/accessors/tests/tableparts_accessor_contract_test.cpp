// The contract rows of the table-part accessors (columns, indexes and their entries, constraints, rules, partition
// keys), the materialized view, the structure-sync form, the custom database list and composite attributes.
#include <gtest/gtest.h>

#include "engine/accessors/tests/AccessorContract.h"

#include "engine/model/CMCheck_PGSQL.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMForeignKey_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMPartition_PGSQL.h"
#include "engine/model/CMPrimaryKey_PGSQL.h"
#include "engine/model/CMRule_PGSQL.h"
#include "engine/model/CMStructureSyncForm.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"

namespace corelline::test::contract {
namespace {

constexpr std::int64_t kAllBits = 0xFFFFFFFF;

// Ids 0 and 1, the name and the name on the server, and 2, the display name that reads the name.
std::vector<Prop> names() {
    return {{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}}};
}

std::vector<Prop> texts(std::initializer_list<std::int32_t> ids) {
    std::vector<Prop> props;
    for (std::int32_t id : ids) props.push_back({id, K::String, true, kEmpty});
    return props;
}

// The ids primary keys and unique constraints share.
std::vector<Prop> keyProps() {
    return join(join(names(), {{4, K::Int, true, number(-1)}, {5, K::String, true, kEmpty},
                               {6, K::String, true, kEmpty}}),
                flags(7, 8, true, false));
}

const ContractCase kCases[] = {
    {"TableField", [] { return new CMTableField_PGSQL; },
     join(join(names(), {{3, K::Int64, true, number(0)},
                         {4, K::String, true, kEmpty},
                         {5, K::String, true, kEmpty},
                         {6, K::String, true, kEmpty},
                         {7, K::Bool, true, kTrue},
                         {8, K::Int, true, number(-1)},
                         {9, K::Int, true, number(0)},
                         {10, K::Int, true, number(0)},
                         {11, K::String, true, kEmpty},
                         {12, K::String, true, kEmpty},
                         {13, K::Bool, true, kTrue},
                         {14, K::Int, true, number(0)},
                         {15, K::String, true, kEmpty},
                         {16, K::String, true, kEmpty},
                         {17, K::Int, true, number(-1)},
                         {19, K::Bool, true, kFalse},
                         {20, K::Int, true, number(0)},
                         {21, K::Int64, true, number(0)},
                         {22, K::Int64, true, number(0)},
                         {23, K::Int64, true, number(0)},
                         {24, K::Bool, true, kFalse},
                         {25, K::Int64, true, number(0)}}),
          flags(26, 27, true, false)),
     {28, 100, -1}},
    {"Index", [] { return new CMIndex_PGSQL; },
     join(join(names(), {{4, K::UInt, true, number(kAllBits)},
                         {5, K::Bool, false, kFalse},  // no server above: never built in
                         {6, K::String, true, kEmpty},
                         {7, K::String, true, kEmpty}}),
          join(flags(8, 10, true, false), {{11, K::Int, true, number(0)},
                                           {12, K::Int, true, number(-1)},
                                           {13, K::String, true, kEmpty},
                                           {14, K::String, true, kEmpty},
                                           {15, K::Int, true, number(-1)},
                                           {16, K::Int, true, number(-1)},
                                           {17, K::String, true, kEmpty},
                                           {18, K::String, true, kEmpty},
                                           {19, K::String, true, kEmpty},
                                           {21, K::String, true, kEmpty}})),
     {22, -1}},
    {"IndexField", [] { return new CMIndexField_PGSQL; }, join(names(), texts({3, 4, 5, 6, 7, 8})), {9, -1}},
    {"PrimaryKey", [] { return new CMPrimaryKey_PGSQL; }, keyProps(), {9, -1}, false, -1},
    {"Unique", [] { return new CMUnique_PGSQL; }, keyProps(), {9, -1}, false, -1},
    {"ForeignKey", [] { return new CMForeignKey_PGSQL; },
     join(join(names(), texts({4, 5, 7, 8, 9})), flags(10, 12, true, false)), {13, -1}},
    {"Check", [] { return new CMCheck_PGSQL; },
     join(join(names(), texts({3, 4})), flags(5, 5, true, false)), {6, -1}},
    {"Exclude", [] { return new CMExclude_PGSQL; },
     join(join(names(), {{4, K::Int, true, number(0)},
                         {5, K::String, true, kEmpty},
                         {6, K::Int, true, number(-1)},
                         {7, K::String, true, kEmpty},
                         {8, K::String, true, kEmpty},
                         {9, K::Bool, true, kFalse},
                         {10, K::Bool, true, kFalse}}),
          texts({11})),
     {12, -1}},
    {"Rule", [] { return new CMRule_PGSQL; },
     join(join(names(), texts({3, 4, 5})), {{6, K::Bool, true, kFalse},
                                            {7, K::String, true, kEmpty},
                                            {8, K::String, true, kEmpty},
                                            {9, K::Bool, true, kTrue},
                                            {10, K::Int64, true, number(0)}}),
     {11, -1}},
    {"PartitionKey", [] { return new CMTablePartitionKey_PGSQL; }, join(names(), texts({3, 4, 5, 6})), {7, -1}},
    {"MaterializedView", [] { return new CMMaterializedView_PGSQL; },
     join(join(names(), texts({4, 5, 6})), {{7, K::Bool, true, kFalse},
                                            {8, K::String, true, kEmpty},
                                            {9, K::String, true, kEmpty},
                                            {10, K::UInt, true, number(0)},
                                            {11, K::Bool, false, kFalse},  // no server above: never built in
                                            {12, K::String, true, kEmpty}}),
     {14, -1}},
    {"StructureSyncForm", [] { return new CMStructureSyncForm; },
     {{3, K::Int, true, number(1)},
      {6, K::Double, true, 0.0},
      {7, K::Double, true, 0.0},
      {8, K::String, true, kEmpty}},
     {9, -1}},
    {"ConnDesignFormCustomDbList", [] { return new CMConnDesignFormCustomDbListSupport; }, {}, {1, -1}},
    {"TypeCompositeMember", [] { return new CMTypeCompositeMember_PGSQL; },
     join(texts({0, 1, 2, 3}), {{4, K::Int, true, number(-1)},
                                {5, K::Int, true, number(-1)},
                                {6, K::Int, true, number(-1)},
                                {7, K::String, true, kEmpty},
                                {8, K::String, true, kEmpty}}),
     {9, -1}},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(TableParts, AccessorContractTest, ::testing::ValuesIn(kCases), contractCaseName);

}  // namespace corelline::test::contract
