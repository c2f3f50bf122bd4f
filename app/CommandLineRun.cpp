// The command-line run of the program.
#include "app/CommandLineRun.h"

#include "bridge/CCDivurur.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMOptions.h"
#include "engine/runtime/AppFolders.h"
#include "engine/session/OptionPreferences.h"

namespace {

// The folders a run without windows writes to: its logs always go to the product line's "Logs" folder, whatever
// the windowed application's preferences say.
void setUpWindowlessFolders(CCDivurur& controller) {
    CMContext* context = controller.getContext();
    if (context == nullptr || controller.getAppFactory() == nullptr) return;
    const std::string productLine = applicationSupportProductLineFolder();
    STOptionPreferences preferences;
    preferences.logPath = productLine + "/Logs";
    writeOptionsAtStartUp(controller.getAppFactory(), context->getCoreOptions(), preferences, productLine,
                          applicationSupportCommonFolder());
}

}  // namespace

std::optional<int> runCommandLineIfAsked(CCDivurur& controller, const std::vector<std::string>& arguments,
                                         const std::function<bool()>& startEngine) {
    if (arguments.empty() || !controller.isCommandLineRun(arguments)) return std::nullopt;
    setUpWindowlessFolders(controller);
    if (!startEngine()) return kCommandLineEngineNotStarted;
    return controller.runCommandLine(arguments) ? kCommandLineSucceeded : kCommandLineFailed;
}
