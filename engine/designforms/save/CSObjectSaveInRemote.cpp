// Server savers: building a designed object's statements and running them on its server.
#include "engine/designforms/save/CSObjectSaveInRemote.h"

#include <algorithm>
#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/accessors/ICSSQLService.h"
#include "engine/datasets/CSSQLsExecution.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/StringTransform.h"
#include "engine/sqltext/CMSQLs.h"

namespace {

enum StatementList : std::int32_t { kDropList = 0, kCreateList = 1, kAlterList = 2, kCommentList = 3 };

CMBase* asBase(CMObject* object) { return dynamic_cast<CMBase*>(object); }

bool createsFor(std::int32_t designMode, bool forceCreate) {
    return designMode == CMDesignForm::DesignNew || designMode == CMDesignForm::DesignDuplicate || forceCreate;
}

}  // namespace

CSObjectSaveInRemote::CSObjectSaveInRemote(ICSAppFactory* appFactory, CMContext* context)
    : m_appFactory(appFactory),
      m_connFactory(appFactory->getConnFactory()),
      m_propertyAccessorFactory(appFactory->getPropertyAccessorFactory()),
      m_sqlServiceFactory(appFactory->getSQLServiceFactory()),
      m_objectConnActionFactory(appFactory->getObjectConnActionFactory()),
      m_sqlHelperFactory(appFactory->getSQLHelperFactory()),
      m_context(context) {}

CSObjectSaveInRemote::~CSObjectSaveInRemote() {
    delete m_sqlService;
    if (m_editingAccessor != nullptr) m_editingAccessor->endLock();
    delete m_editingAccessor;
    delete m_baselineAccessor;
}

std::unique_ptr<CMSQLGenParam> CSObjectSaveInRemote::makeGenParam(CMDesignForm* model) const {
    auto param = std::make_unique<CMSQLGenParam>();
    param->serverType = model->serverAttribute();
    param->serverVersionNumber = model->serverVersion();
    param->setServerVersion(static_cast<int>(model->getServerVersion()));
    return param;
}

void CSObjectSaveInRemote::makeSQLService(CMDesignForm* model, std::unique_ptr<CMSQLGenParam> param) {
    delete m_sqlService;
    m_sqlService = nullptr;
    CMObject* baseline = model->getBaselineObject();
    if (baseline == nullptr || m_sqlServiceFactory == nullptr) return;
    m_sqlService = m_sqlServiceFactory->createSQLService(std::move(param), baseline->getObjectType());
}

void CSObjectSaveInRemote::makeAccessors(CMDesignForm* model) {
    CMObject* editing = model->getEditingObject();
    CMObject* baseline = model->getBaselineObject();
    m_editingAccessor = editing != nullptr ? m_propertyAccessorFactory->createPropertyAccessor(editing) : nullptr;
    m_baselineAccessor = baseline != nullptr ? m_propertyAccessorFactory->createPropertyAccessor(baseline) : nullptr;
    m_databaseName.clear();
    if (CMCatalog* database = findAncestorOfType<CMCatalog>(asBase(baseline))) {
        std::unique_ptr<ICSPropertyAccessor> accessor(m_propertyAccessorFactory->createPropertyAccessor(database));
        if (accessor != nullptr) {
            accessor->beginRead();
            m_databaseName = accessor->getString(0, -1);
            accessor->endLock();
        } else {
            m_databaseName = database->name;
        }
    }
}

void CSObjectSaveInRemote::_beginSave(CMDesignForm* model) {
    _endSave(model);
    makeSQLService(model, makeGenParam(model));
    makeAccessors(model);
    if (m_editingAccessor != nullptr) m_editingAccessor->beginWrite();
}

void CSObjectSaveInRemote::_endSave(CMDesignForm*) {
    delete m_sqlService;
    m_sqlService = nullptr;
    if (m_editingAccessor != nullptr) m_editingAccessor->endLock();
    delete m_editingAccessor;
    m_editingAccessor = nullptr;
    delete m_baselineAccessor;
    m_baselineAccessor = nullptr;
}

std::int32_t CSObjectSaveInRemote::_canGenerate(bool) { return 0; }

std::int32_t CSObjectSaveInRemote::_generateCreateSQLs(CMSQLs& sqls) {
    if (m_sqlService == nullptr || m_editingAccessor == nullptr) {
        return static_cast<std::int32_t>(
            reportEngineError(m_appFactory, "", "No statements can be built for this kind of object."));
    }
    if (m_baselineAccessor != nullptr) m_baselineAccessor->beginRead();
    m_editingAccessor->beginRead();
    std::int32_t code = _canGenerate(true);
    if (code == 0) code = m_sqlService->obtainCreateSQLs(m_editingAccessor, sqls);
    m_editingAccessor->endLock();
    if (m_baselineAccessor != nullptr) m_baselineAccessor->endLock();
    return code;
}

