// The application factory: construction of every sub-factory and the process-wide instance.
#include "engine/runtime/CSAppFactory.h"


#include "bridge/settings/CSTableViewFilterProfile.h"
#include "engine/accessors/CSIdentifierCacheCenter.h"
#include "engine/accessors/CSProfileManagerForm.h"
#include "engine/accessors/CSPropertyAccessor.h"
#include "engine/accessors/CSPropertyConditionalMappingsProvider.h"
#include "engine/accessors/CSPropertyFilter.h"
#include "engine/accessors/CSSQLServiceFactory.h"
#include "engine/accessors/conditions/CSRelatedPropertiesConsultor.h"
#include "engine/accessors/versions/CSVersionPropertySupportFactory.h"
#include "engine/connections/CSConnAction.h"
#include "engine/connections/CSConnFactory.h"
#include "engine/connections/CSConnPoolCenter.h"
#include "engine/connections/CSHTTPFactory.h"
#include "engine/connections/CSObjectConnAction.h"
#include "engine/connections/CSHTTPTunnelFactory.h"
#include "engine/connections/CSServerInfoReadWriteFactory.h"
#include "engine/connections/CSConnSSHTunnelFactory.h"
#include "engine/connections/CSSocketService.h"
#include "engine/connections/CSHistoryLogCenter.h"
#include "engine/connections/ICSSSHTunnelPoolCenter.h"
#include "engine/datasets/CSDataset.h"
#include "engine/datasets/CSDatasetBinaryFetcher.h"
#include "engine/datasets/CSDatasetHelper.h"
#include "engine/datasets/CSDatasetPoster.h"
#include "engine/datasets/CSDatasetSQLProvider.h"
#include "engine/datasets/CSSelectSQLProvider.h"
#include "engine/datasets/ICSDatasetSamplerFactory.h"
#include "engine/datasets/CSManipulateDataForm.h"
#include "engine/designforms/CSPrepareDataForm.h"
#include "engine/designforms/CSDefaultObjectCenterFactory.h"
#include "engine/designforms/CSDesignFormFactory.h"
#include "engine/designforms/CSDesignFormRecoverable.h"
#include "engine/designforms/CSPrepareForm.h"
#include "engine/designforms/misc/CSDesignFormServiceFactories.h"
#include "engine/designforms/maintain/CSObjectMaintainerRDBMS_PGSQL.h"
#include "engine/fetchers/CSObjectDependencyService_PGSQL.h"
#include "engine/fetchers/ICSFileFetcher.h"
#include "engine/fetchers/ICSIdentifierCacheFetcher.h"
#include "engine/fetchers/ICSMiscFetcher.h"
#include "engine/fetchers/ICSObjectFetcher.h"
#include "engine/formats/CSBsonWriter.h"
#include "engine/formats/CSDataConverter.h"
#include "engine/formats/CSJsonCenter.h"
#include "engine/formats/CSJsonService.h"
#include "engine/formats/CSJsonWriter.h"
#include "engine/formats/CSXmlService.h"
#include "engine/model/CSObjectValuePreparatorFactory.h"
#include "engine/model/ICSSchemaAnalysisForm.h"
#include "engine/objects/CSCatalogAction.h"
#include "engine/objects/CSFunctionAction_PGSQL.h"
#include "engine/objects/CSObjectCopier.h"
#include "engine/objects/CSObjectDeleter.h"
#include "engine/objects/CSObjectFactory.h"
#include "engine/objects/CSObjectPathProvider.h"
#include "engine/objects/CSObjectRenamer.h"
#include "engine/objects/CSSchemaAction.h"
#include "engine/objects/CSSnippetFetcher.h"
#include "engine/objects/CSSnippetHandler.h"
#include "engine/objects/CSTableAction_PGSQL.h"
#include "engine/objects/CSToolFormFactories.h"
#include "engine/objects/CSToolProductFactories.h"
#include "engine/objects/CSUnservedKindFactories.h"
#include "engine/runtime/CSDateTimeService.h"
#include "engine/runtime/CSErrorCenter.h"
#include "engine/runtime/CSFileService.h"
#include "engine/runtime/ICSFieldTypeGuesser.h"
#include "engine/runtime/CSFileStream.h"
#include "engine/runtime/CSFlowController.h"
#include "engine/runtime/CSGarbageCenter.h"
#include "engine/runtime/CSNotificationCenter.h"
#include "engine/runtime/CSObjectNamerFactory.h"
#include "engine/runtime/CSOperationCenter.h"
#include "engine/runtime/CSProfileAction.h"
#include "engine/runtime/CSSecurityCenter.h"
#include "engine/runtime/CSSyncCondition.h"
#include "engine/runtime/CSSyncLock.h"
#include "engine/runtime/CSSyncLockCenter.h"
#include "engine/runtime/CSSystemInfoService.h"
#include "engine/runtime/CSThread.h"
#include "engine/runtime/CSThreadCenter.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "engine/runtime/ICSIdentifierCacheCenter.h"
#include "engine/runtime/ICSCommandManager.h"
#include "engine/runtime/ICSJumper.h"
#include "engine/runtime/ICSThreadCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSFunctionDesignForm.h"
#include "engine/session/CSJumper.h"
#include "engine/session/CSPrivilegeDesignForms_PGSQL.h"
#include "engine/session/CSAppPathProvider.h"
#include "engine/session/CSConnImportExportService.h"
#include "engine/session/CSContextAction.h"
#include "engine/session/CSConnDesignForm.h"
#include "engine/session/CSContextPathConstructor.h"
#include "engine/session/CSFindInDBMatcher.h"
#include "engine/session/CSExecuteQueryDesignForm.h"
#include "engine/session/CSHistoryLogForm.h"
#include "engine/session/CSJumpManager.h"
#include "engine/session/CSJumpReadWrite.h"
#include "engine/session/CSObjectSave.h"
#include "engine/session/CSQueryDesignForm.h"
#include "engine/session/CSRecoveryCenter.h"
#include "engine/session/CSSaveLoadContext_DIVURURPGSQL_MAC.h"
#include "engine/session/CSSerializer.h"
#include "engine/session/services/CSObjectServices.h"
#include "engine/session/CSSnippetDesignForm.h"
#include "engine/session/CSServerXMLConverter.h"
#include "engine/session/CSServerAction.h"
#include "engine/session/CSTableViewForm.h"
#include "engine/session/CSUserDefinedFilePathAccessCenter.h"
#include "engine/session/CSVirtualGroupService.h"
#include "engine/sqlexec/CSSQLService.h"
#include "engine/sqlgen/CSCommentSQLGenerator.h"
#include "engine/sqlgen/CSDDLTypeDeterminator.h"
#include "engine/sqlgen/CSGridFSFormFactory.h"
#include "engine/sqlgen/CSObjectSQLBuilder.h"
#include "engine/sqlgen/CSSQLGeneratorFactory.h"
#include "engine/sqlgen/CSServerMonitorSQLGenerator.h"
#include "engine/sqlparse/CSSQLParser.h"
#include "engine/sqlparse/CSSQLParserCache.h"
#include "engine/sqlparse/CSSQLSplitter.h"
#include "engine/sqltext/CSSQLHelper.h"
#include "tools/backup/CSBackup.h"
#include "tools/backup/CSBackupFetcher.h"

