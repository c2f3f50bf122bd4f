// The cloud callback handler: hands the cloud-sync library the application's callback groups (sign-in and client
// projects) and answers whether a project or a connection is free of open windows, so that the library may change
// or remove it.
#pragma once

#include <functional>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMContext;

class CSDivururCloudCallbackHandler {
public:
    CSDivururCloudCallbackHandler(ICSAppFactory* appFactory, CMContext* context);

    // Registers every callback group with the library; the registration lasts for the whole process.
    void registerCallbacks();
    // True when no open form of the context's form services relates to the object.
    bool isObjectFree(CMBase* object);

    // Where the callbacks' debug lines go (nowhere until a hook is set); the hook may be called on any thread.
    static void setDebugLogHook(std::function<void(const std::string&)> hook);
    static void debugLog(const std::string& line);

private:
    ICSAppFactory* m_appFactory;  // not owned
    CMContext* m_context;         // not owned
};
