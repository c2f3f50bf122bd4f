// The log of the settings code: failures nobody is shown (a skipped save, a file a migration could not copy).
// Lines go to standard error unless a sink is installed (tests read them).
#pragma once

#include <functional>
#include <string>

void settingsLog(const std::string& line);
// Replaces the sink; an empty function puts standard error back.
void setSettingsLogSink(std::function<void(const std::string&)> sink);
