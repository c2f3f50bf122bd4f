// The engine controller: the windows reach engine operations through its methods. The export wizard reaches the
// operations of its engine form through the methods below; each takes the controller (which it does not need), the
// window's form and at most one further argument, and does nothing, or answers null or false, for a null form or
// one that is not an export form.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/ICSExportForm.h"

class CMBase;
class CMConnSession;
class CMContext;
class CMDataset;
class CMDatasetNode;
class CMObject;
class CMSQLResult;
class ICSAppFactory;
class ICSObserver;
struct STDatasetSearch;

// The user information of the error notification ("UIPopError") the controller posts for a failed engine call.
struct CCErrorNotificationInfo {
    std::int32_t code = 0;
    std::string name;
    std::string message;
};

class CCDivurur {
public:
    static ICSFlowController* exportFormFlowController(CCDivurur* controller, ICSForm* form);
    static CMObject* exportFormTarget(CCDivurur* controller, ICSForm* form);
    static void exportFormSetObjectType(CCDivurur* controller, ICSForm* form, std::uint32_t objectType);
    static void exportFormSetPrepareCallback(CCDivurur* controller, ICSForm* form, CSExportPrepareCallback callback);
    static void exportFormVerifyFileFormatSupport(CCDivurur* controller, ICSForm* form);
    static void exportFormUpdateProperty(CCDivurur* controller, ICSForm* form, std::uint32_t propertyId);
    static bool exportFormCheckProperty(CCDivurur* controller, ICSForm* form, std::uint32_t propertyId);
    static bool exportFormCheckItems(CCDivurur* controller, ICSForm* form, std::uint32_t kind);

    CCDivurur() = default;
    // Neither is owned.
    CCDivurur(ICSAppFactory* appFactory, CMContext* context) : m_appFactory(appFactory), m_context(context) {}
    // The controller of the process: a new, empty context of its own; nothing is started.
    explicit CCDivurur(ICSAppFactory* appFactory);
    virtual ~CCDivurur();
    CCDivurur(const CCDivurur&) = delete;
    CCDivurur& operator=(const CCDivurur&) = delete;

    ICSAppFactory* getAppFactory() const { return m_appFactory; }
    CMContext* getContext() const { return m_context; }
    CMContext* context() const { return m_context; }
    // The context's engine options, which the windows write their paths and start-up options into.
    CMObject* contextObject() const;
    // Takes the code's entry out of the error centre and posts it as "UIPopError" with the object as subject and
    // the message's characters (valid while the post runs) as user information; a code the centre does not hold,
    // or an entry without text, posts nothing. Codes below 1 are success.
    void notifyError(std::int32_t code, CMObject* object);
    // Drops the code's entry without reporting it.
    void errorDiscard(std::int32_t code);

    // ---- The engine side of the notification bridge.
    // Registers the callback with the engine centre for the name (and the subject, or any when null); the handle
    // belongs to the caller, who gives it back through removeObserver.
    ICSObserver* addObserver(const std::string& name, void* subject,
                             std::function<void(std::string name, void* subject, void* userInfo)> callback);
    // Ends the handle's registrations and frees it; when it returns, its callback runs no more.
    void removeObserver(ICSObserver* observer);
    void postNotification(const std::string& name, void* subject, void* userInfo);

    // ---- Data views. Forms, datasets, nodes and results are the engine objects the views hold; every call makes
    // the services it needs and frees them. Bad indexes and objects of the wrong class give the empty answers.
    // Table view commands: a positive code is reported with the form's model.
    void tableViewOpen(ICSForm* form, CMBase* object);
    void tableViewOpenQuick(ICSForm* form, CMBase* object);
    void tableViewOpenForeignKeyLookup(ICSForm* form);
    void tableViewFirstPage(ICSForm* form);
    void tableViewLastPage(ICSForm* form);
    void tableViewNextPage(ICSForm* form);
    void tableViewPreviousPage(ICSForm* form);
    void tableViewGoToPage(ICSForm* form, std::int32_t page);
    void tableViewFirstRow(ICSForm* form);
    void tableViewLastRow(ICSForm* form);
    void tableViewNextRow(ICSForm* form);
    void tableViewPreviousRow(ICSForm* form);
    void tableViewGoToRow(ICSForm* form, std::int64_t row);
    void tableViewSetPaging(ICSForm* form, bool usePaging, std::int32_t recordsPerPage);
    void tableViewSetRecordsPerPage(ICSForm* form, std::int32_t recordsPerPage);
    void sortDataFormApplySort(ICSForm* form, const std::string& fieldName, std::int32_t direction);
    void tableViewRefresh(ICSForm* form);
    void tableViewStop(ICSForm* form);
    void tableViewBeginTransaction(ICSForm* form);
    void tableViewCommit(ICSForm* form);
    void tableViewRollback(ICSForm* form);
    void tableViewQueryTable(ICSForm* form);
    bool tableViewPostAll(ICSForm* form);
    void tableViewApplyFilter(ICSForm* form);
    void tableViewClearFilter(ICSForm* form);
    void tableViewSaveFilterProfile(ICSForm* form, const std::string& name);
    void tableViewLoadFilterProfile(ICSForm* form, const std::string& name);
    void tableViewDeleteFilterProfile(ICSForm* form, const std::string& name);
    ICSForm* tableViewFormForeignKeyForm(ICSForm* form, std::int32_t column);
    void tableViewSetSQLTextMode(ICSForm* form, bool on);
    std::int32_t tableViewAddRow(ICSForm* form);
    std::int32_t tableViewDeleteRow(ICSForm* form, std::int32_t row);
    std::int32_t tableViewUpdateData(ICSForm* form, std::int32_t column, std::int32_t row, const void* bytes,
                                     std::uint64_t length);
    std::int32_t tableViewCancelCell(ICSForm* form, std::int32_t column, std::int32_t row);
    std::int32_t tableViewCancelAll(ICSForm* form);

