// The backup files of a schema: the files of the schema's folder whose extension marks a backup become the schema's
// backup file objects. Reading a backup's description comes with the backup tool's restore engine.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/fetchers/CSFileFetcher.h"

class CSBackupFetcher : public CSFileFetcher {
public:
    using CSFileFetcher::CSFileFetcher;

    // Refreshes the schema's backup list from the schema's folder; posts "SchemaObjectListFetched" (type 15) when
    // the fetch option is set. 0, or the error number of a folder that could not be read.
    std::int32_t fetchFiles(CMObject* holder) override;
    void _assignFileToObject(CMObject* object, const std::string& stem, const std::string& extension,
                             const std::string& path, const STDateTime& creation, const STDateTime& modification,
                             const STDateTime& access, std::int64_t size) override;
    // The extensions (lower case, no dot) that mark a backup file; a new set owned by the caller.
    virtual std::set<std::string>* availableExtensions() = 0;
};

class CSBackupFetcher_MAC : public CSBackupFetcher {
public:
    using CSBackupFetcher::CSBackupFetcher;
    static ICSFileFetcher* make(ICSAppFactory* appFactory) { return new CSBackupFetcher_MAC(appFactory); }

    std::set<std::string>* availableExtensions() override;
};