std::int32_t CSObjectSaveInRemote::_generateAlterSQLs(CMSQLs& sqls) {
    if (m_sqlService == nullptr || m_editingAccessor == nullptr || m_baselineAccessor == nullptr) {
        return static_cast<std::int32_t>(
            reportEngineError(m_appFactory, "", "No statements can be built for this kind of object."));
    }
    m_baselineAccessor->beginRead();
    m_editingAccessor->beginRead();
    std::int32_t code = _canGenerate(false);
    if (code == 0) code = m_sqlService->obtainAlterSQLs(m_editingAccessor, m_baselineAccessor, sqls);
    m_editingAccessor->endLock();
    m_baselineAccessor->endLock();
    return code;
}

void CSObjectSaveInRemote::_setObjectName(CMBase* object, const std::string& name) {
    if (object != nullptr) object->name = name;
}

std::int32_t CSObjectSaveInRemote::save(CMDesignForm* model, bool forceCreate, std::int32_t& state) {
    state = kSaveStateNothing;
    if (model == nullptr) return 0;
    CMSQLs sqls;
    const bool creating = createsFor(model->getDesignMode(), forceCreate);
    _beginSave(model);
    CMBase* editing = asBase(model->getEditingObject());
    std::int32_t code = 0;
    if (editing == nullptr) {
        code = static_cast<std::int32_t>(reportEngineError(m_appFactory, "", "The designer holds no object to save."));
    } else if (creating) {
        // Carries the object's own name into the parts that record it.
        _setObjectName(editing, editing->name);
        code = _generateCreateSQLs(sqls);
    } else {
        code = _generateAlterSQLs(sqls);
    }
    // A failed generation sends nothing; a save that changed nothing leaves the editing object as the user left it.
    if (code == 0) code = _execute(model, editing, sqls, state);
    _endSave(model);
    return code;
}

std::string CSObjectSaveInRemote::previewText(CMDesignForm* model, const CMSQLs& sqls) {
    const CMServer* server = findAncestorOfType<CMServer>(asBase(model->getEditingObject()));
    const std::int32_t kind = server != nullptr ? server->getServerType() : model->serverAttribute();
    ICSSQLHelper* helper = m_sqlHelperFactory != nullptr ? m_sqlHelperFactory->sharedSQLHelper(kind) : nullptr;
    if (helper == nullptr) return sqls.toDisplayText();
    std::unique_ptr<CMSQLs> terminated(helper->terminateStatementsDefault(sqls));
    return terminated != nullptr ? terminated->toDisplayText() : sqls.toDisplayText();
}

std::int32_t CSObjectSaveInRemote::obtainSQLPreview(CMDesignForm* model, bool forceCreate, std::string& name,
                                                    std::string& text) {
    text.clear();
    if (model == nullptr) return 0;
    if (name.empty()) name = kUntitled;
    CMSQLs sqls;
    const bool creating = createsFor(model->getDesignMode(), forceCreate);
    _beginSave(model);
    CMBase* editing = asBase(model->getEditingObject());
    std::string remembered;
    std::int32_t code = 0;
    if (editing == nullptr) {
        code = 0;
    } else if (creating) {
        remembered = editing->name;
        _setObjectName(editing, name);
        code = _generateCreateSQLs(sqls);
    } else {
        code = _generateAlterSQLs(sqls);
    }
    _endSave(model);
    text = previewText(model, sqls);
    if (editing != nullptr && creating) _setObjectName(editing, remembered);
    return code;
}

std::int32_t CSObjectSaveInRemote::openHolderSession(CMObject* holder, HolderSession& out) {
    out = HolderSession{};
    auto* base = asBase(holder);
    CMServer* server = findAncestorOfType<CMServer>(base);
    if (server == nullptr) {
        return static_cast<std::int32_t>(
            reportEngineError(m_appFactory, "", "The object belongs to no server connection."));
    }
    const std::int32_t kind = server->getServerType();
    std::unique_ptr<ICSObjectConnAction> action(m_objectConnActionFactory->create(kind, m_context));
    if (action == nullptr) {
        return static_cast<std::int32_t>(
            reportEngineError(m_appFactory, "", "Objects of this database kind cannot be saved to their server."));
    }
    CMConnSession* session = nullptr;
    if (const std::int32_t code = action->acquireSession(holder, &session)) {
        if (session != nullptr) action->releaseSession(holder, session, false);
        return code;
    }
    if (session == nullptr) return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
    ICSConnRDBMS* connection = m_connFactory->createConnRDBMSNoConfig(kind, session, holder);
    if (connection == nullptr) {
        action->releaseSession(holder, session, false);
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
    }
    out.action = action.release();
    out.holder = holder;
    out.session = session;
    out.connection = connection;
    return 0;
}

