// CMQueryDesignForm: the model of one query tab. It carries the text to run and the target it runs against into
// the engine, and the results of a run or an explain, their per-result settings and the tab's callbacks back out.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/model/CMDesignForm.h"
#include "engine/runtime/COList.h"

class CMBase;
class CMConnSession;
class CMDataset;
class CMHolder;
class CMSQLResult;

class CMQueryDesignForm : public CMDesignFormRecoverable {
public:
    // Asks the user for the values of the named parameters; an empty value list afterwards means "cancelled".
    using ParameterValuesCallback =
        std::function<void(std::vector<std::string> names, std::vector<std::string>* values)>;
    // Writes the editor's text to the path or reads the path into the editor; on failure fills the error text.
    using FileCallback = std::function<bool(const std::string& path, std::string& errorText)>;
    // Maps keyed by a result's dataset; the origin maps own their values, the result map does not.
    using OriginMap = std::map<CMDataset*, CMBase*>;
    using ResultMap = std::map<CMDataset*, CMSQLResult*>;

    CMQueryDesignForm();
    // Deletes every result, the profile and status results and the origin objects. A session still held is not
    // deleted: it belongs to its server's pool, and the form's close gives it back.
    ~CMQueryDesignForm() override;

    OriginMap& resultCatalogMap() { return m_resultCatalogMap; }
    OriginMap& resultSchemaMap() { return m_resultSchemaMap; }
    OriginMap& resultTableMap() { return m_resultTableMap; }
    ResultMap& resultOfDatasetMap() { return m_resultOfDatasetMap; }
    // Null when the dataset is not a key.
    CMBase* findResultCatalog(CMDataset* dataset) const;
    CMBase* findResultSchema(CMDataset* dataset) const;
    CMBase* findResultTable(CMDataset* dataset) const;
    CMSQLResult* findResultOfDataset(CMDataset* dataset) const;
    // Deletes the origin objects and empties the three origin maps (tables, then schemas, then databases).
    void clearOrigins();

    // A new target keeps the old one as the previous target; the current target changes nothing. Answers the
    // target held before the call.
    CMHolder* setTargetHolder(CMHolder* holder);
    CMHolder* getTargetHolder() const { return targetHolder; }

    // Deletes the results of one mode and empties that mode's lists; a normal reset also drops the profile and
    // status results. The record list and the dataset map are emptied by the caller.
    void deleteResults(bool explain);

    // Not owned: the tab owns the text and writes it before each run.
    const char* sqlText = nullptr;
    COList<CMSQLResult*> results;
    std::vector<std::string> resultTitles;
    std::vector<std::string> resultStatements;
    std::vector<double> resultDurations;
    std::vector<std::int64_t> resultRecords;
    COList<CMSQLResult*> explainResults;
    std::vector<std::string> explainTitles;
    std::vector<std::string> explainStatements;
    std::vector<double> explainDurations;
    CMSQLResult* profileResult = nullptr;  // owned
    CMSQLResult* statusResult = nullptr;   // owned
    CMConnSession* session = nullptr;
    CMHolder* targetHolder = nullptr;          // not owned
    CMHolder* previousTargetHolder = nullptr;  // not owned
    // Written by stop on another thread, read by the run between statements and fetch batches.
    std::atomic<bool> cancelled{false};
    bool showProfileAndStatus = false;
    std::int64_t explainExecutionTime = 0;
    std::int64_t explainDocumentsReturned = 0;
    std::int64_t explainKeysExamined = 0;
    std::int64_t explainDocumentsExamined = 0;
    std::string explainIndexNames;
    std::string explainRawJson;
    COList<CMObject*> extraObjects;
    std::vector<std::int64_t> pageNumbers;
    std::vector<std::int64_t> pageLimits;
    std::vector<bool> limitOn;
    ParameterValuesCallback parameterValuesCallback;
    FileCallback saveCallback;
    FileCallback loadCallback;

private:
    OriginMap m_resultCatalogMap;
    OriginMap m_resultSchemaMap;
    OriginMap m_resultTableMap;
    ResultMap m_resultOfDatasetMap;
};
