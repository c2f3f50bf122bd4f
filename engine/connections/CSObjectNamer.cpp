// The base object namer: free names by numbering, names from the model or from the server.
#include "engine/connections/CSObjectNamer.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/datasets/ICSConnRDBMS.h"
#include "engine/datasets/ICSDataset.h"
#include "engine/datasets/ICSObjectConnAction.h"
#include "engine/model/CMConnSessionConfig.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDatasetRow.h"
#include "engine/model/CMSQLResult.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/CSErrorReport.h"

namespace {
// The name is property 0 of every kind's accessor.
constexpr std::int32_t kNameProperty = 0;
}  // namespace

std::string CSObjectNamer::readObjectName(CMBase* object) {
    if (object == nullptr) return {};
    std::unique_ptr<ICSPropertyAccessor> accessor(
        m_appFactory != nullptr ? m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(object)
                                : nullptr);
    if (accessor == nullptr) return object->getName();
    accessor->beginRead();
    std::string name = accessor->getString(kNameProperty, -1);
    accessor->endLock();
    return name;
}

void CSObjectNamer::collectListNames(CSUsedNames& usedNames, CMObject* holder,
                                     std::initializer_list<std::int32_t> listProperties) {
    if (holder == nullptr || m_appFactory == nullptr) return;
    std::unique_ptr<ICSPropertyAccessor> accessor(
        m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(holder));
    if (accessor == nullptr) return;
    for (std::int32_t list : listProperties) {
        accessor->beginRead();
        const std::int32_t count = accessor->getCount(list);
        for (std::int32_t i = 0; i < count; ++i) {
            if (auto* member = dynamic_cast<CMBase*>(accessor->getObject(list, i))) {
                usedNames.insert(member->getName());
            }
        }
        accessor->endLock();
    }
}

std::int32_t CSObjectNamer::generateUniqueName(CMBase* object, const std::string& separator, CMBase* container,
                                               bool fromServer, std::string& outName) {
    CSUsedNames used;
    std::int32_t status = 0;
    if (fromServer) {
        status = collectServerNames(used, container);
    } else {
        collectModelNames(used, container);
    }
    outName = makeUniqueName(readObjectName(object), separator, used);
    return status;
}

std::string CSObjectNamer::makeUniqueName(const std::string& baseName, const std::string& separator,
                                          const CSUsedNames& usedNames) {
    return makeNumberedName(baseName, separator, usedNames);
}

bool CSObjectNamer::isNameAvailable(CMBase* object, CMBase* container) {
    CSUsedNames used;
    collectModelNames(used, container);
    return used.count(readObjectName(object)) == 0;
}

std::int32_t CSObjectNamer::collectNamesBySQL(CSUsedNames& usedNames, CMBase* container, const std::string& sql) {
    if (container == nullptr || m_appFactory == nullptr) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
    }
    const std::int32_t kind = container->getServerType();
    auto* context = findAncestorOfType<CMContext>(container);
    std::unique_ptr<ICSObjectConnAction> action(m_appFactory->getObjectConnActionFactory()->create(kind, context));
    if (action == nullptr) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
    }
    CMConnSession* session = nullptr;
    std::int32_t code = action->acquireSession(container, &session);
    if (code > 0) return code;
    if (session == nullptr) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
    }
    std::unique_ptr<ICSConnRDBMS> connection(
        m_appFactory->getConnFactory()->createConnRDBMS(kind, session, new CMConnSessionConfig, container));
    if (connection == nullptr) {
        action->releaseSession(container, session, false);
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kNoSessionForObject));
    }
    CMSQLResult* result = nullptr;
    code = connection->execute(sql, &result);
    std::unique_ptr<CMSQLResult> owned(result);
    if (code <= 0 && result != nullptr && result->dataset != nullptr) {
        std::unique_ptr<ICSDataset> dataset(
            m_appFactory->getDatasetFactory()->createDataset(kind, result->dataset, session->getServerSettings()));
        if (dataset != nullptr) {
            // Gathered apart, so that a failure part-way leaves the caller's set as it was.
            CSUsedNames found;
            code = dataset->fetchFields(result);
            std::int64_t count = 0;
            if (code <= 0) code = dataset->fetchRows(result, 0, count);
            if (code <= 0) {
                for (CMDatasetRow* row : dataset->obtainRows()) found.insert(dataset->obtainStringData(row, 0));
                usedNames.insert(found.begin(), found.end());
            }
        }
    }
    if (result != nullptr) connection->releaseResult(result);
    connection.reset();
    action->releaseSession(container, session, false);
    return code > 0 ? code : 0;
}

ICSObjectNamer* CSObjectNamer::make(ICSAppFactory* appFactory, std::int32_t /*objectType*/) {
    return new CSObjectNamer(appFactory);
}