void CSObjectSaveInRemote::closeHolderSession(HolderSession& held, bool broken) {
    delete held.connection;
    if (held.action != nullptr && held.session != nullptr) held.action->releaseSession(held.holder, held.session, broken);
    delete held.action;
    held = HolderSession{};
}

bool CSObjectSaveInRemote::outcomeUnknown(ICSConnRDBMS* connection) {
    return connection != nullptr && connection->lastOutcomeUnknown();
}

std::int32_t CSObjectSaveInRemote::reportFailedStatement(std::int32_t code, const std::string& displayedStatement) {
    ICSErrorCenter* errors = m_appFactory->getErrorCenterFactory()->getShared();
    std::string name;
    std::string message;
    if (errors == nullptr || !errors->takeError(code, name, message)) return code;
    trimInPlace(message);
    if (!displayedStatement.empty()) message += "\n\nFailing statement:\n" + displayedStatement;
    return errors->addError(name, message);
}

std::int32_t CSObjectSaveInRemote::runStatements(ICSConnRDBMS* connection, const std::vector<std::string>& statements,
                                                 const std::vector<std::string>& displayed, const CMSQLs& sqls,
                                                 RunProgress& progress) {
    for (std::size_t i = 0; i < statements.size(); ++i) {
        std::string sendable;
        if (const std::int32_t code = obtainSendableStatement(m_appFactory, connection, sqls, statements[i], sendable))
            return code;
        trimInPlace(sendable);
        if (sendable.empty()) continue;
        if (const std::int32_t code = connection->executeAndDiscard(sendable)) {
            progress.outcomeUnknown = outcomeUnknown(connection);
            return reportFailedStatement(code, trimString(i < displayed.size() ? displayed[i] : statements[i]));
        }
        ++progress.completed;
    }
    return 0;
}

std::int32_t CSObjectSaveInRemote::runList(ICSConnRDBMS* connection, const CMSQLs& sqls, std::int32_t list,
                                           RunProgress& progress) {
    switch (list) {
        case kDropList:
            return runStatements(connection, sqls.dropSQLs(), sqls.dropDisplaySQLs(), sqls, progress);
        case kCreateList:
            return runStatements(connection, sqls.createSQLs(), sqls.createDisplaySQLs(), sqls, progress);
        case kAlterList:
            return runStatements(connection, sqls.alterSQLs(), sqls.alterDisplaySQLs(), sqls, progress);
        default:
            return runStatements(connection, sqls.comments(), sqls.comments(), sqls, progress);
    }
}

std::int32_t CSObjectSaveInRemote::stateAfter(std::int32_t code, const RunProgress& progress) {
    if (code == 0) return kSaveStateComplete;
    return progress.completed > 0 || progress.outcomeUnknown ? kSaveStatePartial : kSaveStateNothing;
}

std::int32_t CSObjectSaveInRemote::runOnHolderSession(CMObject* holder, std::int32_t& state, const RunBody& body) {
    state = kSaveStateNothing;
    HolderSession held;
    if (const std::int32_t code = openHolderSession(holder, held)) return code;
    RunProgress progress;
    const std::int32_t code = body(held.connection, progress);
    state = stateAfter(code, progress);
    closeHolderSession(held, progress.outcomeUnknown);
    return code;
}

std::int32_t CSObjectSaveInRemote::_execute(CMDesignForm*, CMBase* object, CMSQLs& sqls, std::int32_t& state) {
    return runOnHolderSession(object != nullptr ? object->getParent() : nullptr, state,
                              [&](ICSConnRDBMS* connection, RunProgress& progress) {
                                  std::int32_t code = 0;
                                  for (std::int32_t list : {kDropList, kCreateList, kAlterList, kCommentList}) {
                                      code = runList(connection, sqls, list, progress);
                                      if (code != 0) break;
                                  }
                                  return code;
                              });
}

std::int32_t CSObjectSaveInRemote_PGSQL::_execute(CMDesignForm*, CMBase* object, CMSQLs& sqls, std::int32_t& state) {
    return runOnHolderSession(object != nullptr ? object->getParent() : nullptr, state,
                              [&](ICSConnRDBMS* connection, RunProgress& progress) {
                                  std::int32_t code = runScript(connection, sqls, progress);
                                  if (code == 0) code = runList(connection, sqls, kAlterList, progress);
                                  if (code == 0) code = runList(connection, sqls, kCommentList, progress);
                                  return code;
                              });
}

