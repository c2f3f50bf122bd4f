// Access to files and folders the user chose, reopened later through the bookmark kept beside their path: the
// interface of the access centre, which the connection drivers use around certificate files.
#pragma once

#include "engine/runtime/ICSAppFactory.h"

class CMBookmarkedPath;

class ICSUserDefinedFilePathAccessCenter {
public:
    virtual ~ICSUserDefinedFilePathAccessCenter() = default;
    // True when the path may be used: it has no bookmark, or its bookmark still names the file at the path.
    virtual bool startAccessing(const CMBookmarkedPath& path) = 0;
    // Ends one access that startAccessing counted; the last one closes it.
    virtual void stopAccessing(const CMBookmarkedPath& path) = 0;
};

// `create` makes a centre for the caller; `getCenter` hands out the one centre the engine uses, so that the counts
// are process-wide.
class ICSUserDefinedFilePathAccessCenterFactory : public ICSFactory {
public:
    virtual ICSUserDefinedFilePathAccessCenter* create() = 0;
    virtual ICSUserDefinedFilePathAccessCenter* getCenter() = 0;
};

