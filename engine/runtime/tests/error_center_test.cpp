// Error centre: numbering, take/get/remove semantics and concurrent reporting.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSErrorCenter.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/tests/ThreadTestSupport.h"

namespace corelline::test {
namespace {

class ErrorCenterTest : public ::testing::Test {
protected:
    std::unique_ptr<ICSErrorCenter> center{CSAppFactory::instance()->getErrorCenterFactory()->create()};
};

TEST_F(ErrorCenterTest, NumbersStartAtOneAndAreNeverReused) {
    EXPECT_EQ(center->addError("9001", "Cannot open file."), 1);
    center->removeError(1);
    EXPECT_EQ(center->addError("", "second"), 2);
}

TEST_F(ErrorCenterTest, NumbersStartAgainAtOneAfterTheLargest) {
    CSErrorCenter nearEnd(CSAppFactory::instance(), std::numeric_limits<std::int32_t>::max() - 2);
    const std::int32_t held = nearEnd.addError("", "a");
    EXPECT_EQ(held, std::numeric_limits<std::int32_t>::max() - 1);
    EXPECT_EQ(nearEnd.addError("", "b"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(nearEnd.addError("", "c"), 1);
    CSErrorCenter wrapped(CSAppFactory::instance(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(wrapped.addError("", "first"), 1);
    wrapped.addError("", "second");
    std::string code;
    std::string message;
    EXPECT_TRUE(nearEnd.getError(1, code, message));
    EXPECT_EQ(message, "c");
}

TEST_F(ErrorCenterTest, ReportsNobodyTakesAreBoundedOldestFirst) {
    std::int32_t first = 0;
    std::int32_t last = 0;
    for (std::size_t i = 0; i < CSErrorCenter::kMaxKeptErrors + 5; ++i) {
        last = center->addError("", "report " + std::to_string(i));
        if (i == 0) first = last;
    }
    std::string code;
    std::string message;
    for (std::int32_t gone = first; gone < first + 5; ++gone) EXPECT_FALSE(center->getError(gone, code, message));
    EXPECT_TRUE(center->getError(first + 5, code, message));
    EXPECT_EQ(message, "report 5");
    EXPECT_TRUE(center->takeError(last, code, message));
    // A taken report makes room: nothing else goes for the next one.
    center->addError("", "one more");
    EXPECT_TRUE(center->getError(first + 5, code, message));
}

TEST_F(ErrorCenterTest, TakeSucceedsOnceGetKeepsTheEntry) {
    const auto number = center->addError(CSErrorName::CCErrorSSH, "Host key mismatch.");
    std::string code;
    std::string message;
    ASSERT_TRUE(center->getError(number, code, message));
    ASSERT_TRUE(center->getError(number, code, message));
    EXPECT_EQ(code, "CCErrorSSH");
    EXPECT_EQ(message, "Host key mismatch.");

    code.clear();
    message.clear();
    ASSERT_TRUE(center->takeError(number, code, message));
    EXPECT_EQ(code, "CCErrorSSH");
    EXPECT_EQ(message, "Host key mismatch.");
    EXPECT_FALSE(center->takeError(number, code, message));
}

TEST_F(ErrorCenterTest, UnknownNumbersLeaveOutputsAlone) {
    const auto number = center->addError("9002", "Cannot extract string.");
    center->removeError(number);
    center->removeError(12345);  // nothing stored there: no effect
    std::string code = "keep";
    std::string message = "keep too";
    EXPECT_FALSE(center->takeError(number, code, message));
    EXPECT_FALSE(center->getError(0, code, message));
    EXPECT_EQ(code, "keep");
    EXPECT_EQ(message, "keep too");
}

TEST_F(ErrorCenterTest, EmptyTextsAreStoredAsEmpty) {
    const auto number = center->addError("", "");
    std::string code = "x";
    std::string message = "y";
    ASSERT_TRUE(center->takeError(number, code, message));
    EXPECT_EQ(code, "");
    EXPECT_EQ(message, "");
}

TEST_F(ErrorCenterTest, ConcurrentReportersEachGetTheirOwnNumber) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::vector<std::int32_t>> numbers(kThreads);
    runConcurrently(kThreads, [&](int t) {
        for (int i = 0; i < kPerThread; ++i) {
            numbers[t].push_back(center->addError(std::to_string(t), std::to_string(i)));
        }
    });
    std::set<std::int32_t> seen;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kPerThread; ++i) {
            std::string code;
            std::string message;
            ASSERT_TRUE(center->takeError(numbers[t][i], code, message));
            EXPECT_EQ(code, std::to_string(t));
            EXPECT_EQ(message, std::to_string(i));
            EXPECT_TRUE(seen.insert(numbers[t][i]).second);
        }
    }
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), kThreads * kPerThread);
}

}  // namespace
}  // namespace corelline::test
