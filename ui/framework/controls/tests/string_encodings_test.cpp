// The encoding list as the encoding menus read it.
#include "ui/framework/controls/StringEncodings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST(StringEncodings, DescribeEachEncodingWithFourKeysUTF8FirstThenByDisplayName) {
    auto all = framework::availableEncodingsIfWindowsCodePageAvailableOnly(false);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0]["codepage"].toInteger(), 65001);
    EXPECT_EQ(all[0]["displayName"].toString(), "UTF-8");
    for (const auto& e : all) {
        EXPECT_EQ(e.dictionary().size(), 4u);
        EXPECT_TRUE(e["codepage"].isInteger());
        EXPECT_TRUE(e["NSStringEncoding"].isInteger());
        EXPECT_FALSE(e["displayName"].toString().empty());
        EXPECT_TRUE(e["localizedName"].isString());
    }
    for (std::size_t i = 2; i < all.size(); ++i)
        EXPECT_LE(lower(all[i - 1]["displayName"].toString()), lower(all[i]["displayName"].toString()))
            << all[i - 1]["displayName"].toString() << " before " << all[i]["displayName"].toString();

    auto withCodePage = framework::availableEncodingsIfWindowsCodePageAvailableOnly(true);
    EXPECT_TRUE(std::all_of(withCodePage.begin(), withCodePage.end(), [](const kit::Value& e) {
        return e["codepage"].toInteger() >= 0;
    }));
    EXPECT_LE(withCodePage.size(), all.size());
}

}  // namespace
