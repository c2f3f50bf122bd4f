// The controller's small services: name lists through the misc fetchers, interface work shown as running
// operations, JSON files without reports, and the code of a cloud project member's role.
#include <memory>
#include <string>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/fetchers/ICSMiscFetcher.h"
#include "engine/formats/COJson.h"
#include "engine/formats/ICSJsonService.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/HolderChildLists.h"
#include "engine/runtime/ICSOperationCenter.h"

std::int32_t projectMemberRoleFromString(const std::string& role) {
    if (role == "member") return 1;
    if (role == "owner") return 2;
    if (role == "admin") return 3;
    return 0;
}

std::vector<std::string> CCDivurur::fetchMiscList(CMObject* object, std::int32_t listKind, STMiscParams* params,
                                                  bool refresh, bool quiet, bool* success) {
    std::vector<std::string> names;
    if (success != nullptr) *success = false;
    std::unique_ptr<ICSMiscFetcher> fetcher(m_appFactory->getMiscFetcherFactory()->createFetcher(listKind, m_context));
    if (fetcher == nullptr) return names;
    CSMiscResultList answers;
    const std::int32_t code =
        fetcher->fetchMiscInfo(dynamic_cast<CMBase*>(object), listKind, refresh, params, answers);
    fetcher.reset();
    for (const STMiscResult& answer : answers) names.push_back(answer.name);
    if (success != nullptr) *success = code == 0;
    if (code >= 1) {
        if (quiet) {
            errorDiscard(code);
        } else {
            notifyError(code, object);
        }
    }
    return names;
}

std::vector<std::string> CCDivurur::fetchMiscListByKind(CMObject* object, std::int32_t listKind, bool refresh,
                                                        STMiscParams* params) {
    return fetchMiscList(object, listKind, params, refresh, false, nullptr);
}

std::vector<std::string> CCDivurur::fetchMiscListOfObject(CMObject* object, std::int32_t genericKind, bool refresh,
                                                          STMiscParams* params) {
    return fetchMiscListWithStatus(object, genericKind, params, refresh, false, nullptr);
}

std::vector<std::string> CCDivurur::fetchMiscListWithStatus(CMObject* object, std::int32_t genericKind,
                                                            STMiscParams* params, bool refresh, bool quiet,
                                                            bool* success) {
    return fetchMiscList(object, databaseListKind(genericKind, objectServerType(object)), params, refresh, quiet,
                         success);
}

namespace {

ICSOperationCenter* operationCenter(ICSAppFactory* appFactory) {
    return appFactory->getOperationCenterFactory()->getShared();
}

}  // namespace

std::int32_t CCDivurur::operationBegin(const std::string& name, CMObject* subject) {
    return operationCenter(m_appFactory)->startOperation(name, subject);
}

std::int32_t CCDivurur::operationBeginUnnamed() { return operationCenter(m_appFactory)->startOperation(); }

void CCDivurur::operationEnd(std::int32_t id) { operationCenter(m_appFactory)->endOperation(id); }

void CCDivurur::operationStop(std::int32_t id) { operationCenter(m_appFactory)->cancelOperation(id); }

bool CCDivurur::operationIsStopped(std::int32_t id) { return operationCenter(m_appFactory)->isOperationCancelled(id); }

void CCDivurur::operationStopAllOfObject(CMObject* subject) {
    operationCenter(m_appFactory)->cancelOperationsOf(subject);
}

std::int32_t CCDivurur::runningOperationId(const std::string& name, CMObject* subject) {
    return operationCenter(m_appFactory)->findOperation(name, subject);
}

COJson* CCDivurur::jsonReadFile(const std::string& path) { return jsonRead(path, false); }
COJson* CCDivurur::jsonReadFileSafely(const std::string& path) { return jsonRead(path, true); }
bool CCDivurur::jsonWriteFile(COJson* document, const std::string& path) { return jsonWrite(document, path, false); }
bool CCDivurur::jsonWriteFileSafely(COJson* document, const std::string& path) {
    return jsonWrite(document, path, true);
}
void CCDivurur::jsonRelease(COJson* document) { delete document; }

COJson* CCDivurur::jsonRead(const std::string& path, bool safely) {
    std::unique_ptr<ICSJsonService> service(m_appFactory->getJsonServiceFactory()->create());
    COJson* document = nullptr;
    const std::uint32_t code = safely ? service->readFileSafely(path, &document) : service->readFile(path, &document);
    if (code == 0) return document;
    delete document;
    errorDiscard(static_cast<std::int32_t>(code));
    return nullptr;
}

bool CCDivurur::jsonWrite(COJson* document, const std::string& path, bool safely) {
    if (document == nullptr) return false;
    std::unique_ptr<ICSJsonService> service(m_appFactory->getJsonServiceFactory()->create());
    const std::uint32_t code =
        safely ? service->saveFileSafely(document, path, true) : service->saveFile(document, path, true);
    if (code == 0) return true;
    errorDiscard(static_cast<std::int32_t>(code));
    return false;
}
