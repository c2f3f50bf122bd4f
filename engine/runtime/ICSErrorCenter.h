// The error centre's interface: failures travel through the engine as numbers under which the centre keeps an
// error code text and a message.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

// Stores failures under numbers counted from 1 (0 means success and is never handed out). The code text is a
// numeric code of the reporting part, a CSErrorName constant, or empty; the centre does not interpret it.
// Every operation may be called from any thread.
class ICSErrorCenter {
public:
    virtual ~ICSErrorCenter() = default;
    // Stores copies of both texts under a new number and returns that number.
    virtual std::int32_t addError(const std::string& code, const std::string& message) = 0;
    // Copies the texts out and removes the entry; false (outputs untouched) when the number is not stored.
    virtual bool takeError(std::int32_t number, std::string& code, std::string& message) = 0;
    // Like takeError but keeps the entry.
    virtual bool getError(std::int32_t number, std::string& code, std::string& message) = 0;
    // Removes the entry when present.
    virtual void removeError(std::int32_t number) = 0;
};

// `create` makes a new centre for the caller; `getShared` hands out the one centre the whole engine uses.
class ICSErrorCenterFactory : public ICSFactory {
public:
    virtual ICSErrorCenter* create() = 0;
    virtual ICSErrorCenter* getShared() = 0;
};
