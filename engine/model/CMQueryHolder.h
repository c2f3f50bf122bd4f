// CMQueryHolder: what the server, database and schema levels of a connection tree share: the saved queries kept
// at that level, the virtual groups of those queries and the query-export profiles. It owns all three lists and
// deletes their elements with itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/model/CMHolder.h"

class CMProject;
class CMQuery;
class CMQueryExportProfile;
class CMVirtualGroup;

class CMQueryHolder : public CMHolder {
public:
    // The first saved query whose unique identifier matches, byte for byte when isCaseSensitive answers true and
    // without regard to ASCII case otherwise; null when none does.
    CMQuery* findQuery(const std::string& uniqueIdentifier) const;
    // Attaches the query (taking over the project's cloud mark) and appends it; the holder owns it.
    void addQuery(CMQuery* query);
    void removeQuery(CMQuery* query);
    // Attach the element and insert it (negative index: append); the holder owns it.
    void insertQueryGroup(CMVirtualGroup* group, int index);
    void removeQueryGroup(CMVirtualGroup* group);
    void insertQueryExportProfile(CMQueryExportProfile* profile, int index);
    void removeQueryExportProfile(CMQueryExportProfile* profile);

    COList<CMQuery*>* getQueries() const;
    COList<CMVirtualGroup*>* getQueryGroups() const;
    COList<CMQueryExportProfile*>* getQueryExportProfiles() const;

    // The project that holds this holder, or null.
    CMProject* getProject();

protected:
    explicit CMQueryHolder(std::int32_t objectType);
    // Deletes the saved queries, then the query groups, then the query-export profiles.
    ~CMQueryHolder() override;

    // For the kinds' getObjectList (codes 377 and 367).
    COObjectListView* queryListView() const;
    COObjectListView* queryExportProfileListView() const;

private:
    std::unique_ptr<COObjectList<CMQuery>> queries_;
    std::unique_ptr<COObjectList<CMVirtualGroup>> queryGroups_;
    std::unique_ptr<COObjectList<CMQueryExportProfile>> queryExportProfiles_;
};
