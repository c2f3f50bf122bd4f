// The query tab's model.
#include "engine/model/CMQueryDesignForm.h"

#include "engine/model/CMHolder.h"
#include "engine/model/CMSQLResult.h"
#include "engine/runtime/ObjectTypes.h"

namespace {

template <class Map>
typename Map::mapped_type findIn(const Map& map, CMDataset* dataset) {
    auto found = map.find(dataset);
    return found != map.end() ? found->second : nullptr;
}

void deleteValues(CMQueryDesignForm::OriginMap& map) {
    for (auto& [dataset, object] : map) delete object;
    map.clear();
}

}  // namespace

CMQueryDesignForm::CMQueryDesignForm() : CMDesignFormRecoverable(ObjectType::CMQueryDesignForm) {}

CMQueryDesignForm::~CMQueryDesignForm() {
    deleteResults(false);
    deleteResults(true);
    clearOrigins();
}

CMBase* CMQueryDesignForm::findResultCatalog(CMDataset* dataset) const { return findIn(m_resultCatalogMap, dataset); }
CMBase* CMQueryDesignForm::findResultSchema(CMDataset* dataset) const { return findIn(m_resultSchemaMap, dataset); }
CMBase* CMQueryDesignForm::findResultTable(CMDataset* dataset) const { return findIn(m_resultTableMap, dataset); }
CMSQLResult* CMQueryDesignForm::findResultOfDataset(CMDataset* dataset) const {
    return findIn(m_resultOfDatasetMap, dataset);
}

void CMQueryDesignForm::clearOrigins() {
    // A table's parent chain reaches its schema and database copies: tables go first, databases last.
    deleteValues(m_resultTableMap);
    deleteValues(m_resultSchemaMap);
    deleteValues(m_resultCatalogMap);
}

CMHolder* CMQueryDesignForm::setTargetHolder(CMHolder* holder) {
    CMHolder* before = targetHolder;
    if (holder != targetHolder) {
        previousTargetHolder = targetHolder;
        targetHolder = holder;
    }
    return before;
}

void CMQueryDesignForm::deleteResults(bool explain) {
    COList<CMSQLResult*>& list = explain ? explainResults : results;
    deleteAllElements(list);
    list.clear();
    if (explain) {
        explainTitles.clear();
        explainStatements.clear();
        explainDurations.clear();
        return;
    }
    resultTitles.clear();
    resultStatements.clear();
    resultDurations.clear();
    delete profileResult;
    profileResult = nullptr;
    delete statusResult;
    statusResult = nullptr;
}
