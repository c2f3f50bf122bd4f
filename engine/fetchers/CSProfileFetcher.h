// The base of the fetchers of saved tool profiles: the profiles of a server, database or schema are the files of the
// holder's settings folder (the server's settings save path, then one folder level per database and schema name)
// whose extension is one of the kind's; each becomes a profile object of the holder's list of the kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/fetchers/CSFileFetcher.h"

class CMObject;

class CSProfileFetcher : public CSFileFetcher {
public:
    using CSFileFetcher::CSFileFetcher;

    // Lists the holder's profiles and, with the fetch option set, posts the holder kind's list-fetched
    // notification with the profile type. 0, or the error number of a folder that could not be read.
    std::int32_t fetchFiles(CMObject* holder) override;
    // Name, path, creation and modification time and size of a profile from its file.
    void _assignFileToObject(CMObject* object, const std::string& stem, const std::string& extension,
                             const std::string& path, const STDateTime& creation, const STDateTime& modification,
                             const STDateTime& access, std::int64_t size) override;

    // The folder the holder's profiles are kept in: empty for a holder under no server. Database and schema names
    // that would leave the folder ("/" inside, "." or "..") are encoded; plain names stand as they are.
    std::string _profileFolderOf(CMObject* holder);

    // The kind's file extensions, in order of preference, without the dot.
    virtual std::vector<std::string> _obtainProfileExtensions() = 0;
    // The object type of the kind's profiles.
    virtual std::int32_t _obtainProfileObjectType() = 0;
    // The holder's list that receives the kind's profiles; -1 when the holder keeps none.
    virtual std::int32_t _obtainProfileListProperty(CMObject* holder) = 0;
};