    // Dataset reading.
    CMDataset* datasetServiceModel(CMDataset* dataset);
    std::int32_t datasetServerKind(CMDataset* dataset);
    std::int32_t datasetColumnCount(CMDataset* dataset);
    std::int32_t datasetRowCount(CMDataset* dataset);
    bool datasetFieldUpdatable(CMDataset* dataset, std::int32_t column);
    std::string datasetFieldName(CMDataset* dataset, std::int32_t column);
    std::string datasetFieldNameAt(CMDataset* dataset, std::int32_t column);
    std::int32_t datasetFieldType(CMDataset* dataset, std::int32_t column);
    std::int32_t datasetValueType(CMDataset* dataset, std::int32_t column, std::int32_t row);
    void* datasetFieldDetail(CMDataset* dataset, std::int32_t column, std::int32_t first, std::int32_t second);
    std::string datasetDisplayValue(CMDataset* dataset, std::int32_t column, std::int32_t row);
    std::string datasetStringValue(CMDataset* dataset, std::int32_t column, std::int32_t row);
    std::string datasetMinifiedStringValue(CMDataset* dataset, std::int32_t column, std::int32_t row);
    std::int32_t datasetEncoding(CMDataset* dataset);
    bool datasetIsNull(CMDataset* dataset, std::int32_t column, std::int32_t row);
    bool datasetCellExists(CMDataset* dataset, std::int32_t column, std::int32_t row);
    void datasetRawValue(CMDataset* dataset, std::int32_t column, std::int32_t row, const unsigned char*& bytes,
                         std::uint64_t& length);
    std::int32_t datasetRowStatus(CMDataset* dataset, std::int32_t row);
    bool datasetCellIsChanged(CMDataset* dataset, std::int32_t column, std::int32_t row);
    bool datasetCellIsEditable(CMDataset* dataset, std::int32_t column, std::int32_t row);
    bool datasetServiceFlag(CMDataset* dataset);
    bool datasetIsChanged(CMDataset* dataset);
    void datasetSearch(CMDataset* dataset, STDatasetSearch& search);
    void datasetReplace(CMDataset* dataset, STDatasetSearch& search, bool replaceAll);
    void datasetFetchFullValue(CMDataset* dataset, ICSForm* form, std::int32_t column, std::int32_t row);
    void datasetFileData(CMDataset* dataset, ICSForm* form, std::int32_t column, std::int32_t row,
                         const unsigned char*& bytes, std::uint64_t& length);
    std::int32_t datasetFilePickerInfo(CMDataset* dataset, std::int32_t column, std::int32_t row,
                                       std::string& directory, std::string& fileName);
    std::int32_t datasetUpdateFileLocation(CMDataset* dataset, std::int32_t column, std::int32_t row,
                                           const std::string& directory, const std::string& fileName);
    CMObject* datasetDynamicColumns(CMDataset* dataset, std::int32_t column, std::int32_t row);
    std::int32_t datasetUpdateDynamicColumns(CMDataset* dataset, std::int32_t column, std::int32_t row);
    // Stacked datasets of document databases are not built: fixed answers.
    void datasetExpandColumn(CMDataset*, std::int32_t) {}
    void datasetCollapseColumn(CMDataset*, std::int32_t) {}
    void datasetCollapseAllColumns(CMDataset*) {}
    void datasetCollapseArrayDataset(CMDataset*) {}
    bool datasetColumnIsExpanded(CMDataset*, std::int32_t) { return false; }
    CMDataset* datasetExpandArrayCell(CMDataset*, std::int32_t, std::int32_t) { return nullptr; }
    CMDataset* datasetStackedAt(CMDataset*, std::int32_t) { return nullptr; }
    CMDataset* datasetCollapseAllArrays(CMDataset*) { return nullptr; }
    std::int32_t datasetStackedCount(CMDataset*) { return 0; }
    std::string datasetStackedDescription(CMDataset*, std::int32_t) { return {}; }
    bool datasetIsRoot(CMDataset*) { return true; }

