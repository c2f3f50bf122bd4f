// The relational object maintainer.
#include "engine/designforms/maintain/CSObjectMaintainerRDBMS.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMSQLResult.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"

namespace {

constexpr char kNoObjects[] = "No object was chosen for maintenance.";
constexpr char kCountField[] = "ROWS_COUNT";

}  // namespace

CSObjectMaintainerRDBMS::CSObjectMaintainerRDBMS(ICSAppFactory* appFactory, CMContext* context)
    : m_appFactory(appFactory),
      m_context(context),
      m_notifications(appFactory->getNotificationCenterFactory()->getShared()) {}

CMBase* CSObjectMaintainerRDBMS::sessionObject(std::int32_t, CMBase* object) { return object; }

void CSObjectMaintainerRDBMS::collectObjectNames(const std::vector<CMBase*>& objects,
                                                 std::vector<std::string>& names) {
    names.clear();
    for (CMBase* object : objects) {
        std::unique_ptr<ICSPropertyAccessor> accessor(
            m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(object));
        if (accessor != nullptr) accessor->beginRead();
        names.push_back(object->name);
        if (accessor != nullptr) accessor->endLock();
    }
}

std::int32_t CSObjectMaintainerRDBMS::validate(const std::vector<CMBase*>&, std::int32_t, CMSQLResult**) {
    return 0;
}

void CSObjectMaintainerRDBMS::postMessageLog(const std::string& text) {
    m_notifications->postNotification(CSNotificationName::CSMaintainFormUpdateMessageLog,
                                      static_cast<ICSObjectMaintainer*>(this), const_cast<char*>(text.c_str()));
}

void CSObjectMaintainerRDBMS::postRowCount(const std::string& name, const std::string& count) {
    CSMaintainRowCount payload{name.c_str(), count.c_str()};
    m_notifications->postNotification(CSNotificationName::CSMaintainFormUpdateRowCount,
                                      static_cast<ICSObjectMaintainer*>(this), &payload);
}

std::string CSObjectMaintainerRDBMS::errorMessage(std::int32_t code, bool keep) {
    ICSErrorCenter* errors = m_appFactory->getErrorCenterFactory()->getShared();
    std::string title;
    std::string message;
    if (errors != nullptr) {
        if (keep) {
            errors->getError(code, title, message);
        } else {
            errors->takeError(code, title, message);
        }
    }
    return message;
}

std::int32_t CSObjectMaintainerRDBMS::execute(const std::vector<CMBase*>& objects, std::int32_t action,
                                              CMSQLResult** result) {
    if (result != nullptr) *result = nullptr;
    if (objects.empty() || objects.front() == nullptr) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoObjects));
    }
    std::int32_t code = validate(objects, action, result);
    if (code != 0) return code;
    std::vector<CSMaintainStatement> items;
    buildStatements(objects, action, items);
    CMBase* first = objects.front();
    if (items.empty()) return afterExecute(first);

    const std::int32_t kind = first->getServerType();
    std::unique_ptr<ICSObjectConnAction> connAction(
        m_appFactory->getObjectConnActionFactory()->create(kind, m_context));
    if (connAction == nullptr) return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));

    // Every item runs and is logged, whatever became of the items before it; the run answers the first failure.
    std::int32_t firstFailure = 0;
    const auto noteFailure = [&](std::int32_t failure) {
        postMessageLog("ERROR : " + errorMessage(failure, firstFailure == 0) + "\n");
        if (firstFailure == 0) firstFailure = failure;
    };
    std::size_t begin = 0;
    while (begin < items.size()) {
        CMBase* owner = items[begin].sessionObject != nullptr ? items[begin].sessionObject : first;
        std::size_t end = begin + 1;
        while (end < items.size() && (items[end].sessionObject != nullptr ? items[end].sessionObject : first) == owner)
            ++end;

        CMConnSession* session = nullptr;
        code = connAction->acquireSession(owner, &session);
        if (code == 0 && session == nullptr) {
            code = static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
        }
        std::unique_ptr<ICSConnRDBMS> connection;
        if (code == 0) {
            auto* config = new CMConnSessionConfig;
            config->addEventType(kExtraInfoNotice);
            config->extraInfoCallback = [this](CMConnSessionExtraInfoKey, const std::string& text, const std::string&,
                                               void*) { postMessageLog(text); };
            connection.reset(m_appFactory->getConnFactory()->createConnRDBMS(kind, session, config, owner));
            if (connection == nullptr) {
                connAction->releaseSession(owner, session, true);
                code = static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
            }
        }
        if (code != 0) {
            // Nothing ran yet: the run ends with the acquisition's failure and an empty log.
            if (begin == 0) return code;
            // A later database that cannot be reached: each of its items is logged as failed.
            for (std::size_t i = begin; i < end; ++i) {
                postMessageLog(items[i].logLine + "\n");
                if (i == begin) {
                    noteFailure(code);
                } else {
                    postMessageLog("ERROR : " + errorMessage(firstFailure, true) + "\n");
                }
            }
            begin = end;
            continue;
        }

        for (std::size_t i = begin; i < end; ++i) {
            const bool last = i + 1 == items.size();
            postMessageLog(items[i].logLine + "\n");
            CMSQLResult* statementResult = nullptr;
            code = connection->execute(items[i].statement, &statementResult);
            if (code == 0 && last && statementResult != nullptr && statementResult->dataset != nullptr) {
                std::unique_ptr<ICSDataset> dataset(m_appFactory->getDatasetFactory()->createDataset(
                    kind, statementResult->dataset, session->getServerSettings()));
                if (dataset != nullptr) {
                    code = dataset->fetchFields(statementResult);
                    std::int64_t fetched = 0;
                    if (code == 0 && dataset->obtainFields().count() > 0)
                        code = dataset->fetchRows(statementResult, 0, fetched);
                }
            }
            if (code != 0) {
                noteFailure(code);
            } else {
                postMessageLog("OK\n");
            }
            if (statementResult != nullptr) connection->releaseResult(statementResult);
            if (last && result != nullptr) {
                *result = statementResult;
            } else {
                delete statementResult;
            }
        }
        connection.reset();
        connAction->releaseSession(owner, session, true);
        begin = end;
    }

    const std::int32_t refreshed = afterExecute(first);
    if (firstFailure == 0) return refreshed;
    if (refreshed != 0) discardEngineError(m_appFactory, static_cast<std::uint32_t>(refreshed));
    return firstFailure;
}

