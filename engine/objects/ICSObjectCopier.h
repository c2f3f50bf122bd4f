// The interface of every paste action: copying an object into a target holder, moving it there, and cancelling
// a paste that runs on another thread.
#pragma once

#include <cstdint>

class CMBase;

class ICSObjectCopier {
public:
    virtual ~ICSObjectCopier() = default;
    // 0 or less on success, with *newObject the model object made for the copy (null when none was made).
    virtual std::int32_t pasteObject(CMBase* source, CMBase* target, bool copyData, CMBase** newObject) = 0;
    virtual std::int32_t moveObject(CMBase* source, CMBase* target, bool flag, CMBase** newObject) = 0;
    virtual std::int32_t cancelPaste() = 0;
};
