#include "engine/fetchers/CSObjectFetcher_PGSQL.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/accessors/ICSSQLService.h"
#include "engine/accessors/versions/ICSVersionPropertySupport.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/StringTransform.h"
#include "engine/sqltext/CMSQLs.h"
#include "engine/sqltext/CSSQLHelper.h"

std::int32_t CSObjectFetcher_PGSQL::_beginFetch(CMBase* object) {
    const std::int32_t code = CSObjectFetcher_RDBMS::_beginFetch(object);
    if (const auto* server = findAncestorOfType<CMServer_PGSQL>(object)) {
        m_lastSystemOID = static_cast<std::int32_t>(server->lastSystemOID);
    }
    return code;
}

std::string CSObjectFetcher_PGSQL::_literal(const std::string& text) const {
    return quoteStringLiteral_PGSQL(text, m_serverVersion > 0 ? static_cast<int>(m_serverVersion) : -1);
}

namespace {

// The statements as the DDL view shows them (a secret as its masked display text), each trimmed.
CMSQLs trimmedStatements(const CMSQLs& statements) {
    CMSQLs trimmed;
    const CMSQLs::Statements shownDrop = statements.dropDisplaySQLs();
    for (std::size_t i = 0; i < shownDrop.size(); ++i) {
        trimmed.addDropSQLWithTag(trimString(shownDrop[i]), statements.dropTags()[i]);
    }
    const CMSQLs::Statements shownCreate = statements.createDisplaySQLs();
    for (std::size_t i = 0; i < shownCreate.size(); ++i) {
        trimmed.addCreateSQLWithTag(trimString(shownCreate[i]), statements.createTags()[i]);
    }
    const CMSQLs::Statements shownAlter = statements.alterDisplaySQLs();
    for (std::size_t i = 0; i < shownAlter.size(); ++i) {
        trimmed.addAlterSQLWithTag(trimString(shownAlter[i]), statements.alterTags()[i]);
    }
    for (const std::string& comment : statements.comments()) trimmed.addComment(trimString(comment));
    for (const std::string& note : statements.notes()) trimmed.addNote(trimString(note));
    return trimmed;
}

}  // namespace

std::int32_t CSObjectFetcher_PGSQL::_fetchObjectDDL(CMBase* object, std::string& text, bool flag) {
    CMServer* server = findAncestorOfType<CMServer>(object);
    if (const std::int32_t code = fetchObjects(object, CMFetchScope::Direct, CMFetchDetailLevel::DetailWithChildren)) {
        return code;
    }
    if (server == nullptr) return 0;  // the fetch above has refused such an object already

    // The version the catalog statements of the read were chosen by; the server model may not hold it yet when
    // the pool lent a session that was open before.
    const std::uint64_t version =
        server->getServerVersion() > 0 ? server->getServerVersion() : static_cast<std::uint64_t>(m_serverVersion);
    auto param = std::make_unique<CMSQLGenParam>();
    param->serverType = server->getServerType();
    param->serverVersionNumber = version;
    {
        CSPropertyAccessorScope serverScope(m_appFactory, server, CSPropertyAccessorScope::Lock::Read);
        const std::int32_t edition = serverScope->getInt(CMServer_PGSQL::PropServerEdition, -1);
        param->setServerVersion(edition > 0 ? edition : static_cast<std::int32_t>(version));
    }
    param->isObjectTypeEnabledByDefault = true;
    param->mapObjectsForTarget = false;
    param->nameConstraints = true;
    const std::int32_t objectType = object->getObjectType();
    if (!flag) {
        std::unique_ptr<ICSVersionPropertySupport> support(
            m_appFactory->getVersionPropertySupportFactory()->createVersionPropertySupport(objectType, param.get()));
        if (support != nullptr) param->objectTypeProperties()[objectType] = support->obtainSupportedProperties();
    }

    std::unique_ptr<ICSSQLService> service(
        m_appFactory->getSQLServiceFactory()->createSQLService(std::move(param), objectType));
    if (service == nullptr) {
        // Without a service no statement can be written; an empty text would pass for an object without any.
        return static_cast<std::int32_t>(
            reportEngineError(m_appFactory, "", "No SQL service is available to write the object's statements."));
    }
    CMSQLs statements;
    {
        std::unique_ptr<ICSPropertyAccessor> accessor(
            m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(object));
        if (accessor != nullptr) {
            accessor->beginRead();
            service->obtainCreateSQLs(accessor.get(), statements);
            accessor->endLock();
        }
    }
    // Each statement is trimmed before its terminator, so that no white space is left in front of the ";".
    const CMSQLs trimmed = trimmedStatements(statements);
    ICSSQLHelper* helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(server->getServerType());
    std::unique_ptr<CMSQLs> terminated(helper != nullptr ? helper->terminateStatementsDefault(trimmed)
                                                         : new CMSQLs(trimmed));
    text = terminated->toSQLText();
    return 0;
}