void CSObjectMaintainerRDBMS::fetchRowsCount(const std::vector<CMBase*>& objects, std::int32_t) {
    if (objects.empty() || objects.front() == nullptr) return;
    CMBase* first = objects.front();
    std::vector<std::string> names;
    std::vector<std::string> statements;
    buildRowCountStatements(objects, names, statements);
    if (statements.empty()) return;
    const std::int32_t kind = first->getServerType();
    std::unique_ptr<ICSObjectConnAction> connAction(
        m_appFactory->getObjectConnActionFactory()->create(kind, m_context));
    if (connAction == nullptr) return;
    CMConnSession* session = nullptr;
    std::int32_t code = connAction->acquireSession(first, &session);
    if (code != 0 || session == nullptr) {
        if (code != 0) discardEngineError(m_appFactory, static_cast<std::uint32_t>(code));
        return;
    }
    auto* config = new CMConnSessionConfig;
    config->addEventType(kExtraInfoNotice);
    config->extraInfoCallback = [this](CMConnSessionExtraInfoKey, const std::string& text, const std::string&,
                                       void*) { postMessageLog(text); };
    std::unique_ptr<ICSConnRDBMS> connection(
        m_appFactory->getConnFactory()->createConnRDBMS(kind, session, config, first));
    if (connection == nullptr) {
        connAction->releaseSession(first, session, true);
        return;
    }
    for (std::size_t i = 0; i < statements.size(); ++i) {
        const std::string name = i < names.size() ? names[i] : std::string();
        CMSQLResult* statementResult = nullptr;
        code = connection->executeQuery(statements[i], &statementResult);
        if (code == 0 && statementResult != nullptr && statementResult->dataset != nullptr) {
            std::unique_ptr<ICSDataset> dataset(m_appFactory->getDatasetFactory()->createDataset(
                kind, statementResult->dataset, session->getServerSettings()));
            if (dataset != nullptr) {
                code = dataset->fetchFields(statementResult);
                std::int64_t fetched = 0;
                if (code == 0) code = dataset->fetchRows(statementResult, 0, fetched);
                if (code == 0 && dataset->findField(kCountField) != nullptr && dataset->obtainRows().count() > 0) {
                    postRowCount(name, dataset->obtainStringData(dataset->obtainRows().at(0), kCountField));
                }
            }
        }
        if (code != 0) postRowCount(name, errorMessage(code, false));
        connection->freeResult(statementResult);
    }
    connection.reset();
    connAction->releaseSession(first, session, true);
}
