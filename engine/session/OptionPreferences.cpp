// The engine options from the preferences.
#include "engine/session/OptionPreferences.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMOptions.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSFileService.h"

namespace {

// Makes the folder when it is missing. A folder that cannot be made is still named in the options: whoever writes
// a file there tries again and reports the failure then, so the error is not kept here.
void makeFolder(ICSAppFactory* appFactory, ICSFileService& files, const std::string& folder) {
    if (folder.empty() || files.isDirectory(folder)) return;
    if (const std::uint32_t error = files.createDirectory(folder))
        appFactory->getErrorCenterFactory()->getShared()->removeError(static_cast<std::int32_t>(error));
}

void writePreferenceValues(ICSPropertyAccessor& options, const STOptionPreferences& preferences) {
    options.setString(CMOptions::PropLogFolder, preferences.logPath, -1);
    options.setString(CMOptions::PropSQLPlusPath, preferences.sqlPlusPath, -1);
    options.setString(CMOptions::PropMongoShellPath, preferences.mongoShellPath, -1);
    options.setString(CMOptions::PropMongoDumpPath, preferences.mongoDumpPath, -1);
    options.setString(CMOptions::PropMongoRestorePath, preferences.mongoRestorePath, -1);
    options.setString(CMOptions::PropMongoImportPath, preferences.mongoImportPath, -1);
    options.setString(CMOptions::PropMongoExportPath, preferences.mongoExportPath, -1);
    options.setBool(CMOptions::PropAutoBeginTransaction, preferences.autoBeginTransaction, -1);
    options.setInt(CMOptions::PropStartUpOption, preferences.startUpOption, -1);
    const bool autoSave = preferences.autosaveFrequency > 0;
    options.setBool(CMOptions::PropAutoSave, autoSave, -1);
    if (autoSave) options.setInt(CMOptions::PropAutoSaveInterval, preferences.autosaveFrequency, -1);
}

}  // namespace

void writeOptionsAtStartUp(ICSAppFactory* appFactory, CMOptions* options, const STOptionPreferences& preferences,
                           const std::string& productLineSupportFolder, const std::string& commonSupportFolder) {
    std::unique_ptr<ICSFileService> files(appFactory->getFileServiceFactory()->create());
    const std::string profiles = files->appendPathComponent(productLineSupportFolder, "Profiles");
    const std::string toolProfiles = files->appendPathComponent(commonSupportFolder, "Profiles");
    const std::string snippets = files->appendPathComponent(commonSupportFolder, "Snippet");
    for (const std::string* folder : {&preferences.logPath, &profiles, &toolProfiles, &snippets})
        makeFolder(appFactory, *files, *folder);

    CSPropertyAccessorScope accessor(appFactory, options, CSPropertyAccessorScope::Lock::Write);
    if (!accessor) return;
    accessor->setString(CMOptions::PropProfileFolder, profiles, -1);
    for (std::int32_t id = CMOptions::PropFirstToolProfileFolder; id <= CMOptions::PropLastToolProfileFolder; ++id)
        accessor->setString(id, toolProfiles, -1);
    accessor->setString(CMOptions::PropSnippetFolder, snippets, -1);
    writePreferenceValues(*accessor.get(), preferences);
    accessor->setBool(CMOptions::PropStarted, true, -1);
}

void writeChangedPreferences(ICSAppFactory* appFactory, CMOptions* options, const STOptionPreferences& preferences) {
    CSPropertyAccessorScope accessor(appFactory, options, CSPropertyAccessorScope::Lock::Write);
    if (accessor) writePreferenceValues(*accessor.get(), preferences);
}
