// The 12.0 revision-1 patch of the saved connections.
#include "bridge/migration/VersionMigratePatch_120000_r1.h"

#include <ctime>

#include "engine/runtime/AppFolders.h"
#include "platform/plist/PlistFile.h"

std::string VersionMigratePatch_120000_r1::backupName(std::int64_t secondsSinceEpoch) {
    const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm parts{};
    localtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "conn-%Y%m%d%H%M%S.bak", &parts);
    return text;
}

void VersionMigratePatch_120000_r1::runPatch() {
    const std::string folder = applicationSupportCommonFolder();
    const std::string path = folder + "/conn.plist";
    copyFileExclusively(path, folder + "/" + backupName(static_cast<std::int64_t>(std::time(nullptr))));
    COPlistValue connections;
    if (readPlistFile(path, connections)) return;
    for (auto& [user, projects] : *connections.asDictionary()) {
        auto* projectEntries = projects.asDictionary();
        if (projectEntries == nullptr) continue;
        for (auto& [project, databases] : *projectEntries) {
            for (const char* key : {"MySQL", "MariaDB"}) {
                COPlistValue* records = databases.member(key);
                if (records == nullptr || records->asDictionary() == nullptr) continue;
                for (auto& [name, record] : *records->asDictionary()) {
                    const COPlistValue* encoding = record.member("encoding");
                    if (encoding != nullptr && (encoding->isInteger() || encoding->isReal()) &&
                        encoding->getInteger() == 65001) {
                        record.setMember("encoding", COPlistValue(std::int64_t{0}));
                    }
                }
            }
        }
    }
    writePlistFile(path, connections);
}
