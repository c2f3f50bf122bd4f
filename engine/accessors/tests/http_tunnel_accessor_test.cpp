// The HTTP tunnel settings' accessor under the accessor contract: defaults (port 8080), round trips, other kinds and
// unlisted ids.
#include <gtest/gtest.h>

#include "engine/accessors/tests/AccessorContract.h"
#include "engine/model/CMHTTPTunnel.h"

namespace corelline::test::contract {
namespace {

const ContractCase kHttpTunnel[] = {
    {"HTTPTunnel", [] { return new CMHTTPTunnel; },
     {{0, K::String, true, kEmpty}, {1, K::Bool, true, kFalse}, {2, K::Bool, true, kFalse},
      {3, K::String, true, kEmpty}, {4, K::String, true, kEmpty}, {5, K::Bool, true, kTrue},
      {6, K::Bool, true, kFalse}, {7, K::String, true, kEmpty}, {8, K::String, true, kEmpty},
      {9, K::String, true, kEmpty}, {10, K::String, true, kEmpty}, {11, K::Bool, true, kFalse},
      {12, K::String, true, kEmpty}, {13, K::Int, true, number(8080)}, {14, K::String, true, kEmpty},
      {15, K::String, true, kEmpty}, {16, K::Bool, true, kTrue}},
     {17, -1}},
};

INSTANTIATE_TEST_SUITE_P(HttpTunnel, AccessorContractTest, ::testing::ValuesIn(kHttpTunnel), contractCaseName);

}  // namespace
}  // namespace corelline::test::contract
