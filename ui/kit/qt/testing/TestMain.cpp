// main() of the kit's Qt tests: offscreen by default, a QApplication only when tests run (never for
// --gtest_list_tests, which the build runs), kit errors as test failures, and a clean slate after each test.
#include "ui/kit/Alert.h"
#include "ui/kit/Object.h"
#include "ui/kit/Queues.h"
#include "ui/kit/qt/QtBackend.h"
#include "ui/kit/testing/Testing.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Qt and fontconfig keep some allocations for the life of the process on purpose.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6Core.so\n"
           "leak:libQt6Gui.so\n"
           "leak:libQt6Widgets.so\n"
           "leak:libQt6XcbQpa.so\n"
           "leak:libqoffscreen.so\n"
           "leak:libqxcb.so\n"
           "leak:libfontconfig.so\n";
}

namespace {

class ResetAfterEachTest final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { kit::test::resetBetweenTests(); }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QPA_OFFSCREEN_NO_GLX", "1", 0);
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

    QApplication app(argc, argv);
    kit::qt::install();
    kit::setErrorHandler([](const std::string& message) { ADD_FAILURE() << "kit: " << message; });
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
    int result = RUN_ALL_TESTS();
    kit::setErrorHandler(nullptr);
    kit::qt::uninstall();
    return result;
}
