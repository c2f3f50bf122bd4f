// The engine controller: the windows reach engine operations through its methods. The export wizard reaches the
// operations of its engine form through the methods below; each takes the controller (which it does not need), the
// window's form and at most one further argument, and does nothing, or answers null or false, for a null form or
// one that is not an export form.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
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
class ICSDivururCloudCenter;
class ICSObserver;
class CMCatalog;
class CMSQLParserCache;
class CMSQLSplitterResult;
struct VisibleIdentSummary;
class CMHolder;
class CMProject;
class CMSchema;
class CMServer;
class CMVirtualGroup;
class CMVariantMap;
class COJson;
struct STMiscParams;
struct STIdentifier;
struct STObjectUsageTarget;
class ICSPropertyAccessor;
struct STDatasetSearch;
struct CSDesignFormListEntry;

// The user information of the error notification ("UIPopError") the controller posts for a failed engine call.
// The code of a cloud project member's role word: "guest" 0, "member" 1, "owner" 2, "admin" 3; the comparison is
// exact, and any other word (the empty one too) is a guest.
std::int32_t projectMemberRoleFromString(const std::string& role);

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

    // ---- Reading and writing model objects through property accessors. A window creates an accessor (without
    // a lock, for read or for write), makes one or a few typed calls by property id and index (-1: the object's
    // single value; in insertions -1 appends) and releases it. Every call but the release needs a non-null
    // accessor. Ids the object's accessor does not serve read as empty values and change nothing.
    ICSPropertyAccessor* propertyAccessorCreate(CMObject* object);
    ICSPropertyAccessor* propertyAccessorCreateForRead(CMObject* object);
    ICSPropertyAccessor* propertyAccessorCreateForWrite(CMObject* object);
    // Ends one lock level and deletes the accessor; null is ignored.
    static void propertyAccessorRelease(ICSPropertyAccessor* accessor);
    // The name as the object presents it (display) or as stored; empty for an object that has no name.
    static std::string propertyAccessorObjectName(ICSPropertyAccessor* accessor, bool display);
    static void propertyAccessorWriteObjectName(ICSPropertyAccessor* accessor, const std::string& name);
    static bool propertyAccessorObjectIsSystemItem(ICSPropertyAccessor* accessor);
    static bool propertyAccessorObtainBool(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t index);
    static std::string propertyAccessorObtainString(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t index);
    static std::uint8_t propertyAccessorObtainByte(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t index);
    static std::int32_t propertyAccessorObtainInteger(ICSPropertyAccessor* accessor, std::int32_t id,
                                                      std::int32_t index);
    static std::uint32_t propertyAccessorObtainUInteger(ICSPropertyAccessor* accessor, std::int32_t id,
                                                        std::int32_t index);
    static std::int64_t propertyAccessorObtainInt64(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t index);
    static std::uint64_t propertyAccessorObtainUInt64(ICSPropertyAccessor* accessor, std::int32_t id,
                                                      std::int32_t index);
    static double propertyAccessorObtainDouble(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t index);
    static CMObject* propertyAccessorObtainCMRef(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t index);
    // The text; the block stays the model's.
    static std::string propertyAccessorObtainData(ICSPropertyAccessor* accessor, std::int32_t id,
                                                  const std::uint8_t** data, std::int32_t* length, std::int32_t index);
    static std::int32_t propertyAccessorObtainListCount(ICSPropertyAccessor* accessor, std::int32_t id);
    static void propertyAccessorWriteBool(ICSPropertyAccessor* accessor, std::int32_t id, bool value, std::int32_t index);
    static void propertyAccessorWriteString(ICSPropertyAccessor* accessor, std::int32_t id, const std::string& value,
                                            std::int32_t index);
    // Writes the text enciphered with the security centre's default key; the plain text never reaches the model.
    void propertyAccessorWriteEncryptedString(ICSPropertyAccessor* accessor, std::int32_t id,
                                              const std::string& plainText, std::int32_t index);
    static void propertyAccessorWriteByte(ICSPropertyAccessor* accessor, std::int32_t id, std::uint8_t value,
                                          std::int32_t index);
    static void propertyAccessorWriteInteger(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t value,
                                             std::int32_t index);
    static void propertyAccessorWriteUInteger(ICSPropertyAccessor* accessor, std::int32_t id, std::uint32_t value,
                                              std::int32_t index);
    static void propertyAccessorWriteInt64(ICSPropertyAccessor* accessor, std::int32_t id, std::int64_t value,
                                           std::int32_t index);
    static void propertyAccessorWriteUInt64(ICSPropertyAccessor* accessor, std::int32_t id, std::uint64_t value,
                                            std::int32_t index);
    static void propertyAccessorWriteDouble(ICSPropertyAccessor* accessor, std::int32_t id, double value,
                                            std::int32_t index);
    static void propertyAccessorWriteCMRef(ICSPropertyAccessor* accessor, std::int32_t id, CMObject* object,
                                           std::int32_t index);
    static void propertyAccessorWriteData(ICSPropertyAccessor* accessor, std::int32_t id, const std::string& text,
                                          const std::uint8_t* data, std::int32_t length, std::int32_t index);
    static void propertyAccessorInsertString(ICSPropertyAccessor* accessor, std::int32_t id, const std::string& value,
                                             std::int32_t index);
    static void propertyAccessorInsertInteger(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t value,
                                              std::int32_t index);
    // The list owns the object from then on.
    static void propertyAccessorInsertCMObject(ICSPropertyAccessor* accessor, std::int32_t id, CMObject* object,
                                               std::int32_t index);
    // Makes an object of the type, gives it the starting values for the version of the server above the
    // accessor's object (-1 when there is none) and inserts it; null, with nothing inserted, for a type the
    // object factory does not serve.
    CMObject* propertyAccessorInsertNewCMObject(ICSPropertyAccessor* accessor, std::int32_t id,
                                                std::int32_t objectType, std::int32_t index);
    static void propertyAccessorInsertData(ICSPropertyAccessor* accessor, std::int32_t id, const std::string& text,
                                           const std::uint8_t* data, std::int32_t length, std::int32_t index);
    static void propertyAccessorRemoveString(ICSPropertyAccessor* accessor, std::int32_t id, const std::string& value);
    static void propertyAccessorRemoveStringAtIndex(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t index);
    static void propertyAccessorRemoveAllStrings(ICSPropertyAccessor* accessor, std::int32_t id);
    static void propertyAccessorRemoveInteger(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t value);
    static void propertyAccessorRemoveIntegerAtIndex(ICSPropertyAccessor* accessor, std::int32_t id,
                                                     std::int32_t index);
    static void propertyAccessorRemoveAllIntegers(ICSPropertyAccessor* accessor, std::int32_t id);
    // Take the objects out of the list, then hand each to the garbage centre (toGarbage) or delete it at once.
    void propertyAccessorRemoveCMObject(ICSPropertyAccessor* accessor, std::int32_t id, CMObject* object,
                                        bool toGarbage);
    void propertyAccessorRemoveCMObjectAtIndex(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t index,
                                               bool toGarbage);
    void propertyAccessorRemoveAllCMObjects(ICSPropertyAccessor* accessor, std::int32_t id, bool toGarbage);
    static void propertyAccessorRemoveData(ICSPropertyAccessor* accessor, std::int32_t id, const std::string& text);
    static void propertyAccessorRemoveDataAtIndex(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t index);
    static void propertyAccessorRemoveAllData(ICSPropertyAccessor* accessor, std::int32_t id);
    // Moves within a list; an index outside it changes nothing.
    static void propertyAccessorMoveString(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t from,
                                           std::int32_t to);
    static void propertyAccessorMoveCMObject(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t from,
                                             std::int32_t to);
    static void propertyAccessorMoveData(ICSPropertyAccessor* accessor, std::int32_t id, std::int32_t from,
                                         std::int32_t to);
    // The version of the first server above the object, -1 when the object is not named or has no server above.
    static std::int64_t serverVersionAbove(CMObject* object);

    // ---- Where an object stands in the model tree. "Nearest" starts at the object itself and follows parent links;
    // null or 0 when the chain ends first, when the object is no named object, or when it is null.
    static std::int32_t objectType(CMObject* object);
    static std::int32_t objectServerType(CMObject* object);
    static std::uint64_t objectServerVersion(CMObject* object);
    static CMServer* objectServer(CMObject* object);
    static CMCatalog* objectCatalog(CMObject* object);
    static CMSchema* objectSchema(CMObject* object);
    static CMHolder* objectHolder(CMObject* object);
    // A snippet's parent (it hangs right under its project), else the nearest project.
    static CMBase* objectProject(CMObject* object);
    static CMBase* objectParent(CMObject* object);
    static CMVirtualGroup* objectVirtualGroup(CMObject* object);
    // True when `ancestor` is the object itself or lies on its parent chain.
    static bool objectIsDescendantOf(CMObject* object, CMObject* ancestor);

    // The child of a server named like the database of its connection settings; null for other objects.
    CMObject* serverInitialCatalog(CMObject* server);
    // The object's definition text without surrounding blanks; empty when the kind has no fetcher, when a request
    // for the same object runs, or after a failure (reported).
    std::string objectDDL(CMObject* object);
    // The settings folder of a holder, and the path of names of an object.
    std::string objectPath(CMObject* holder);
    std::string objectPathOfObject(CMObject* object);
    // Usage queries: a result object the caller owns, or null when the server kind has no dependency service or the
    // query failed (reported).
    CMObject* objectDependencies(CMObject* object, const STObjectUsageTarget& filter);
    CMObject* objectDependents(CMObject* object, const STObjectUsageTarget& filter);
    CMObject* tablespaceObjects(CMObject* tablespace);
    CMObject* objectColumnDetails(CMObject* object, const STObjectUsageTarget& filter);
    // A table field's full type text.
    static std::string fieldTypeText(CMObject* field);

    // ---- SQL text services by database kind. Quoting for a kind without an SQL helper (only PostgreSQL and
    // ODBC have one) gives the text unchanged.
    std::string sqlHelperFormat(const std::string& identifier, std::int32_t databaseKind);
    std::string sqlHelperQuoteIfNeeded(const std::string& identifier, std::int32_t databaseKind);
    std::string sqlHelperUnquote(const std::string& identifier, std::int32_t databaseKind);
    // The text escaped for use between the single quotes of a string literal of the kind (PostgreSQL: quotes
    // doubled, whatever connection the client library saw last), and the text as the kind passes it through
    // (unchanged for every kind served here). A kind without an SQL helper gives the text unchanged.
    std::string sqlHelperFormatText(const std::string& text, std::int32_t databaseKind);
    std::string sqlHelperPassText(const std::string& text, std::int32_t databaseKind);
    // The bytes as the kind's escaped binary text, with the session's connection when `session` is one.
    std::string sqlHelperEscapeBinary(const std::uint8_t* bytes, std::uint64_t length, CMObject* session,
                                      std::int32_t databaseKind);
    // A parser cache of the caller's, kept current by parse and read by lookup; release frees it (null ignored).
    static CMSQLParserCache* sqlParserCacheCreate(std::int32_t databaseKind);
    void sqlParserCacheParse(CMSQLParserCache* cache, const char* text, std::int64_t length);
    std::shared_ptr<const VisibleIdentSummary> sqlParserCacheLookup(CMSQLParserCache* cache, std::int64_t position);
    static void sqlParserCacheRelease(CMSQLParserCache* cache);
    // The statements of a text, owned by the caller; empty for a missing text.
    CMSQLSplitterResult* sqlSplit(std::int32_t databaseKind, const char* text, std::int64_t length);
    // The (start, length) of the statement at the position; (0, 0) when there is none.
    std::pair<std::uint64_t, std::uint64_t> sqlSplitterResultStatementAt(CMSQLSplitterResult* result,
                                                                          std::int64_t position, bool nearest);
    static void sqlSplitterResultRelease(CMSQLSplitterResult* result);
    // A type proposed for a new field of that name, and the default length and scale of a type (-1: none); the
    // empty text and -1 for a kind without a guesser (only PostgreSQL has one).
    std::string fieldTypeGuess(const std::string& fieldName, std::int32_t databaseKind);
    std::int32_t fieldTypeGuessNumber(const std::string& typeName, std::int32_t databaseKind);
    std::int32_t fieldTypeGuessNumber2(const std::string& typeName, std::int32_t databaseKind);
    // No JavaScript executor exists here: the document editor's member completion has no answer.
    static bool javaScriptUtilityComplete(const std::string& text, std::int64_t position, void* output);

    // ---- The identifier cache behind code completion. While the SQLite library is not loaded caching is off:
    // the operations do nothing and the queries and the state answer -1.
    void identifierCacheStart();
    void identifierCacheStop();
    // Whether the holder has more identifiers than the cache takes (then it is not filled).
    bool identifierCacheHasTooManyIdentifiers(CMObject* holder);
    // Fills the cache of the object's holder (its database for kinds 2 and 5, else the object as a schema) as the
    // operation "IDCacheFetch" on the holder and posts "IDCacheFetched" with the holder; a fill asked for while
    // one of the same holder runs is dropped.
    void identifierCacheFetchHolder(CMObject* object);
    void identifierCacheFetchSchema(CMObject* holder, const std::string& schemaName);
    void identifierCacheFetchFields(CMObject* holder, const std::string& schemaName, const std::string& tableName);
    // Stops the running fill of each child holder.
    void stopIdentifierCacheFetchesOfChildren(CMObject* holder);
    using IdentifierCallback = std::function<void(STIdentifier& identifier)>;
    std::int32_t identifierCacheQuery(CMObject* holder, std::uint32_t kinds, IdentifierCallback callback);
    std::int32_t identifierCacheQueryIn(CMObject* holder, const std::string& catalogName, const std::string& schemaName,
                                        std::uint32_t kinds, IdentifierCallback callback);
    std::int64_t identifierCacheStateOfHolder(CMObject* holder);
    void identifierCacheClear(CMObject* server);
    void identifierCacheClearAll(CMContext* context);

    // ---- Opening and closing connections, databases and schemas. Each open runs as a named operation ("OpenConnection",
    // "OpenCatalog", "OpenSchema") on the object that windows can stop; a second open of the same object while one
    // runs returns true at once. The prompt is handed unchanged to the server action, which calls it when the
    // connection asks for a password.
    using PasswordPrompt = std::function<bool(const std::string& connectionName, const std::string& message,
                                              std::int32_t kind, std::string& password, std::string& newPassword,
                                              bool& save)>;
    // Asked by a forced close when a session of the server has a transaction open; false keeps the connection.
    using CloseConfirmation = std::function<bool(CMObject* server)>;
    // A failure posts "CMServerOpenConnectionError" (subject the server, user information the message's
    // characters); a cancelled prompt or a stop ends silently. False on every path but success.
    bool openConnection(CMObject* server, const PasswordPrompt& prompt);
    bool beginUseServer(CMObject* server, bool connect, const PasswordPrompt& prompt);
    // One user lets go of the server; the sessions close only when the last one does.
    bool closeConnection(CMObject* server);
    // The connection tree's close: stops the server's identifier fills, asks first (when asked to) while a session
    // has a transaction open, then closes as the opener's user of the server.
    bool disconnectServer(CMObject* server, const CloseConfirmation& confirm = {});
    // After a successful open of a PostgreSQL or SQL Server database (or a schema of the other kinds), its
    // identifiers are fetched on an engine thread when asked.
    bool openCatalog(CMObject* catalog, bool fetchIdentifiers);
    bool closeCatalog(CMObject* catalog);
    bool openSchema(CMObject* schema, bool fetchIdentifiers);
    bool closeSchema(CMObject* schema);

    // ---- Object-list fetches and refreshes. A guarded fetch runs as a named operation on its holder and is
    // skipped (true) while the same operation runs there; a failure is reported (no subject) and answers false.
    // The refresh of a list kind chains the fetches and posts the holder's list-fetched event with the kind.
    bool fetchObjects(CMObject* parent, std::int32_t scope, std::int32_t objectType, std::int32_t detailLevel,
                      const std::string& operationName, bool fetchOption);
    bool fetchObjectsNamed(CMObject* parent, std::int32_t scope, std::int32_t objectType, std::string operationName);
    bool fetchFiles(CMObject* holder, std::int32_t fileKind, const std::string& operationName, bool fetchOption);
    bool fetchFilesNamed(CMObject* holder, std::int32_t fileKind, std::string operationName, bool fetchOption);
    bool fetchVirtualGroups(CMObject* holder, std::int32_t groupKind, const std::string& operationName,
                            bool fetchOption);
    // The refresh of the list kind under the holder; false for a code no refresh serves.
    bool refreshObjectList(std::int32_t objectType, CMObject* holder);
    // The refresh of one list kind, as refreshObjectList dispatches it.
    bool refreshAggregates(CMObject* holder) { return refreshObjectList(0, holder); }
    bool refreshApplicationRoles(CMObject* holder) { return refreshObjectList(8, holder); }
    bool refreshAssemblies(CMObject* holder) { return refreshObjectList(9, holder); }
    bool refreshBackupDevices(CMObject* holder) { return refreshObjectList(14, holder); }
    bool refreshBackups(CMObject* holder) { return refreshObjectList(15, holder); }
    bool refreshCasts(CMObject* holder) { return refreshObjectList(20, holder); }
    bool refreshCatalogs(CMObject* holder) { return refreshObjectList(21, holder); }
    bool refreshConversions(CMObject* holder) { return refreshObjectList(48, holder); }
    bool refreshDatabaseTriggers(CMObject* holder) { return refreshObjectList(49, holder); }
    bool refreshDatabaseLinks(CMObject* holder) { return refreshObjectList(53, holder); }
    bool refreshDataPumpFiles(CMObject* holder) { return refreshObjectList(58, holder); }
    bool refreshDirectories(CMObject* holder) { return refreshObjectList(101, holder); }
    bool refreshDomains(CMObject* holder) { return refreshObjectList(103, holder); }
    bool refreshEvents(CMObject* holder) { return refreshObjectList(106, holder); }
    bool refreshForeignServers(CMObject* holder) { return refreshObjectList(132, holder); }
    bool refreshFunctions(CMObject* holder) { return refreshObjectList(136, holder); }
    bool refreshGroups(CMObject* holder) { return refreshObjectList(149, holder); }
    bool refreshIndexes(CMObject* holder) { return refreshObjectList(223, holder); }
    bool refreshJavas(CMObject* holder) { return refreshObjectList(244, holder); }
    bool refreshLanguages(CMObject* holder) { return refreshObjectList(256, holder); }
    bool refreshLinkedServers(CMObject* holder) { return refreshObjectList(257, holder); }
    bool refreshLogins(CMObject* holder) { return refreshObjectList(260, holder); }
    bool refreshMaterializedViews(CMObject* holder) { return refreshObjectList(265, holder); }
    bool refreshMaterializedViewLogs(CMObject* holder) { return refreshObjectList(267, holder); }
    bool refreshMediaSets(CMObject* holder) { return refreshObjectList(268, holder); }
    bool refreshOperators(CMObject* holder) { return refreshObjectList(301, holder); }
    bool refreshOperatorClasses(CMObject* holder) { return refreshObjectList(303, holder); }
    bool refreshPackages(CMObject* holder) { return refreshObjectList(306, holder); }
    bool refreshPartitionFunctions(CMObject* holder) { return refreshObjectList(310, holder); }
    bool refreshPartitionSchemes(CMObject* holder) { return refreshObjectList(312, holder); }
    bool refreshSQLServerBackups(CMObject* holder) { return refreshObjectList(443, holder); }
    bool refreshPublicDatabaseLinks(CMObject* holder) { return refreshObjectList(375, holder); }
    bool refreshPublicSynonyms(CMObject* holder) { return refreshObjectList(376, holder); }
    bool refreshRecycleBin(CMObject* holder) { return refreshObjectList(385, holder); }
    bool refreshReports(CMObject* holder) { return refreshObjectList(386, holder); }
    bool refreshRoles(CMObject* holder) { return refreshObjectList(392, holder); }
    bool refreshSchedules(CMObject* holder) { return refreshObjectList(401, holder); }
    bool refreshSchemas(CMObject* holder) { return refreshObjectList(402, holder); }
    bool refreshSequences(CMObject* holder) { return refreshObjectList(411, holder); }
    bool refreshServerTriggers(CMObject* holder) { return refreshObjectList(434, holder); }
    bool refreshSynonyms(CMObject* holder) { return refreshObjectList(460, holder); }
    bool refreshTablespaces(CMObject* holder) { return refreshObjectList(500, holder); }
    bool refreshTriggers(CMObject* holder) { return refreshObjectList(503, holder); }
    bool refreshTypes(CMObject* holder) { return refreshObjectList(510, holder); }
    bool refreshUsers(CMObject* holder) { return refreshObjectList(528, holder); }
    bool refreshXMLSchemas(CMObject* holder) { return refreshObjectList(549, holder); }
    bool refreshTables(CMObject* schema, bool quickPass);
    bool refreshViews(CMObject* schema, bool quickPass);
    bool refreshDatabaseUsers(CMObject* holder);
    bool refreshDatabaseRoles(CMObject* holder);
    bool refreshQueries(CMObject* holder);
    bool refreshModels(CMObject* project);
    bool refreshSnippets(CMObject* holder);
    bool refreshGridFSBuckets(CMObject* schema);
    bool refreshMapReduces(CMObject* schema);
    bool refreshTableFields(CMObject* table);
    // Parts of one table or view, or with the caller's scope of every table of a holder; no event.
    bool refreshTablesOfHolder(CMObject* object, std::int32_t scope, bool withChildren);
    bool refreshIndexesOfHolder(CMObject* object, std::int32_t scope);
    bool refreshViewsOfHolder(CMObject* object, std::int32_t scope);
    bool refreshFieldsOfHolder(CMObject* object, std::int32_t scope);
    bool refreshPrimaryKeysOfHolder(CMObject* object, std::int32_t scope);
    bool refreshForeignKeysOfHolder(CMObject* object, std::int32_t scope);
    bool refreshRulesOfHolder(CMObject* object, std::int32_t scope);
    bool refreshTriggersOfHolder(CMObject* object, std::int32_t scope);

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

    // ---- Server monitor. The monitor window hands in the form its owner keeps; each call forwards to that form
    // when it is a server monitor form, and otherwise does nothing and answers null or 0.
    void serverMonitorAddServer(ICSForm* form, CMBase* object);
    void serverMonitorRemoveServer(ICSForm* form, CMBase* object);
    void serverMonitorStartAutoRefresh(ICSForm* form);
    void serverMonitorStopAutoRefresh(ICSForm* form);
    void serverMonitorRefreshProcesses(ICSForm* form);
    CMDataset* serverMonitorProcessData(ICSForm* form);
    unsigned int serverMonitorPinnedCount(ICSForm* form);
    void serverMonitorRefreshStatus(ICSForm* form);
    CMDataset* serverMonitorStatusData(ICSForm* form);
    void serverMonitorRefreshVariables(ICSForm* form);
    CMDataset* serverMonitorVariableData(ICSForm* form);
    void serverMonitorSetVariable(ICSForm* form, const std::string& first, const std::string& second,
                                  const std::string& third);
    void serverMonitorEndProcess(ICSForm* form, const std::string& first, const std::string& second,
                                 const std::string& third);
    void serverMonitorSetAlwaysOnTop(ICSForm* form, const std::string& server, const std::string& processId);
    void serverMonitorCancelAlwaysOnTop(ICSForm* form, const std::string& server, const std::string& processId);
    void serverMonitorCancelAllAlwaysOnTop(ICSForm* form);

    // ---- Object actions. Each makes the action of the object's type, calls it once and reports a failure with
    // the object as subject. The list forms act only on the elements of the first element's type, in list order;
    // an empty list is done, a list whose first element is no named object fails.
    bool deleteObject(CMObject* object, bool dropCascade);
    // A failure is reported without subject and, unless the objects are projects or servers, the holder's list of
    // that type is fetched again, since part of it may be gone.
    bool deleteObjects(const std::vector<CMObject*>& objects, bool dropCascade);
    bool emptyObject(CMObject* object);
    bool emptyObjects(const std::vector<CMObject*>& objects);
    bool truncateObject(CMObject* object);
    bool truncateObjects(const std::vector<CMObject*>& objects);
    bool renameObject(CMObject* object, const std::string& newName);
    // Pastes (or moves) a saved connection under the destination; failures are reported without subject.
    bool copyServer(CMObject* server, CMObject* destination, bool isMove);
    bool flushServer(CMObject* server, std::int32_t option);
    // Copies (or moves) the saved files of the list into the destination through the file action, the new objects
    // appended to copies when given; elements that are no saved file are left out, an empty list is done. False
    // without a file action; failures are reported without subject.
    bool copyFiles(const std::vector<CMObject*>& objects, std::vector<CMObject*>* copies, CMObject* destination,
                   bool isMove);
    // The system task of a batch-job schedule, through the schedule action; false for an object that is no
    // schedule or without a schedule action; failures are reported without subject.
    bool scheduleSetTask(CMObject* schedule, std::function<void(std::int32_t code)> completion);
    bool scheduleDeleteTask(CMObject* schedule);
    // Whether the routine can be debugged; a failure is dropped unseen when quiet.
    bool debugObjectPrepare(CMObject* object, bool quiet);
    // The statement that runs the routine; empty for kinds that cannot be run.
    std::string objectRunStatement(CMObject* object);
    // No server kind served here has a recycle bin: nothing to purge or restore.
    bool purgeObjects(const std::vector<CMObject*>& objects);
    bool purgeObject(CMObject* object);
    bool purgeAllObjectsInSchema(CMObject* schema, bool dbaRecycleBin);
    bool flashbackObjects(const std::vector<CMObject*>& objects);
    bool flashbackObject(CMObject* object);

    // ---- Name lists through the misc fetchers: the names the fetcher of the kind answers, in its order (also
    // after a failure, with what it had). No fetcher for the kind: empty, *success false, nothing reported. A
    // failure is reported with the object as subject, or dropped unseen when quiet.
    std::vector<std::string> fetchMiscList(CMObject* object, std::int32_t listKind, STMiscParams* params, bool refresh,
                                           bool quiet, bool* success);
    std::vector<std::string> fetchMiscListByKind(CMObject* object, std::int32_t listKind, bool refresh,
                                                 STMiscParams* params);
    // A generic list kind turned into the list of the object's database kind first; a kind that database has no
    // list for answers empty, unsuccessful and silent.
    std::vector<std::string> fetchMiscListOfObject(CMObject* object, std::int32_t genericKind, bool refresh,
                                                   STMiscParams* params);
    std::vector<std::string> fetchMiscListWithStatus(CMObject* object, std::int32_t genericKind, STMiscParams* params,
                                                     bool refresh, bool quiet, bool* success);

    // ---- Interface work shown as running operations, so that other windows see it and can stop it. End and stop
    // ignore ids the centre does not hold.
    std::int32_t operationBegin(const std::string& name, CMObject* subject);
    std::int32_t operationBeginUnnamed();
    void operationEnd(std::int32_t id);
    void operationStop(std::int32_t id);
    // True when the centre does not hold the id or it was stopped.
    bool operationIsStopped(std::int32_t id);
    // Marks every operation on the subject stopped; no stop callback runs.
    void operationStopAllOfObject(CMObject* subject);
    // The id of the running operation of that name on the subject, or -1.
    std::int32_t runningOperationId(const std::string& name, CMObject* subject);

    // ---- JSON files for callers that need no report: failures are dropped unseen and answer null or false.
    COJson* jsonReadFile(const std::string& path);
    COJson* jsonReadFileSafely(const std::string& path);
    bool jsonWriteFile(COJson* document, const std::string& path);
    bool jsonWriteFileSafely(COJson* document, const std::string& path);
    static void jsonRelease(COJson* document);

    // ---- Named maps of typed values (text, integer, float, double, object address) that windows hand to forms as
    // commands. A set replaces what the key held; a get gives the value of its own kind, with *found (when given)
    // telling whether the key is present at all: an absent key gives the empty text, 0 or null. A null map is
    // ignored and answers as an absent key. Object addresses are kept as given, never read through or freed.
    static CMVariantMap* variantMapCreate(const std::string& name);
    static void variantMapRelease(CMVariantMap* map);
    static void variantMapSetString(CMVariantMap* map, const std::string& key, const std::string& value);
    static void variantMapSetInt(CMVariantMap* map, const std::string& key, std::int32_t value);
    static void variantMapSetFloat(CMVariantMap* map, const std::string& key, float value);
    static void variantMapSetDouble(CMVariantMap* map, const std::string& key, double value);
    static void variantMapSetObject(CMVariantMap* map, const std::string& key, void* object);
    static std::string variantMapGetString(CMVariantMap* map, const std::string& key, bool* found = nullptr);
    static std::int32_t variantMapGetInt(CMVariantMap* map, const std::string& key, bool* found = nullptr);
    static float variantMapGetFloat(CMVariantMap* map, const std::string& key, bool* found = nullptr);
    static double variantMapGetDouble(CMVariantMap* map, const std::string& key, bool* found = nullptr);
    static void* variantMapGetObject(CMVariantMap* map, const std::string& key, bool* found = nullptr);

    // ---- Long jobs driven through their flow controllers (the windows pass them as engine objects). A null
    // object or one of another kind is ignored. Start clears a previous stop and pause and runs the job on the
    // calling thread; stop, pause and resume may come from any other thread.
    static void flowControllerStart(ICSInterface* flowController);
    static void flowControllerStop(ICSInterface* flowController);
    static void flowControllerPause(ICSInterface* flowController);
    static void flowControllerResume(ICSInterface* flowController);
    static void flowControllerRelease(ICSInterface* object);
    // A copy of the named objects of the list (others left out) into the destination: a new copy service, owned by
    // the caller (released with flowControllerRelease), already started; null when no copy service is built in.
    ICSInterface* copyObjectsStart(const std::vector<CMObject*>& objects, CMObject* destination, bool copyData);
    // The flow controller of a direct copy; null when the copy went to the data-transfer window, nothing is to be
    // copied, or the object is no copy service.
    static ICSInterface* copyObjectsFlowController(ICSInterface* copyService);

    // ---- The run-SQL-file form (the restore and run-SQL-file windows). The target is the form's flow controller,
    // through which the window starts, pauses, resumes and stops a run; null for a null form or another kind.
    // Prepare readies the form for its target's server and wires its run to that flow controller; other forms
    // are ignored.
    static ICSInterface* sqlFileExecutorFormTarget(ICSForm* form);
    static void sqlFileExecutorFormPrepare(ICSForm* form);

    // ---- Design forms. The designers never call their form directly: prepare, fetch and save run as the named
    // operations "PrepareDesignForm", "FetchDesignForm" and "SaveDesignForm" on the form, and while any of the three
    // runs on a form every other guarded call on it is refused quietly (a prepare does nothing, a fetch answers
    // false, a save 2). A failure is reported with the form's model as subject. A form that is not a design form (or
    // none) gets the same quiet answers.
    void designFormPrepareWithDuplicate(ICSForm* form, CMObject* object);
    void designFormPrepareWithExisting(ICSForm* form, CMObject* object);
    // Without a parent the new object is prepared under the controller's context.
    void designFormPrepareNew(ICSForm* form, CMObject* parent, std::int32_t objectType);
    bool designFormFetch(ICSForm* form);
    // 0 saved, 1 saved in part (the server holds part of the change), 2 not saved. The save's failure and then the
    // failure of reading the saved object again are reported one after the other.
    std::int32_t designFormSave(ICSForm* form, bool saveAsNew);
    // Guarded as a fetch.
    bool privilegeCollectionFormFetch(ICSForm* form, CMObject* object, const std::string& grantee,
                                      std::int32_t objectType);
    // Not guarded: the role designer asks for one database's grants while it is open.
    bool roleFormFetchDatabasePrivileges(ICSForm* form, const std::string& database);
    static bool designFormIsNew(ICSForm* form);
    static std::int32_t designFormDesignMode(ICSForm* form);
    // The object in the tree (null for a new object) and the editing copy the window edits.
    static CMObject* designFormObject(ICSForm* form);
    static CMObject* designFormParentObject(ICSForm* form);
    static std::set<std::int32_t> designFormVersionSupportedProperties(ICSForm* form, std::int32_t objectType);
    static std::set<std::int32_t> designFormPropertySupport(ICSForm* form, CMObject* object);
    static std::vector<CSDesignFormListEntry> designFormObtainList(ICSForm* form, std::int32_t listKind, bool refresh,
                                                                   STMiscParams* parameters);
    // The statements a save would run; the text is answered also after a failure (reported).
    std::string designFormObtainSaveSQL(ICSForm* form, bool saveAsNew, const std::string& name);
    static bool designFormIsNameAvailable(ICSForm* form, const std::string& name);
    using DesignFormCallback = std::function<void(ICSForm* form, CMObject* editingObject)>;
    static void designFormSetCallback(ICSForm* form, DesignFormCallback callback);
    // The window's writer and reader of its text: (file path, message to fill) -> success.
    using RecoveryFileFunction = std::function<bool(const std::string& path, std::string& message)>;
    // Gives a recoverable form the window's writer and reader (an empty one clears what the form held) and, when
    // the window was opened from an auto-saved entry (`followUpInfo` is its auto-save follow-up with a jump), that
    // jump; otherwise no jump. A form that is not recoverable is left alone.
    static void designFormRecoverableSetRecoveryInfo(ICSForm* form, RecoveryFileFunction save,
                                                     RecoveryFileFunction recover, CMObject* followUpInfo);
    // The one-line text of a part list of a PostgreSQL sub-item (index columns, foreign-key columns, options, ...)
    // in the syntax of its server's version; the empty text, and no change, for other objects.
    static std::string designFormGetFieldsText(CMObject* object, std::int32_t textKind);
    static void designFormSetFieldsText(CMObject* object, const std::string& text, std::int32_t textKind);

    // ---- Query and model design forms. Each forwards one call to the form when it is of the kind needed and
    // otherwise does nothing. Errors of runs, paging and edits are the form's own events; only posting the edits and
    // opening an outside file report here, with the form's model as subject.
    static void queryFormRun(ICSForm* form);
    static void queryFormExplain(ICSForm* form);
    // From another thread while a run is going on.
    static void queryFormStop(ICSForm* form);
    static void queryFormAddRow(ICSForm* form, CMObject* dataset);
    static void queryFormDeleteRow(ICSForm* form, CMObject* dataset, std::int32_t row);
    // The byte count is passed on as it is, so values with zero bytes arrive whole.
    static void queryFormUpdateCell(ICSForm* form, CMObject* dataset, std::int32_t column, std::int32_t row,
                                    const void* bytes, std::uint64_t length);
    static void queryFormCancelCell(ICSForm* form, CMObject* dataset, std::int32_t column, std::int32_t row);
    static void queryFormCancelAll(ICSForm* form, CMObject* dataset);
    // True exactly when the form posted every change (code 0).
    bool queryFormPostAll(ICSForm* form, CMObject* dataset);
    static void queryFormFirstPage(ICSForm* form, CMObject* dataset);
    static void queryFormPreviousPage(ICSForm* form, CMObject* dataset);
    static void queryFormNextPage(ICSForm* form, CMObject* dataset);
    static void queryFormLastPage(ICSForm* form, CMObject* dataset);
    static void queryFormSetPageNumber(ICSForm* form, CMObject* dataset, std::int32_t page);
    static void queryFormSetPageLimit(ICSForm* form, CMObject* dataset, std::int64_t rowsPerPage);
    // The holder the query is saved into becomes its parent.
    static void queryFormSetHolder(ICSForm* form, CMObject* holder);
    // Asked for the values of the named parameters; an empty value list afterwards means "cancelled".
    using QueryParameterCallback =
        std::function<void(std::vector<std::string> names, std::vector<std::string>* values)>;
    static void queryFormSetParameterCallback(ICSForm* form, QueryParameterCallback callback);
    // (file path, message to fill) -> success: the window writes or reads its editor text.
    using QueryFileCallback = std::function<bool(const std::string& path, std::string& message)>;
    static void queryFormSetFileCallbacks(ICSForm* form, QueryFileCallback saveToFile, QueryFileCallback loadFromFile);
    void queryFormOpenExternalFile(ICSForm* form, const std::string& path);
    void modelFormOpenExternalFile(ICSForm* form, const std::string& path);
    // (path) -> whether the window wrote the model there.
    using ModelSaveCallback = std::function<bool(const std::string& path)>;
    static void modelFormSetSaveCallback(ICSForm* form, ModelSaveCallback callback);

    // ---- The history window's form: new statements since its last read, all of them, the present filter, and
    // a clear after which only later statements show. Other forms are ignored.
    static void historyLogFormShowNewLogs(ICSForm* form);
    static void historyLogFormReloadAll(ICSForm* form);
    static void historyLogFormApplyFilter(ICSForm* form);
    static void historyLogFormClear(ICSForm* form);

    // ---- Virtual groups. Create makes a group of the kind under a holder (null for anything else). Putting objects
    // into a group, or taking them out of theirs, acts on the objects of the first object's type in list order and
    // passes over the others; an empty list is done, a list whose first element is no named object fails, and a
    // group argument that is no virtual group changes nothing.
    CMVirtualGroup* virtualGroupCreate(CMObject* holder, std::int32_t groupKind);
    bool virtualGroupAddObjects(const std::vector<CMObject*>& objects, CMObject* group);
    bool virtualGroupRemoveObjects(const std::vector<CMObject*>& objects);

    // ---- Jump lists: favourites (fixed slots), recent items, continues and start-ups, each through its jump
    // manager for one call. A new jump is made for the object (passed as none when it is no named object) with the
    // name, form kind and window level; when the manager makes no jump, nothing changes. An index of -1 means every position where
    // the operation has an all-form; an index outside the list is refused and nothing changes.
    void favoriteSet(std::int32_t index, const std::string& name, CMObject* object, std::int32_t formKind,
                     std::int32_t windowLevel);
    void favoriteClear(std::int32_t index);
    void recentsClear();
    void continueAdd(const std::string& name, CMObject* object, std::int32_t formKind, std::int32_t windowLevel);
    void continuesClear();
    void continuesStore();
    void startupAdd(const std::string& name, CMObject* object, std::int32_t formKind, std::int32_t windowLevel);
    // Appends a copy of the jump; anything that is no jump leaves the list as it was.
    void startupAddJump(CMObject* jump);
    void startupRemoveAt(std::int32_t index);
    void startupJumpsLoad();
    void startupJumpsStore();
    // Reopens the jump's window through the jumper (anything that is no jump is passed as none); a jump that cannot
    // be reopened is reported as "UIPopError" without an object.
    void jumpPerform(CMObject* jump);
    // The window side gives back the follow-up of "JumpOpenFormForObject" when done with it: it goes to the
    // garbage centre. Anything else is ignored.
    void releaseJumpFollowUpInfo(CMObject* object);

    // ---- Engine forms by kind (1 to 97). A made form is listed in the context's open forms until unregistered;
    // other kinds, and kinds whose tool has no form, answer null. Once a form the controller made has been both
    // closed and unregistered (in either order, from any threads), it is deleted with any model it does not own.
    ICSForm* formCreate(std::int32_t formKind);
    // Open and close drop a failure from the error centre unseen.
    void formOpen(ICSForm* form);
    void formClose(ICSForm* form);
    void formUnregister(ICSForm* form);
    static CMObject* formHolder(ICSForm* form);
    static void formSetHolder(ICSForm* form, CMObject* holder);
    static CMObject* formCMObject(ICSForm* form);
    static bool formIsUnderHolder(ICSForm* form, CMObject* holder);
    static bool formIsDesignForm(ICSForm* form);
    // A property of the default object of the form model's kind, with the values a new object has on the
    // version of the server the form works under; the empty value for a null form or a kind without objects.
    std::int32_t formDefaultInt(ICSForm* form, std::int32_t id, std::int32_t index);
    bool formDefaultBool(ICSForm* form, std::int32_t id, std::int32_t index);
    std::string formDefaultString(ICSForm* form, std::int32_t id, std::int32_t index);
    std::uint32_t formDefaultUInt(ICSForm* form, std::int32_t id, std::int32_t index);
    std::int64_t formDefaultInt64(ICSForm* form, std::int32_t id, std::int32_t index);
    std::uint64_t formDefaultUInt64(ICSForm* form, std::int32_t id, std::int32_t index);
    double formDefaultDouble(ICSForm* form, std::int32_t id, std::int32_t index);
    // What a row of the form table makes: the form, and a model it made for the form that the form does not own
    // (null when the form owns it or there is none). A maker that makes no form frees its model itself.
    struct MadeForm {
        ICSForm* form = nullptr;
        std::unique_ptr<CMObject> model;
    };
    using FormMaker = MadeForm (*)(ICSAppFactory* appFactory, CMContext* context, std::int32_t formKind);
    // Tools add their rows here (a null maker takes a row out).
    static void registerFormMaker(std::int32_t formKind, FormMaker maker);

    // ---- Data-synchronization compare results, read and marked by the compare step of the window once the
    // comparison has finished, without locks. Row (i, k) is the i-th row of kind k: 0 every row that is not
    // identical, 1 to 4 the rows of difference state 1 to 4 (insert, update, delete, same), 5 every row. A result
    // of another class, an index or kind outside its range, or a missing row or record gives null, 0, false or the
    // empty text; nothing is reported.
    static std::int32_t dataSyncCompareResultColumnCount(CMObject* result);
    // The source (or target) field name of the column's field pair.
    static std::string dataSyncCompareResultColumnName(CMObject* result, std::int32_t column, bool source);
    static CMObject* dataSyncCompareResultRow(CMObject* result, std::int32_t index, std::int32_t kind);
    // The length of the kind's list; the number of rows for kind 5.
    static std::int32_t dataSyncCompareResultCount(CMObject* result, std::int32_t kind);
    static std::int32_t dataSyncCompareResultRowState(CMObject* result, std::int32_t index, std::int32_t kind);
    static bool dataSyncCompareResultRowSelected(CMObject* result, std::int32_t index, std::int32_t kind);
    // Sets the selected flag of the row.
    static void dataSyncCompareResultSetRowState(CMObject* result, std::int32_t index, std::int32_t kind,
                                                 bool selected);
    static void dataSyncCompareResultSelectAll(CMObject* result, bool selected);
    static void dataSyncCompareResultSelectRowsOfState(CMObject* result, std::int32_t state, bool selected);
    // Counted afresh from the rows: kind 0 the selected rows that are not identical, 4 the identical count the
    // comparison kept, 5 every selected row, any other kind the selected rows of that difference state.
    static std::int32_t dataSyncCompareResultSelectedCount(CMObject* result, std::int32_t kind);
    // What the grid shows: "(LOB) " or "(BLOB) " with the size for long-text and binary columns, else the value
    // as UTF-8 text.
    static std::string dataSyncCompareResultCellText(CMObject* result, std::int32_t column, std::int32_t index,
                                                     bool source, std::int32_t kind);
    static std::string dataSyncCompareResultCellValue(CMObject* result, std::int32_t column, std::int32_t index,
                                                      bool source, std::int32_t kind);
    // True when the side has no record or the value is NULL.
    static bool dataSyncCompareResultCellIsNull(CMObject* result, std::int32_t column, std::int32_t index,
                                                bool source, std::int32_t kind);
    // True only for a changed column of a row to update.
    static bool dataSyncCompareResultCellDiffers(CMObject* result, std::int32_t column, std::int32_t index,
                                                 std::int32_t kind);
    // Documents: the difference state of a node pair (1 without a target node, 3 without a source node, else the
    // state kept for the node's dotted path on its side, 4 when none is kept), the node pair's child pairs, and the
    // title of a row: its key values in parentheses and the node's number of children.
    static std::int32_t dataSyncCompareResultNodeState(CMObject* result, CMDatasetNode* sourceNode,
                                                       CMDatasetNode* targetNode, std::int32_t index, bool source,
                                                       std::int32_t kind);
    static std::int32_t dataSyncCompareResultNodeChildCount(CMObject* result, CMDatasetNode* sourceNode,
                                                            CMDatasetNode* targetNode);
    static std::pair<CMDatasetNode*, CMDatasetNode*> dataSyncCompareResultNodeChildren(CMObject* result,
                                                                                      CMDatasetNode* sourceNode,
                                                                                      CMDatasetNode* targetNode,
                                                                                      std::int32_t n);
    static std::string dataSyncCompareResultRowTitle(CMObject* result, CMDatasetNode* node, std::int32_t index,
                                                     std::int32_t kind);
    // The document tree of a row's side; the comparison keeps none, so the document view lists rows without
    // titles or children.
    static CMDatasetNode* dataSyncCompareResultRowTree(CMObject* result, CMObject* row, bool source);

    // ---- Tool windows: each operation takes the window's engine form as the tool's form interface and calls one
    // operation of it. A null form, or one without that interface, does nothing and answers null, an empty set,
    // the empty text or false. Flow controllers, deployment forms and models stay the form's.
    static ICSInterface* dataSyncFormFlowController(ICSForm* form);
    static ICSForm* dataSyncFormDeploymentForm(ICSForm* form);
    static void dataSyncFormPrepareMapping(ICSForm* form);
    // Sets the comparison as the flow controller's start job; the window's progress sheet starts it.
    static void dataSyncFormCompare(ICSForm* form);
    static void dataSyncFormPrepareDeployment(ICSForm* form);
    static std::set<std::int32_t> dataSyncFormAvailableOptions(ICSForm* form);
    static void dataSyncFormSetMappingTarget(ICSForm* form, CMObject* tableMapping, const std::string& targetTable);
    static void dataSyncFormPrepareTableMapping(ICSForm* form, CMObject* tableMapping, bool fields, bool keys);
    // Kinds 1 to 3 only; other kinds change nothing.
    static void dataSyncFormSelectRowsOfKind(ICSForm* form, CMObject* compareResult, std::int32_t kind,
                                             bool selected);
    static ICSInterface* structureSyncFormFlowController(ICSForm* form);
    static ICSForm* structureSyncFormDeploymentForm(ICSForm* form);
    static std::set<std::int32_t> structureSyncFormAvailableOptions(ICSForm* form, std::int32_t connectionKind);
    static void structureSyncFormCompare(ICSForm* form);
    static void structureSyncFormSetGrouping(ICSForm* form, bool grouped);
    static void structureSyncFormSetItemSelected(ICSForm* form, CMObject* displayItem, bool selected);
    static void structureSyncFormPrepareDeployment(ICSForm* form);
    static ICSInterface* dataTransferFormFlowController(ICSForm* form);
    static CMObject* dataTransferFormModel(ICSForm* form);
    static std::set<std::int32_t> dataTransferFormAvailableObjectKinds(ICSForm* form);
    static std::set<std::int32_t> dataTransferFormAvailableOptions(ICSForm* form);
    static void dataTransferFormClearObjects(ICSForm* form);
    static void dataTransferFormResolveObjects(ICSForm* form);
    // The deployment form's flow controller.
    static ICSInterface* deploymentFormObject(ICSForm* deploymentForm);
    static std::string deploymentFormScript(ICSForm* deploymentForm);
    static void deploymentFormBeginEdit(ICSForm* deploymentForm);
    static void deploymentFormAcceptEdit(ICSForm* deploymentForm);
    static void deploymentFormCancelEdit(ICSForm* deploymentForm);
    static void deploymentFormOpenInQuery(ICSForm* deploymentForm);
    // True exactly when the form's code is 0; a code of 1 or more is reported with the form as subject.
    bool profileManagerFormLoad(ICSForm* form);
    bool profileManagerFormDeleteAt(ICSForm* form, std::int32_t row);
    static ICSInterface* findInDBFormFlowController(ICSForm* form);
    static std::set<std::int32_t> findInDBFormAvailableOptions(ICSForm* form, std::int32_t databaseKind);
    static void findInDBFormOpenResult(ICSForm* form, std::int32_t groupIndex, std::int32_t itemIndex);
    static ICSInterface* backupFormFlowController(ICSForm* form);
    static CMObject* backupFormModel(ICSForm* form);
    // An object that is not a schema changes nothing.
    static void backupFormSetSchema(ICSForm* form, CMObject* schema);
    static std::set<std::int32_t> backupFormAvailableObjectKinds(ICSForm* form);
    static std::set<std::int32_t> backupFormAvailableOptions(ICSForm* form);
    static ICSInterface* restoreFormFlowController(ICSForm* form);
    static void restoreFormPrepare(ICSForm* form);
    // A new backup file for the path, owned by the caller, whose format its extension gives ("pmb", "psb", "psc",
    // "kb3", in any case; none for another extension). A "kb3" backup also gets its description from its
    // "meta.json"; when that cannot be read the failure is dropped unseen and the answer is null.
    CMObject* backupFileOpen(CMObject* holder, const std::string& path);
    // Deletes the object when it is a backup file; anything else is left alone.
    static void backupFileRelease(CMObject* object);

    // ---- Tool forms: profiles, the connection test and maintenance. Each takes the window's form and does nothing
    // (false, 0 or null) for a null form or one of another kind. Profile operations answer true exactly when the
    // form answered 0; a failure is reported with the form as subject, a negative answer is a silent refusal. A
    // load with neither a profile record nor a path is refused before the form is asked.
    bool formProfileLoad(ICSForm* form, CMObject* profile, const std::string& path);
    bool formProfileSave(ICSForm* form);
    bool formProfileSaveAs(ICSForm* form, const std::string& name);
    // Tests the connection the connection form edits, on a private copy of its server: 1 success, 2 failure, 3 an
    // SSH failure, 4 an HTTP-tunnel failure. A failure is never shown as "UIPopError": its error entry is taken out
    // and its message posted as "CCConnFormTestConnectionFailed" (subject the form) before the call returns.
    std::int32_t connFormTestConnection(ICSForm* form);
    // Makes the project the parent of the server the connection form edits.
    static void connFormSetProject(ICSForm* form, CMObject* project);
    // Runs the maintenance form's action; a failure is reported with the form's model as subject.
    void maintainFormExecute(ICSForm* form);
    // Counts the rows of the form's objects (the row-count action); the counts arrive as its events, nothing is
    // reported.
    static void maintainFormExecuteWithRowCounts(ICSForm* form);
    // The subject of the maintenance form's events.
    static CMObject* maintainFormModel(ICSForm* form);

    // ---- Tool-form bridges. Each converts the window's form to its tool's form interface first and does nothing
    // (false, 0, an empty text or list) when that fails. Failures of the reporting ones are reported with the
    // form's model as subject; they answer true exactly on success.
    // True when the context's auto-save jump list holds a jump: the recover window is offered.
    bool hasAutoSaveJumps();
    static void recoverFormLoadEntries(ICSForm* form);
    static void recoverFormDiscardAll(ICSForm* form);
    static void recoverFormDiscardUnchosen(ICSForm* form);

    // The batch-job designer.
    using AutomationScheduleCallback = std::function<void(std::int32_t code)>;
    bool automationFormSendTestMail(ICSForm* form);
    // Fills the list with the names of the log events the run will post.
    bool automationFormPrepareRun(ICSForm* form, std::vector<std::string>& eventNames);
    // Blocks until the job has run; the window calls it off the main thread.
    bool automationFormRun(ICSForm* form);
    bool automationFormAddSchedule(ICSForm* form, AutomationScheduleCallback callback);
    bool automationFormRemoveSchedule(ICSForm* form);
    static std::vector<std::int32_t> automationFormAvailableJobTypes(ICSForm* form);
    static std::vector<CMObject*> automationFormAvailableJobs(ICSForm* form, CMBase* object, std::int32_t jobType);
    static std::vector<std::int32_t> automationFormConnTypesForJobType(ICSForm* form, std::int32_t jobType);
    static std::int32_t automationFormSelectJob(ICSForm* form, CMObject* job, std::int32_t position);
    static void automationFormUnselectJob(ICSForm* form, CMObject* job);
    static void automationFormMoveSelectedJob(ICSForm* form, CMObject* job, std::int32_t offset);
    static std::int32_t automationFormSelectedJobChanged(ICSForm* form, CMObject* job);
    static void automationFormSetUseAttachment(ICSForm* form, CMObject* job, bool use);

    // The console window. Start sets the console up on the object (and the session, or one of its own when none)
    // and from then on hands each line the console writes to `output`, on the thread that writes it, until the
    // form closes or is started again.
    using ConsoleOutput = std::function<void(const std::string& text)>;
    bool consoleFormStart(ICSForm* form, CMObject* object, CMConnSession* session, ConsoleOutput output);
    // True when the typed line completes a command, which consoleFormExecute then runs (blocking).
    static bool consoleFormAddLine(ICSForm* form, const std::string& line);
    static void consoleFormExecute(ICSForm* form);
    static void consoleFormCancel(ICSForm* form);
    static std::string consoleFormPrompt(ICSForm* form);
    // The previous or next command of the history (moving there when asked); empty at either end.
    static std::string consoleFormHistoryPrevious(ICSForm* form, bool move);
    static std::string consoleFormHistoryNext(ICSForm* form, bool move);
    // No server kind has a command-line client to hand over.
    static std::string consoleCommandLine(CMObject*) { return {}; }

    // Exported connection files. Failures are reported without a subject.
    using NameClashCallback = std::function<bool(const std::string& connectionName, const std::string& projectName,
                                                 bool& applyToAll, bool& cancel)>;
    // A non-zero option writes the saved passwords too (as the model keeps them, enciphered); 0 leaves them out.
    bool exportConnections(const std::vector<CMObject*>& connections, const std::string& path, std::int32_t option);
    bool importConnections(const std::string& path, const NameClashCallback& nameClash);

    // The command line: every argument after the program name. A run's failure is taken out of the error centre
    // unseen (the command manager writes it to its log); true on success.
    bool isCommandLineRun(const std::vector<std::string>& arguments);
    bool runCommandLine(const std::vector<std::string>& arguments);

    // Schema analysis: the chart model's handle held by the form's model (0 when there is none).
    void schemaAnalysisFormPrepare(ICSForm* form);
    std::int64_t schemaAnalysisFormChart(ICSForm* form);

    // The object list may always show the master table.
    static bool canViewMasterTable() { return true; }

    // ---- Start-up and shut-down of the engine, on the main thread. The launch calls startEngine once before any
    // other engine use, then (after offering to recover auto-saved work) contextRestoreStartup,
    // contextOpenStartupServers and divururCloudRefreshAfterSignIn(0); a command-line run calls only startEngine.
    // A controller whose engine was started shuts it down when it is deleted; one that never started it only lets
    // its context go.
    // Application paths, accounts, SSH-tunnel pool, saved context, virtual groups, then the jump lists 0 to 4;
    // always true.
    bool startEngine();
    // Reopens the windows the start-up option names; a failure is reported (no subject) and answers false.
    bool contextRestoreStartup();
    // Asks the windows to open every connection set to open at start-up; false after a reported failure.
    bool contextOpenStartupServers();
    // With status 0 and a signed-in cloud account whose login has not run out, starts the cloud refresh; true.
    bool divururCloudRefreshAfterSignIn(std::int32_t status);
    // Starts fetching the cloud projects with their servers and virtual groups; a failure stays silent.
    void divururCloudFetchProjectsServersVirtualGroupsAsync();
    // Without a server (or with an object that is no server) flags every identifier-cache fill as stopped without
    // calling its stop handler; with a server stops the fills of its databases (or schemas) with their handlers.
    void stopIdentifierCacheFetches(CMObject* server);

