// Reporting a failure to the shared error centre from a service that was given the application factory.
#pragma once

#include <cstdint>
#include <string>

class ICSAppFactory;

// What a failing operation returns when no error centre could take its report: still a failure, never 0.
// The error centre hands out numbers counted from 1 and never this one.
constexpr std::uint32_t kErrorNotRecorded = 0xFFFFFFFFu;

// Stores the code text and message in the shared error centre and returns the number it gives. Without an
// application factory or an error centre the failure is still reported as kErrorNotRecorded.
std::uint32_t reportEngineError(ICSAppFactory* appFactory, const std::string& code, const std::string& message);

// Removes an error number from the shared error centre; 0 and kErrorNotRecorded are ignored.
void discardEngineError(ICSAppFactory* appFactory, std::uint32_t number);
