// main() of the kit's Qt tests: offscreen by default, a QApplication only when tests run (never for
// --gtest_list_tests, which the build runs), kit errors as test failures, and a clean slate after each test.
#include "ui/kit/Alert.h"
#include "ui/kit/Object.h"
#include "ui/kit/Queues.h"
#include "ui/kit/qt/QtBackend.h"
#include "ui/kit/testing/Testing.h"

#include <QApplication>
#include <QtMessageHandler>

#include <gtest/gtest.h>

#include <cstdlib>

// Qt and fontconfig keep some allocations for the life of the process on purpose. On xcb, Qt's platform
// theme opens a session-bus connection once; libdbus is built without frame pointers, so its one
// allocation shows no Qt frame and is named by library.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt6Core.so\n"
           "leak:libQt6DBus.so\n"
           "leak:libdbus-1.so\n"
           "leak:libQt6Gui.so\n"
           "leak:libQt6Widgets.so\n"
           "leak:libQt6XcbQpa.so\n"
           "leak:libqoffscreen.so\n"
           "leak:libqxcb.so\n"
           "leak:libfontconfig.so\n";
}

namespace {

QtMessageHandler gDefaultHandler = nullptr;

// The offscreen platform says, for each window, what it cannot do (raise, grab the keyboard); the tests
// do not need it, and its lines would bury real warnings.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("This plugin does not support"))) return;
    if (gDefaultHandler != nullptr) gDefaultHandler(type, context, message);
}

class ResetAfterEachTest final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { kit::test::resetBetweenTests(); }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QPA_OFFSCREEN_NO_GLX", "1", 0);
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

    gDefaultHandler = qInstallMessageHandler(quietPlatformNotes);
    QApplication app(argc, argv);
    kit::qt::install();
    kit::setErrorHandler([](const std::string& message) { ADD_FAILURE() << "kit: " << message; });
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
    int result = RUN_ALL_TESTS();
    kit::setErrorHandler(nullptr);
    kit::qt::uninstall();
    return result;
}
