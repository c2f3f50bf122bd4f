// The base of the miscellaneous-information fetchers: the request flow every answerer shares, the kinds that need
// no database (profiles, saved queries and reports of a holder, projects, servers of a project, case choices), and
// the running of one catalog statement for the subclasses.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/fetchers/ICSMiscFetcher.h"
#include "engine/model/CMDataset.h"

class ICSDataset;

class CSMiscFetcher : public ICSMiscFetcher {
public:
    using OnDataset = std::function<void(ICSDataset*, CMDataset::RowList*, int, int resultIndex)>;

    CSMiscFetcher(ICSAppFactory* appFactory, CMContext* context);
    ~CSMiscFetcher() override = default;
    CSMiscFetcher(const CSMiscFetcher&) = delete;
    CSMiscFetcher& operator=(const CSMiscFetcher&) = delete;

    std::int32_t fetchMiscInfo(CMBase* object, CMMiscInfo kind, bool refresh, STMiscParams* params,
                               CSMiscResultList& list) final;
    bool hasCachedInfo(CMBase* object, CMMiscInfo kind, STMiscParams* params) override;
    bool needsFetch(CMMiscInfo kind, bool refresh, bool cached) override;
    std::int32_t fetchToCache(CMBase* object, CMMiscInfo kind, STMiscParams* params) override;
    std::int32_t obtainFromCache(CMBase* object, CMMiscInfo kind, STMiscParams* params,
                                 CSMiscResultList& list) override;

    // Runs the statement on a session of the object's server and hands every result that carries rows to the
    // callback with its index. 0, or the error number of the failing step (1 for a statement that gave no result).
    std::int32_t _fetchDatasets(CMBase* object, const std::string& statement, const OnDataset& onDataset);
    // One entry per text, each with the value -1.
    static void _appendStringValues(CSMiscResultList& list, const std::vector<std::string>& texts);
    // The list sorted by `before` (a before b), keeping the order of entries neither comes before: a stable merge
    // sort that also serves orders which are not strict weak orders.
    static void _stableSort(CSMiscResultList& list,
                            const std::function<bool(const STMiscResult&, const STMiscResult&)>& before);
    // The value an item of a model object carries: the object's handle, which stays valid only while the object
    // is in the tree.
    static std::int64_t _itemValueOf(CMObject* object);
    // The model object an item names; null when the object has left the tree since the list was made.
    static CMBase* objectOfItem(const STMiscResult& item);
    // Names compared ignoring ASCII case, then byte for byte over the shorter length, then the shorter first.
    static bool _nameBefore(const std::string& a, const std::string& b);

protected:
    ICSAppFactory* m_appFactory;  // not owned
    CMContext* m_context;         // not owned

private:
    std::int32_t obtainHolderList(CMBase* holder, CMMiscInfo kind, CSMiscResultList& list);
    std::int32_t obtainProfiles(CMMiscInfo kind, CSMiscResultList& list);
    std::int32_t obtainProjects(CMBase* object, CSMiscResultList& list);
    std::int32_t obtainServers(CMBase* object, CSMiscResultList& list);
};

// The base of the answerers whose lists need no reading: nothing is ever fetched into a cache, so a request goes
// straight to obtainFromCache.
class CSMiscFixedListFetcher : public CSMiscFetcher {
public:
    using CSMiscFetcher::CSMiscFetcher;

    bool needsFetch(CMMiscInfo, bool, bool) override { return false; }
    std::int32_t fetchToCache(CMBase*, CMMiscInfo, STMiscParams*) override { return 0; }
};
