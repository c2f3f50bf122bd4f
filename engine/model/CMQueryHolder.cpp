// Saved queries, their groups and query-export profiles of a server, database or schema.
#include "engine/model/CMQueryHolder.h"

#include "engine/model/CMProject.h"
#include "engine/model/CMQuery.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tools/CMProfile.h"

CMQueryHolder::CMQueryHolder(std::int32_t objectType)
    : CMHolder(objectType),
      queries_(std::make_unique<COObjectList<CMQuery>>()),
      queryGroups_(std::make_unique<COObjectList<CMVirtualGroup>>()),
      queryExportProfiles_(std::make_unique<COObjectList<CMQueryExportProfile>>()) {}

CMQueryHolder::~CMQueryHolder() {
    queries_->deleteAll();
    queryGroups_->deleteAll();
    queryExportProfiles_->deleteAll();
}

CMQuery* CMQueryHolder::findQuery(const std::string& uniqueIdentifier) const {
    return findByUniqueIdentifier<CMQuery>(*queries_, uniqueIdentifier, isCaseSensitive());
}

void CMQueryHolder::addQuery(CMQuery* query) { attachAndInsert<CMQuery>(*queries_, this, query, -1); }

void CMQueryHolder::removeQuery(CMQuery* query) { queries_->remove(query); }

void CMQueryHolder::insertQueryGroup(CMVirtualGroup* group, int index) {
    attachAndInsert<CMVirtualGroup>(*queryGroups_, this, group, index);
}

void CMQueryHolder::removeQueryGroup(CMVirtualGroup* group) { queryGroups_->remove(group); }

void CMQueryHolder::insertQueryExportProfile(CMQueryExportProfile* profile, int index) {
    attachAndInsert<CMQueryExportProfile>(*queryExportProfiles_, this, profile, index);
}

void CMQueryHolder::removeQueryExportProfile(CMQueryExportProfile* profile) { queryExportProfiles_->remove(profile); }

COList<CMQuery*>* CMQueryHolder::getQueries() const { return queries_.get(); }
COList<CMVirtualGroup*>* CMQueryHolder::getQueryGroups() const { return queryGroups_.get(); }
COList<CMQueryExportProfile*>* CMQueryHolder::getQueryExportProfiles() const { return queryExportProfiles_.get(); }

CMProject* CMQueryHolder::getProject() { return findAncestorOfType<CMProject>(this); }

COObjectListView* CMQueryHolder::queryListView() const { return queries_.get(); }
COObjectListView* CMQueryHolder::queryExportProfileListView() const { return queryExportProfiles_.get(); }