private:
    enum class AccessorLock { None, Read, Write };
    ICSPropertyAccessor* createAccessor(CMObject* object, AccessorLock lock);
    void disposeRemoved(CMObject* object, bool toGarbage);
    void prepareNewObject(CMBase* object, std::int64_t serverVersion);
    void postErrorNotification(CCErrorNotificationInfo& info, void* subject);
    // notifyError with the window's engine form as the subject.
    void notifyFormError(std::int32_t code, ICSForm* form);
    void notifyErrorAbout(std::int32_t code, void* subject);
    std::string datasetRowStatement(CMDataset* dataset, ICSForm* form, std::int32_t row, bool insert);
    bool deleterAction(CMObject* object, std::int32_t action);
    bool deleterListAction(const std::vector<CMObject*>& objects, std::int32_t action);
    COJson* jsonRead(const std::string& path, bool safely);
    bool jsonWrite(COJson* document, const std::string& path, bool safely);
    ICSPropertyAccessor* formDefaultAccessor(ICSForm* form);
    void startIdentifierTask(CMObject* holder);
    // Takes the failed open's entry out of the error centre and posts it as the server's open error.
    void postOpenError(std::int32_t code, CMObject* server);
    // Ends one use of the server (endUse) or closes it as its opener; a failure is reported without a subject.
    bool closeServerWith(CMServer* server, bool endUse);
    bool fetchUnguarded(CMObject* object, std::int32_t scope, std::int32_t objectType, std::int32_t detailLevel);
    // Ends the output feed consoleFormStart set up for the form, when there is one.
    void consoleFormEndOutput(ICSForm* form);

    ICSAppFactory* m_appFactory = nullptr;  // not owned
    CMContext* m_context = nullptr;         // owned only when m_ownsContext
    bool m_ownsContext = false;
    // The output feeds of the consoles started through this controller, by form.
    class ConsoleOutputs;
    static std::shared_ptr<ConsoleOutputs> makeConsoleOutputs();
    std::shared_ptr<ConsoleOutputs> m_consoleOutputs = makeConsoleOutputs();
    // The destructor's steps: the centres startEngine brought up are taken down in order.
    void shutDownEngine();
    bool m_engineStarted = false;
    ICSDivururCloudCenter* m_cloudAccount = nullptr;  // the account centre's cloud account; not owned
};
