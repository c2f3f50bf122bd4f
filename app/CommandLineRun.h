// What the program does with its arguments before any window exists: a command-line run when the command manager
// recognises them, with its exit status; otherwise the application starts with its windows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CCDivurur;

// Exit statuses of a command-line run. Schedulers and shells read 0 as success, so a failed command must not end
// with 0.
inline constexpr int kCommandLineSucceeded = 0;
inline constexpr int kCommandLineFailed = 1;
// The engine did not start; the process ends with status 255.
inline constexpr int kCommandLineEngineNotStarted = -1;

// The arguments are every argument after the program name. Nothing when they are no command-line run (no
// argument at all, or none the command manager runs); otherwise the windowless folders are set up, the engine is
// started through `startEngine` and, when it started, the command runs on the calling thread.
std::optional<int> runCommandLineIfAsked(CCDivurur& controller, const std::vector<std::string>& arguments,
                                         const std::function<bool()>& startEngine);
