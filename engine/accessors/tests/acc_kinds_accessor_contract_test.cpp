// The accessor contract over types, schemas, tablespaces, sequences, conversions, casts, operators, foreign
// servers, user mappings and options.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/accessors/tests/AccessorContract.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/model/CMTypeBase_PGSQL.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test::contract {
namespace {

constexpr std::int64_t kUnknownOid = 4294967295;

// A type that carries no kind of its own (the code lookups use for types of any kind).
class PlainType : public CMType_PGSQL {
public:
    PlainType() : CMType_PGSQL(ObjectType::CMType_PGSQL) {}
    PlainType* copy() const override { return new PlainType(*this); }
};

std::vector<Prop> strings(std::int32_t first, std::int32_t last) {
    std::vector<Prop> props;
    for (std::int32_t id = first; id <= last; ++id) props.push_back({id, K::String, true, kEmpty});
    return props;
}

// Base, pseudo and range types answer the same ids; only the kind the constructor sets differs.
std::vector<Prop> typeBaseProps(std::int64_t kind) {
    std::vector<Prop> props = {{0, K::String, true, kEmpty},     {1, K::String, true, kEmpty},
                               {2, K::String, false, kEmpty, {0}}, {3, K::String, true, kEmpty},
                               {4, K::UInt, true, number(0)},     {5, K::Bool, false, kFalse},
                               {6, K::String, true, kEmpty},      {7, K::Int, true, number(kind)}};
    props = join(props, strings(8, 11));
    props = join(props, {{12, K::Int, true, number(-1)}, {13, K::Bool, true, kFalse}, {14, K::Bool, true, kFalse}});
    props = join(props, strings(15, 18));
    props = join(props, {{19, K::Int, true, number(0)},
                         {20, K::Int, true, number(0)},
                         {21, K::Bool, true, kFalse},
                         {22, K::Bool, true, kFalse}});
    props = join(props, strings(23, 35));
    props = join(props, {{36, K::UInt, true, number(0)}});
    return join(props, strings(37, 46));
}

const std::vector<Prop> kOptionProps = {{0, K::String, true, kEmpty},
                                        {1, K::String, true, kEmpty},
                                        {2, K::String, false, kEmpty, {0}},
                                        {3, K::String, true, kEmpty}};

const ContractCase kCases[] = {
    {"Type", [] { return new PlainType; },
     {{0, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}}, {3, K::String, true, kEmpty},
      {4, K::UInt, true, number(0)}, {6, K::String, true, kEmpty}, {7, K::Int, true, number(0)}},
     {1, 5, 8, 12, 13, 36, 38, 47, -1}},
    {"TypeBase", [] { return new CMTypeBase_PGSQL; }, typeBaseProps(0), {47, -1}},
    {"TypePseudo", [] { return new CMTypeBase_PGSQL(ObjectType::TypePseudo_PGSQL); }, typeBaseProps(4), {47}},
    {"TypeRange", [] { return new CMTypeBase_PGSQL(ObjectType::CMTypeRange_PGSQL); }, typeBaseProps(3), {47}},
    {"Schema", [] { return new CMSchema_PGSQL; },
     {{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}},
      {3, K::String, true, kEmpty}, {5, K::String, true, kEmpty}, {6, K::UInt, true, number(kUnknownOid)},
      {7, K::Bool, false, kFalse}},
     {4, 39, -1}},
    {"Tablespace", [] { return new CMTablespace_PGSQL; },
     {{0, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}}, {3, K::String, true, kEmpty},
      {4, K::String, true, kEmpty}, {5, K::UInt, true, number(0)}, {6, K::Bool, false, kFalse},
      {7, K::String, true, kEmpty}, {8, K::String, true, kEmpty}},
     {1, 9}},
    {"Sequence", [] { return new CMSequence_PGSQL; },
     {{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}},
      {3, K::UInt, true, number(0)}, {4, K::Bool, false, kFalse}, {5, K::String, true, kEmpty},
      {6, K::String, true, kEmpty}, {7, K::String, true, kEmpty}, {8, K::Int64, true, number(0)},
      {9, K::Int64, true, number(0)}, {10, K::Int64, true, number(0)}, {11, K::Int64, true, number(0)},
      {12, K::Bool, true, kFalse}, {13, K::Int64, true, number(0)}, {14, K::Bool, true, kFalse},
      {15, K::Int64, true, number(0)}, {16, K::Bool, true, kFalse}, {17, K::Bool, true, kFalse},
      {18, K::String, true, kEmpty}, {19, K::String, true, kEmpty}},
     {20, -1}},
    {"Conversion", [] { return new CMConversion_PGSQL; },
     join({{0, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}}, {3, K::UInt, true, number(0)},
           {4, K::Bool, false, kFalse}},
          join(strings(5, 10), {{11, K::Bool, true, kFalse}})),
     {1, 12}},
    {"Cast", [] { return new CMCast_PGSQL; },
     join({{0, K::String, true, kEmpty}, {2, K::String, false, kEmpty, {0}},
           {3, K::UInt, true, number(kUnknownOid)}, {4, K::Bool, false, kFalse}},
          join(strings(5, 11), {{12, K::Int, true, number(0)}, {13, K::Int, true, number(0)}})),
     {1, 14}},
    {"Operator", [] { return new CMOperator_PGSQL; },
     join(join({{0, K::String, true, kEmpty}, {1, K::String, true, kEmpty},
                {2, K::String, false, std::string("(None,None)"), {0, 7, 8, 9, 10}},
                {3, K::UInt, true, number(kUnknownOid)}, {4, K::Bool, false, kFalse}},
               strings(5, 20)),
          join({{21, K::Bool, true, kFalse}, {22, K::Bool, true, kFalse}}, strings(23, 30))),
     {31, -1}},
    {"ForeignServer", [] { return new CMForeignServer_PGSQL; },
     join(join({{0, K::String, true, kEmpty}, {1, K::String, false, kEmpty}, {2, K::String, false, kEmpty, {0}},
                {3, K::UInt, true, number(kUnknownOid)}, {4, K::Bool, false, kFalse}},
               strings(5, 11)),
          strings(13, 15)),
     {17, -1}},
    {"ForeignServerUserMapping", [] { return new CMForeignServerUserMapping_PGSQL; },
     {{0, K::String, true, kEmpty}, {1, K::String, false, kEmpty}, {2, K::String, false, kEmpty, {0}},
      {3, K::String, true, kEmpty}, {4, K::String, true, kEmpty}},
     {6, -1}},
    {"ForeignServerOption", [] { return new CMForeignServerOption_PGSQL; }, kOptionProps, {4, -1}},
    {"ForeignServerUserMappingOption", [] { return new CMForeignServerUserMappingOption_PGSQL; }, kOptionProps,
     {4, -1}},
};

INSTANTIATE_TEST_SUITE_P(AccKinds, AccessorContractTest, ::testing::ValuesIn(kCases), contractCaseName);

}  // namespace
}  // namespace corelline::test::contract