    // Row editing through a manipulate-data form for the object the view shows.
    void manipulateAddRow(CMDataset* dataset, CMBase* object);
    void manipulateDeleteRow(CMDataset* dataset, CMBase* object, std::int32_t row);
    void datasetUpdateCell(CMDataset* dataset, CMBase* object, std::int32_t column, std::int32_t row,
                           const void* bytes, std::uint64_t length);
    void manipulateUpdateRawData(CMDataset* dataset, CMBase* object, std::int32_t column, std::int32_t row,
                                 const void* bytes, std::uint64_t length, bool flag);
    void manipulateGenerateUUID(CMDataset* dataset, CMBase* object, std::int32_t column, std::int32_t row);
    void manipulateSetValueType(CMDataset* dataset, CMBase* object, std::int32_t valueType, std::int32_t column,
                                std::int32_t row);
    void manipulateCancelCell(CMDataset* dataset, CMBase* object, std::int32_t column, std::int32_t row);
    void manipulateCancelAll(CMDataset* dataset, CMBase* object);
    bool manipulateInsertDocument(CMDataset*, CMBase*) { return true; }
    bool manipulateEditDocument(CMDataset*, CMBase*) { return true; }
    void manipulateDeleteField(CMDataset*, CMBase*) {}

    // Statement copies of a row: one statement ending in ";", or the empty text.
    std::string datasetCopyInsertStatement(CMDataset* dataset, ICSForm* form, std::int32_t row);
    std::string datasetCopyUpdateStatement(CMDataset* dataset, ICSForm* form, std::int32_t row);

    // Document trees.
    std::string datasetNodeKey(CMDatasetNode* node);
    std::string datasetNodeValue(CMDatasetNode* node);
    std::string datasetNodeValueText(CMDatasetNode* node);
    void datasetNodeRawData(CMDatasetNode* node, const unsigned char*& bytes, std::uint64_t& length);
    std::int32_t datasetNodeType(CMDatasetNode* node);
    CMDatasetNode* datasetNodeParent(CMDatasetNode* node);
    std::int32_t datasetNodeIndex(CMDatasetNode* node);
    void datasetNodeSetKey(CMDatasetNode* node, const std::string& key);
    void datasetNodeSetValue(CMDatasetNode* node, const std::string& value);
    void datasetNodeSetRawData(CMDatasetNode* node, const void* bytes, std::uint64_t length);
    void datasetNodeSetType(CMDatasetNode* node, std::int32_t type);
    std::int32_t datasetNodeChildCount(CMDatasetNode* node);
    CMDatasetNode* datasetNodeChildAt(CMDatasetNode* node, std::int32_t index);
    CMDatasetNode* datasetNodeFindChild(CMDatasetNode* node, const std::string& key, bool caseSensitive);
    CMDatasetNode* datasetNodeAddChild(CMDatasetNode* node);
    CMDatasetNode* datasetNodeInsertChildAt(CMDatasetNode* node, std::int32_t index);
    void datasetNodeRemoveChild(CMDatasetNode* node, CMDatasetNode* child);
    void datasetNodeRemoveAllChildren(CMDatasetNode* node);
    void datasetTreeFree(CMObject* tree);
    std::int32_t documentSelectRow(CMDataset*, std::int32_t) { return 0; }
    bool documentPostAll(CMDataset*, std::int32_t& count) {
        count = 0;
        return true;
    }

    // Statements of the model synchronization wizard and the console.
    CMSQLResult* modelSyncCompareQuery(CMBase* server, const std::string& sql, const std::vector<std::string>& statements,
                                       std::int32_t setting, bool quiet);
    bool modelSyncExecuteQuery(CMBase* server, const std::string& sql, const std::vector<std::string>& statements,
                               std::int32_t setting, bool report, std::string& message);
    bool modelSyncExecuteOnSession(CMConnSession* session, const std::string& sql, bool report, std::string& message);
    CMSQLResult* modelSyncFetchAll(CMConnSession* session, const std::string& sql);
    CMDataset* sqlResultDataset(CMObject* result);
    void sqlResultFree(CMObject* result);
    CMConnSession* consoleOpenSession(CMBase* object);
    void consoleCloseSession(CMBase* object, CMConnSession* session, bool flag);
    std::int32_t validateShellString(const std::string&) { return 0; }

private:
    void postErrorNotification(CCErrorNotificationInfo& info, CMObject* object);
    std::string datasetRowStatement(CMDataset* dataset, ICSForm* form, std::int32_t row, bool insert);

    ICSAppFactory* m_appFactory = nullptr;  // not owned
    CMContext* m_context = nullptr;         // owned only when m_ownsContext
    bool m_ownsContext = false;
};
