// Alerts as data: the factories, button keys and the alternative default.
#include "ui/kit/Alert.h"
#include "ui/kit/Strings.h"
#include "ui/kit/View.h"

#include "ui/kit/tests/CaseName.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(Alert, FactoriesAddTheirButtonsInOrderWithTheFirstAsDefault) {
    auto ok = Alert::okAlertWithTitle("Saved", "The query was saved.");
    EXPECT_EQ(ok->messageText, "Saved");
    EXPECT_EQ(ok->informativeText, "The query was saved.");
    EXPECT_EQ(ok->buttons(), (std::vector<Alert::Button>{{"OK", "\r"}}));

    auto okCancel = Alert::okCancelAlertWithTitle("Drop?", "");
    EXPECT_EQ(okCancel->buttons(), (std::vector<Alert::Button>{{"OK", "\r"}, {"Cancel", "\x1b"}}));

    auto three = Alert::alertWithTitle("Close?", "Save", "Cancel", "Don't Save", "Unsaved changes.");
    ASSERT_EQ(three->buttons().size(), 3u);
    EXPECT_EQ(three->returnCodeForTitle("Don't Save"), AlertThirdButtonReturn);
    EXPECT_EQ(three->returnCodeForKey("\r"), AlertFirstButtonReturn);
    EXPECT_EQ(three->returnCodeForKey("\x1b"), AlertSecondButtonReturn);
    EXPECT_EQ(three->returnCodeForKey("q"), std::nullopt);

    setLocalizationCatalogue({{"OK", "Gut"}, {"Cancel", "Abbrechen"}});
    auto translated = Alert::okCancelAlertWithTitle("x", "y");
    EXPECT_EQ(translated->buttons(), (std::vector<Alert::Button>{{"Gut", "\r"}, {"Abbrechen", "\x1b"}}));
    setLocalizationCatalogue({});
}

struct AlternativeCase {
    const char* name;
    std::vector<Alert::Button> before;
    std::vector<Alert::Button> after;
    std::vector<std::pair<std::string, std::optional<int>>> keys;
};
// Shown in test names and failures as its description.
void PrintTo(const AlternativeCase& c, std::ostream* os) { *os << c.name; }

class MakeAlternativeButtonDefault : public ::testing::TestWithParam<AlternativeCase> {};

TEST_P(MakeAlternativeButtonDefault, MovesReturnToTheSecondButtonAndKeepsItsOldKeyAsAnAlias) {
    const auto& c = GetParam();
    auto alert = make<Alert>();
    auto accessory = make<View>(Rect(0, 0, 200, 20));
    alert->accessoryView = accessory;
    alert->buttons() = c.before;
    alert->makeAlternativeButtonDefault();
    EXPECT_EQ(alert->buttons(), c.after) << c.name;
    for (auto& [key, code] : c.keys) EXPECT_EQ(alert->returnCodeForKey(key), code) << c.name << " key " << key;
    EXPECT_EQ(alert->accessoryView, accessory);  // the caller's accessory stays
}

INSTANTIATE_TEST_SUITE_P(
    Table, MakeAlternativeButtonDefault,
    ::testing::Values(
        AlternativeCase{"delete and cancel",
                        {{"Delete", "\r"}, {"Cancel", "\x1b"}},
                        {{"Delete", "d"}, {"Cancel", "\r"}},
                        {{"d", 1000}, {"\r", 1001}, {"\x1b", 1001}, {"c", std::nullopt}}},
        AlternativeCase{"first not on Return keeps its key",
                        {{"Stop", "s"}, {"Cancel", "\x1b"}},
                        {{"Stop", "s"}, {"Cancel", "\r"}},
                        {{"s", 1000}, {"\r", 1001}, {"\x1b", 1001}}},
        AlternativeCase{"second without a key",
                        {{"Purge", "\r"}, {"Keep", ""}, {"Help", ""}},
                        {{"Purge", "p"}, {"Keep", "\r"}, {"Help", ""}},
                        {{"p", 1000}, {"\r", 1001}, {"\x1b", std::nullopt}}},
        AlternativeCase{"one button: nothing changes", {{"OK", "\r"}}, {{"OK", "\r"}}, {{"\r", 1000}}},
        AlternativeCase{"no buttons: nothing changes", {}, {}, {{"\r", std::nullopt}}}),
    [](const auto& info) { return test::caseName(info); });

TEST(Alert, WithoutAPresenterItReportsAndAnswersAbortInsteadOfHanging) {
    std::string reported;
    auto previous = setErrorHandler([&](const std::string& m) { reported = m; });
    auto alert = Alert::okAlertWithTitle("Nobody shows this", "");
    EXPECT_EQ(alert->runModal(), ModalResponseAbort);
    int sheetCode = 0;
    alert->beginSheetModalForWindow(nullptr, [&](int code) { sheetCode = code; });
    EXPECT_EQ(sheetCode, ModalResponseAbort);
    EXPECT_NE(reported.find("Nobody shows this"), std::string::npos);
    setErrorHandler(previous);
}

}  // namespace
}  // namespace kit
