// The base of the file fetchers: brings the files of a holder's folders into one of its object lists, keeping the
// objects whose files are still there, making objects for new files and handing vanished ones to the garbage centre.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/fetchers/ICSFileFetcher.h"
#include "engine/runtime/STDateTime.h"

class CMObject;
class ICSPropertyAccessorFactory;

// The key by which a file object is matched: a file's full path, another named object's name, else the object's
// address in decimal.
std::string fileObjectKey(CMObject* object);

class CSFileFetcher : public ICSFileFetcher {
public:
    using KeyOf = std::function<std::string(CMObject*)>;

    explicit CSFileFetcher(ICSAppFactory* appFactory);
    ~CSFileFetcher() override = default;

    void setFetchOption(int option) override { m_fetchOption = option; }
    int fetchOption() const { return m_fetchOption; }

    // Lists the regular files of the folders whose lower-cased extension is one of the extensions (lower-cased),
    // in directory order. A missing folder lists nothing; a folder that exists but cannot be read keeps the objects
    // of its files and makes the listing answer its error number. 0 otherwise.
    virtual std::int32_t _fetchObjectList(CMObject* holder, const std::vector<std::string>& folders,
                                          const std::set<std::string>& extensions, std::int32_t listPropertyId,
                                          std::int32_t objectType);
    virtual std::int32_t _fetchObjectListByKey(CMObject* holder, const std::vector<std::string>& folders,
                                               const std::set<std::string>& extensions, std::int32_t listPropertyId,
                                               std::int32_t objectType, const KeyOf& keyOf);
    // One object per file stem: of the files sharing a stem, the one whose extension comes first in `extensions`
    // (compared ignoring ASCII case) is taken. Stems go in byte order of their paths.
    virtual std::int32_t _fetchObjectListWithAvailableExtChecking(CMObject* holder,
                                                                  const std::vector<std::string>& folders,
                                                                  const std::vector<std::string>& extensions,
                                                                  std::int32_t listPropertyId,
                                                                  std::int32_t objectType);
    virtual std::int32_t _fetchObjectListWithAvailableExtCheckingByKey(
        CMObject* holder, const std::vector<std::string>& folders, const std::vector<std::string>& extensions,
        std::int32_t listPropertyId, std::int32_t objectType, const KeyOf& keyOf);
    // Fills the object from its file.
    virtual void _assignFileToObject(CMObject* object, const std::string& stem, const std::string& extension,
                                     const std::string& path, const STDateTime& creation,
                                     const STDateTime& modification, const STDateTime& access,
                                     std::int64_t size) = 0;

protected:
    struct FoundFile {
        std::string stem;
        std::string extension;
        std::string path;
    };
    // The files chosen by one of the two listings, in the order they are matched; folders that exist but cannot be
    // read are added to the list given.
    using Chooser = std::function<std::vector<FoundFile>(std::vector<std::string>& unreadableFolders)>;
    std::int32_t _synchronizeList(CMObject* holder, std::int32_t listPropertyId, std::int32_t objectType,
                                  const KeyOf& keyOf, bool reportAttributeFailures, const Chooser& chooser);

    ICSAppFactory* m_appFactory;                            // not owned
    ICSPropertyAccessorFactory* m_propertyAccessorFactory;  // not owned
    int m_fetchOption = 1;
};
