// The SSH protocol log file and its switch in the shared preferences.
#include "engine/connections/SSHLog.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/runtime/AppFolders.h"
#include "platform/plist/COPlistValue.h"
#include "platform/plist/PlistFile.h"

namespace {

// Set once from the preferences; the folder is read by every tunnel thread that logs.
std::mutex g_settingsLock;
std::string g_logFolder;
bool g_writeLog = false;

std::int64_t currentSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return -1;
    return static_cast<std::int64_t>(in.tellg());
}

}  // namespace

void loadSSHLogSettings() {
    std::lock_guard guard(g_settingsLock);
    if (!g_logFolder.empty()) return;
    const std::string supportFolder = applicationSupportFolder();
    if (supportFolder.empty()) return;
    const std::string preferences = supportFolder + "/Common/pref.plist";
    std::error_code error;
    if (!std::filesystem::is_regular_file(preferences, error)) return;
    COPlistValue dictionary;
    bool writeLog = false;
    if (!readPlistFile(preferences, dictionary)) {
        if (const COPlistValue* value = dictionary.member("sshiswritelog")) writeLog = value->getBool(false);
    }
    g_writeLog = writeLog;
    g_logFolder = supportFolder;
}

bool isSSHLogEnabled() {
    std::lock_guard guard(g_settingsLock);
    return g_writeLog;
}

std::string sshLogFolder() {
    std::lock_guard guard(g_settingsLock);
    return g_logFolder;
}

void resetSSHLogSettings() {
    std::lock_guard guard(g_settingsLock);
    g_logFolder.clear();
    g_writeLog = false;
}

void writeSSHLogLine(int /*priority*/, const char* function, const char* message, void* /*userData*/) {
    const std::string folder = sshLogFolder();
    if (folder.empty()) return;
    const std::string path = folder + "/sshLog.txt";
    if (currentSize(path) > kSSHLogSizeLimit) return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char time[16] = {};
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    std::string line = "[";
    line += time;
    line += "] ";
    line += function != nullptr ? function : "";
    line += " :  ";
    line += message != nullptr ? message : "";
    line += "\n";
    // One write of the whole line, so that lines of tunnels logging at once do not interleave.
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) out.write(line.data(), static_cast<std::streamsize>(line.size()));
}