std::int32_t CSObjectSaveInRemote_PGSQL::runScript(ICSConnRDBMS* connection, const CMSQLs& sqls,
                                                   RunProgress& progress) {
    // The drop and create lists as one script: the server runs it as one implicit transaction, so it either all
    // took effect or none of it did.
    std::string script;
    std::string shown;
    std::int32_t statements = 0;
    const std::vector<std::string>* lists[] = {&sqls.dropSQLs(), &sqls.createSQLs()};
    const std::vector<std::string> displays[] = {sqls.dropDisplaySQLs(), sqls.createDisplaySQLs()};
    for (std::size_t l = 0; l < 2; ++l) {
        for (std::size_t i = 0; i < lists[l]->size(); ++i) {
            std::string sendable;
            if (const std::int32_t code = obtainSendableStatement(m_appFactory, connection, sqls, (*lists[l])[i], sendable))
                return code;
            trimInPlace(sendable);
            if (sendable.empty()) continue;
            script += sendable + ";\n\n";
            shown += trimString(i < displays[l].size() ? displays[l][i] : (*lists[l])[i]) + ";\n\n";
            ++statements;
        }
    }
    trimInPlace(script);
    trimInPlace(shown);
    if (const std::int32_t code = connection->executeAndDiscard(script)) {
        progress.outcomeUnknown = outcomeUnknown(connection);
        return reportFailedStatement(code, shown);
    }
    progress.completed += statements;
    return 0;
}

void CSViewSaveInRemote_PGSQL::_setObjectName(CMBase* object, const std::string& name) {
    CSObjectSaveInRemote_PGSQL::_setObjectName(object, name);
    auto* view = dynamic_cast<CMView_PGSQL*>(object);
    if (view == nullptr || view->getRules() == nullptr) return;
    for (std::uint64_t i = 0; i < view->getRules()->count(); ++i) view->getRules()->at(i)->tableName = name;
}

std::int32_t CSHolderSaveInRemote::save(CMDesignForm* model, bool forceCreate, std::int32_t& state) {
    state = kSaveStateNothing;
    if (model == nullptr) return 0;
    CMSQLs sqls;
    const bool creating = createsFor(model->getDesignMode(), forceCreate);
    _beginSave(model);
    std::int32_t code = creating ? _generateCreateSQLs(sqls) : _generateAlterSQLs(sqls);
    if (code == 0) code = _execute(model, asBase(model->getEditingObject()), sqls, state);
    _endSave(model);
    return code;
}

std::int32_t CSHolderSaveInRemote::obtainSQLPreview(CMDesignForm* model, bool, std::string&, std::string& text) {
    text.clear();
    if (model == nullptr) return 0;
    CMSQLs sqls;
    const bool creating = createsFor(model->getDesignMode(), false);
    _beginSave(model);
    const std::int32_t code = creating ? _generateCreateSQLs(sqls) : _generateAlterSQLs(sqls);
    _endSave(model);
    text = previewText(model, sqls);
    return code;
}

std::int32_t CSCatalogSaveInRemote_PGSQL::_execute(CMDesignForm* model, CMBase* object, CMSQLs& sqls,
                                                   std::int32_t& state) {
    const CMServer* server = findAncestorOfType<CMServer>(object);
    const std::uint64_t version =
        server == nullptr ? 0 : std::max(server->getServerVersion(), server->getServerVersionNumber());
    if (server == nullptr || version == 0 || version >= kSingleSessionVersion)
        return CSHolderSaveInRemote::_execute(model, object, sqls, state);
    // Older servers: everything but the comments on a session of the server, the comments on the database itself.
    RunProgress done;
    std::int32_t code = runOnHolderSession(object->getParent(), state, [&](ICSConnRDBMS* connection, RunProgress& progress) {
        std::int32_t failed = runList(connection, sqls, kDropList, progress);
        if (failed == 0) failed = runList(connection, sqls, kCreateList, progress);
        if (failed == 0) failed = runList(connection, sqls, kAlterList, progress);
        done = progress;
        return failed;
    });
    if (code != 0 || sqls.comments().empty()) return code;
    code = runOnHolderSession(object, state, [&](ICSConnRDBMS* connection, RunProgress& progress) {
        progress = done;
        return runList(connection, sqls, kCommentList, progress);
    });
    // A second session that could not be opened still leaves the first session's statements on the server.
    if (code != 0 && done.completed > 0) state = kSaveStatePartial;
    return code;
}