CSAppFactory* CSAppFactory::instance() {
    // A function-local static is initialised once even when several threads arrive together, and is retried by
    // the next call when the initialisation throws. The factory is deliberately never deleted: engine threads
    // and shared centres may still be in use while the process ends.
    static CSAppFactory* const appFactory = new CSAppFactory();
    return appFactory;
}

// Makes every sub-factory in table order, handing each this factory's pointer (CSOwnedSubFactory passes it on
// only where the sub-factory's constructor takes one).
CSAppFactory::CSAppFactory()
    : ICSAppFactory()
#define CORELLINE_SUB_FACTORY(X) , m_##X##Factory(this)
#define CORELLINE_RESERVED_FACTORY()
#include "engine/runtime/CSAppFactoryTable.h"
#undef CORELLINE_SUB_FACTORY
#undef CORELLINE_RESERVED_FACTORY
{
    // File fetchers that live above the fetchers' floor register here.
    m_FileFetcherFactory.get()->registerFetcher(ObjectType::CMBackupFile, &CSBackupFetcher_MAC::make);
    // The SQL service lives with the SQL execution core, above the factory that hands it out.
    CSSQLService::install(this);
    // The query tab's form, its prepare form and the saved-query listing.
    m_FileFetcherFactory.get()->registerFetcher(ObjectType::CMQuery, &CSQueryFetcher::make);
    // Tables are deleted, emptied and truncated by the table action.
    for (std::int32_t code : {ObjectType::CMTable_PGSQL, ObjectType::CMTableNormal_PGSQL, ObjectType::CMTableForeign_PGSQL,
                              ObjectType::CMTablePartitioned_PGSQL}) {
        m_ObjectDeleterFactory.get()->registerDeleter(
            code, +[](ICSAppFactory* app, CMContext* context, bool* cascadeOption) -> ICSObjectDeleter* {
                return static_cast<CSObjectDeleter*>(new CSTableAction_PGSQL(app, context, cascadeOption));
            });
    }
    // A server is pasted (its connection copied) by the server action, which lives above the copier factory.
    m_ObjectCopierFactory.get()->registerCopier(
        ObjectType::CMServer_PGSQL,
        [](ICSAppFactory* app, CMContext* context) -> ICSObjectCopier* { return new CSServerAction(app, context); });
    m_PrepareFormFactory.get()->registerPrepareForm(ObjectType::CMQuery, &CSPrepareFormQueryDesign::make);
    m_DesignFormFactory.get()->registerDesignForm(CSQueryDesignForm::kFormKind, &CSQueryDesignForm::make);
    // The function actions of the object services: the PostgreSQL one with its run statement, the plain one.
    m_FunctionActionFactory.get()->registerMaker(kFactoryKindPostgreSQL,
                                                 [](ICSAppFactory* app, CMContext* context) -> ICSFunctionAction* {
                                                     return new CSFunctionAction_PGSQL(app, context);
                                                 });
    m_FunctionActionFactory.get()->registerMaker(kFactoryKindODBC,
                                                 [](ICSAppFactory* app, CMContext*) -> ICSFunctionAction* {
                                                     return new CSFunctionAction(app);
                                                 });
    // Every designer kind without a form of its own gets the plain design form; the connection windows theirs.
    m_DesignFormFactory.get()->registerDefaultDesignForm(&CSDesignForm::make);
    for (std::int32_t kind = CSConnDesignForm::kFirstFormKind; kind <= CSConnDesignForm::kLastFormKind; ++kind)
        m_DesignFormFactory.get()->registerDesignForm(kind, &CSConnDesignForm::make);
    // Snippets: their files and the snippet design form.
    m_FileFetcherFactory.get()->registerFetcher(ObjectType::CMSnippet, &CSSnippetFetcher::make);
    m_DesignFormFactory.get()->registerDesignForm(CSSnippetDesignForm::kFormKind, &CSSnippetDesignForm::make);
    // The routine designer.
    m_DesignFormFactory.get()->registerDesignForm(29, &CSFunctionDesignForm_PGSQL::make);
    // The aggregate designer and the privilege manager.
    m_DesignFormFactory.get()->registerDesignForm(2, &CSAggregateDesignForm_PGSQL::make);
    m_DesignFormFactory.get()->registerDesignForm(52, &CSPrivilegeCollectionDesignForm_PGSQL::make);
    // The role designer, and the group and user designers over the grant-aware model.
    m_DesignFormFactory.get()->registerDesignForm(81, &CSRoleDesignForm_PGSQL::make);
    for (std::int32_t kind : {38, 82}) m_DesignFormFactory.get()->registerDesignForm(kind, &makeGranteeDesignForm_PGSQL);
    // Deleters of the kinds whose actions live above the object actions: saved connections and snippets.
    m_ObjectDeleterFactory.get()->registerDeleter(
        ObjectType::CMServer_PGSQL, +[](ICSAppFactory* app, CMContext* context, bool*) -> ICSObjectDeleter* {
            return new CSServerAction(app, context);
        });
    m_ObjectDeleterFactory.get()->registerDeleter(
        ObjectType::CMServer_ODBC, +[](ICSAppFactory* app, CMContext* context, bool*) -> ICSObjectDeleter* {
            return new CSServerAction(app, context);
        });
    m_ObjectDeleterFactory.get()->registerDeleter(
        ObjectType::CMSnippet,
        +[](ICSAppFactory* app, CMContext*, bool*) -> ICSObjectDeleter* { return new CSSnippetAction(app); });
    // Virtual groups are deleted and renamed by their service.
    m_ObjectDeleterFactory.get()->registerDeleter(
        ObjectType::CMVirtualGroup,
        +[](ICSAppFactory* app, CMContext*, bool*) -> ICSObjectDeleter* { return new CSVirtualGroupService(app); });
    m_ObjectRenamerFactory.get()->registerRenamer(
        ObjectType::CMVirtualGroup,
        +[](ICSAppFactory* app, CMContext*) -> ICSObjectRenamer* { return new CSVirtualGroupService(app); });
    // The maintainers of the maintenance tabs.
    m_ObjectMaintainerFactory.get()->registerMaker(&CSObjectMaintainerRDBMS_PGSQL::make);
    // The identifier cache behind code completion.
    m_IdentifierCacheCenterFactory.get()->adoptCenter(new CSIdentifierCacheCenter(this));
    // The object services of every kind, in the factories of their roles.
    registerObjectServices(this);
    // Jumps reopen their windows through the jumper, which lives above the factory that hands it out.
    m_JumperFactory.get()->registerJumper(&CSJumper::make);
}

CSAppFactory::~CSAppFactory() {
    // Engine threads still registered (keep-alive loops holding pooled sessions, say) end while every service they
    // use stands; a thread handed to the reaper would otherwise never be deleted.
    m_ThreadCenterFactory.get()->getShared()->stopAllThreads();
    // The cache's observers go before the notification centre; its files close once no mirror thread runs.
    if (ICSIdentifierCacheCenter* cache = m_IdentifierCacheCenterFactory.get()->getShared()) {
        cache->stopObserving();
        cache->closeAllDatabases();
    }
    // The pool centre's pools hold observers of the notification centre and locks of the lock factory, which are
    // deleted before it in table order.
    static_cast<CSConnPoolCenterFactory*>(m_ConnPoolCenterFactory.get())->shutDown();
    // The SSH tunnels' threads use the notification centre and the locks as well.
    static_cast<CSSSHTunnelPoolCenterFactory*>(m_SSHTunnelPoolCenterFactory.get())->shutDown();
}
