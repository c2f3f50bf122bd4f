// Contract rows of the accessors of functions, views, domains, databases, composite and enum types, triggers,
// exclusion elements, users, user members, aggregates and aggregate arguments.
#include <gtest/gtest.h>

#include "engine/accessors/tests/AccessorContract.h"

#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMExclude_PGSQL.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"
#include "engine/model/CMUserMember_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"

namespace corelline::test::contract {
namespace {

// Writable empty strings from first to last.
std::vector<Prop> texts(std::int32_t first, std::int32_t last) {
    std::vector<Prop> props;
    for (std::int32_t id = first; id <= last; ++id) props.push_back({id, K::String, true, kEmpty});
    return props;
}

const Value kUnknownOid = number(4294967295);

// The parts in order, as one list.
std::vector<Prop> all(std::initializer_list<std::vector<Prop>> parts) {
    std::vector<Prop> props;
    for (const std::vector<Prop>& part : parts) props = join(std::move(props), part);
    return props;
}

// Ids 0 to 47 of a composite or enum type, without the kind's own list (37); the kind (7) is fixed at creation.
std::vector<Prop> typeProps(std::int64_t kind) {
    return all({
        {{0, K::String, true, kEmpty},
         {1, K::String, true, kEmpty},
         {2, K::String, false, kEmpty, {0}},
         {3, K::String, true, kEmpty},
         {4, K::UInt, true, number(0)},
         {5, K::Bool, false, kFalse},
         {6, K::String, true, kEmpty},
         {7, K::Int, false, number(kind)}},
        texts(8, 11),
        {{12, K::Int, true, number(-1)}, {13, K::Bool, true, kFalse}, {14, K::Bool, true, kFalse}},
        texts(15, 18),
        {{19, K::Int, true, number(0)},
         {20, K::Int, true, number(0)},
         {21, K::Bool, true, kFalse},
         {22, K::Bool, true, kFalse}},
        texts(23, 35),
        {{36, K::UInt, true, number(0)}},
        texts(38, 47),
    });
}

const ContractCase kCases[] = {
    {"Function",
     [] { return new CMFunction_PGSQL; },
     join(join({{0, K::String, true, kEmpty},
                {1, K::String, true, kEmpty},
                {2, K::String, false, std::string("()"), {0}},
                {3, K::String, false, std::string("()"), {0}},
                {4, K::String, false, kEmpty},
                {5, K::String, false, kEmpty},
                {7, K::Int, true, number(1)},
                {8, K::String, true, kEmpty},
                {9, K::UInt, true, number(0)},
                {10, K::Bool, false, kFalse}},
               texts(11, 13)),
          join({{14, K::Int, true, number(0)},
                {15, K::Int, true, number(0)},
                {16, K::Bool, true, kFalse},
                {17, K::Bool, true, kFalse},
                {18, K::String, true, kEmpty},
                {19, K::String, true, kEmpty},
                {20, K::String, false, kEmpty},
                {21, K::String, false, kEmpty},
                {22, K::String, false, kEmpty},
                {23, K::String, false, kEmpty},
                {25, K::String, true, kEmpty},
                {26, K::String, true, kEmpty},
                {33, K::String, true, kEmpty},
                {34, K::Int, true, number(0)}},
               texts(28, 31))),
     {35, -1}},
    {"View",
     [] { return new CMView_PGSQL; },
     {{0, K::String, true, kEmpty},
      {1, K::String, true, kEmpty},
      {2, K::String, false, kEmpty, {0}},
      {4, K::String, true, kEmpty},
      {5, K::String, true, kEmpty},
      {6, K::String, true, kEmpty},
      {7, K::Bool, true, kFalse},
      {8, K::String, true, kEmpty},
      {10, K::UInt, true, number(0)},
      {10, K::Int64, true, number(0)},
      {11, K::Bool, false, kFalse},
      {12, K::String, true, kEmpty},
      {13, K::String, true, kEmpty}},
     {14, -1}},
    {"Domain",
     [] { return new CMDomain_PGSQL; },
     join(join({{0, K::String, true, kEmpty},
                {1, K::String, true, kEmpty},
                {2, K::String, false, kEmpty, {0}},
                {3, K::UInt, true, number(0)},
                {4, K::Bool, false, kFalse},
                {5, K::String, true, kEmpty},
                {6, K::String, true, kEmpty},
                {7, K::UInt, true, number(0)},
                {8, K::Int, true, number(0)},
                {9, K::String, true, kEmpty},
                {10, K::String, true, kEmpty},
                {11, K::Int, true, number(0)},
                {12, K::Int, true, number(0)},
                {13, K::Int, true, number(0)}},
               texts(14, 16)),
          std::vector<Prop>{{17, K::Bool, true, kFalse}}),
     {19}},
    {"Catalog",
     [] { return new CMCatalog_PGSQL; },
     join(join({{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}}},
               texts(3, 5)),
          {{6, K::Int, true, number(0)},
           {7, K::String, true, kEmpty},
           {8, K::Int, true, number(0)},
           {10, K::String, true, kEmpty},
           {11, K::UInt, true, kUnknownOid},
           {12, K::Bool, false, kFalse, {0}},
           {13, K::String, true, kEmpty},
           {14, K::String, true, kEmpty},
           {15, K::Bool, true, kTrue},
           {16, K::Bool, true, kFalse},
           {17, K::String, true, kEmpty}}),
     {9, 18, 26}},
    {"TypeComposite", [] { return new CMTypeComposite_PGSQL; }, typeProps(1), {48, -1}},
    {"TypeEnum", [] { return new CMTypeEnum_PGSQL; }, typeProps(2), {48, -1}},
    {"Trigger",
     [] { return new CMTrigger_PGSQL; },
     join(join({{0, K::String, true, kEmpty},
                {1, K::String, true, kEmpty},
                {2, K::String, false, kEmpty, {0}},
                {4, K::UInt, true, number(0)},
                {5, K::Bool, false, kFalse},
                {6, K::String, true, kEmpty},
                {7, K::Bool, true, kFalse},
                {8, K::Bool, true, kFalse},
                {9, K::Int, true, number(0)},
                {10, K::String, true, kEmpty},
                {11, K::String, true, kEmpty}},
               flags(12, 15, true, false)),
          join(texts(17, 21), {{22, K::Bool, true, kFalse},
                               {23, K::Bool, true, kFalse},
                               {24, K::String, true, kEmpty},
                               {25, K::String, true, kEmpty},
                               {26, K::Bool, true, kTrue}})),
     {27}},
    {"ExcludeElement",
     [] { return new CMExcludeElement_PGSQL; },
     join({{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}}},
          texts(3, 8)),
     {9}},
    {"User",
     [] { return new CMUser_PGSQL; },
     {{0, K::String, true, kEmpty},
      {1, K::String, true, kEmpty},
      {2, K::String, false, kEmpty, {0}},
      {3, K::UInt, true, kUnknownOid},
      {4, K::Bool, false, kFalse},
      {5, K::String, true, kEmpty},
      {6, K::Int, true, number(0)},
      {7, K::String, true, kEmpty},
      {8, K::Bool, true, kFalse},
      {9, K::Bool, true, kFalse}},
     {19, -1}},
    {"UserMember",
     [] { return new CMUserMember_PGSQL; },
     {{0, K::String, true, kEmpty},
      {1, K::String, true, kEmpty},
      {2, K::String, false, kEmpty, {0}},
      {3, K::Bool, true, kFalse}},
     {4}},
    {"Aggregate",
     [] { return new CMAggregate_PGSQL; },
     join(join(join({{0, K::String, true, kEmpty},
                     {1, K::String, true, kEmpty},
                     {2, K::String, false, std::string("()"), {0}},
                     {3, K::UInt, true, number(0)},
                     {4, K::Bool, false, kFalse},
                     {5, K::String, true, kEmpty},
                     {6, K::String, true, kEmpty}},
                    texts(9, 17)),
               {{18, K::UInt, true, number(0)},
                {19, K::UInt, true, number(0)},
                {20, K::Bool, true, kFalse},
                {21, K::Bool, true, kFalse}}),
          join(join(texts(22, 30),
                    {{31, K::UInt, true, number(0)}, {32, K::Bool, true, kFalse}, {33, K::Bool, true, kFalse}}),
               join(texts(34, 39), {{40, K::UInt, true, number(0)}}))),
     {41, -1}},
    {"AggregateInputType",
     [] { return new CMAggregateInputType_PGSQL; },
     {{0, K::String, true, kEmpty},
      {2, K::String, false, kEmpty, {0}},
      {3, K::String, true, kEmpty},
      {4, K::UInt, true, number(0)},
      {5, K::UInt, true, number(0)},
      {6, K::String, true, kEmpty},
      {7, K::String, true, kEmpty}},
     {1, 8}},
};

INSTANTIATE_TEST_SUITE_P(Routines, AccessorContractTest, ::testing::ValuesIn(kCases), contractCaseName);

}  // namespace
}  // namespace corelline::test::contract
