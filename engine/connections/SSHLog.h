// The SSH protocol log: the SSH library's log lines written to "sshLog.txt" in the application-support folder when
// the shared preferences ask for it. Process-wide; the tunnels call these from their own threads.
#pragma once

#include <cstdint>
#include <string>

// Reads the preference "sshiswritelog" from the shared preferences file once a log folder is not yet known; a missing
// preferences file leaves the folder unset so that a later call tries again.
void loadSSHLogSettings();
// Whether the preferences switched the SSH log on.
bool isSSHLogEnabled();
// The SSH library's log callback: appends "[HH:MM:SS] function :  message\n" while the log file is at most
// 2,097,152 bytes long. Lines are dropped once the file is larger, until it is deleted at the next start.
void writeSSHLogLine(int priority, const char* function, const char* message, void* userData);

// The folder the log is written to ("" while unknown), and the size limit.
std::string sshLogFolder();
inline constexpr std::int64_t kSSHLogSizeLimit = 0x200000;
// Forgets the loaded settings (tests, which point the support folder elsewhere).
void resetSSHLogSettings();
