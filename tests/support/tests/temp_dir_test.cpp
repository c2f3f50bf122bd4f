// The temporary folder helper: fresh, private to a test, gone afterwards.
#include "tests/support/TempDir.h"

#include <filesystem>

namespace corelline::test {
namespace {

TEST(TempDir, IsFreshAndRemovedWithItsContents) {
    std::filesystem::path kept;
    {
        TempDir a, b;
        EXPECT_NE(a.path(), b.path());
        EXPECT_TRUE(std::filesystem::is_empty(a.path()));
        a.write("sub.txt", "x");
        std::filesystem::create_directories(a.path() / "deep" / "er");
        kept = a.path();
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
}  // namespace corelline::test
