// Writing and reading exported connection files.
#include "engine/session/CSConnImportExportService.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/formats/COXml.h"
#include "engine/formats/ICSXmlService.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/StringCompare.h"
#include "engine/session/CSSaveLoadContext.h"
#include "engine/session/CSServerXMLConverter.h"
#include "engine/session/ConnectionNameRules.h"

namespace {

constexpr const char* kReadError = "Error occured while reading the file.";
constexpr int kElementNode = 1;
constexpr int kDeclarationNode = 5;
constexpr std::int32_t kProjectServerListType = 421;

std::string attributeValue(ICOXmlNode* node, const char* name) {
    ICOXmlAttribute* attribute = node->findAttribute(name);
    return attribute != nullptr ? attribute->getValue() : std::string();
}

}  // namespace

std::int32_t CSConnImportExportService::serverKindFromConnType(const std::string& connType) {
    static const std::pair<const char*, std::int32_t> kinds[] = {
        {"MYSQL", 1}, {"POSTGRESQL", 2}, {"ORACLE", 3}, {"SQLITE", 4}, {"SQLSERVER", 5}, {"MARIADB", 6}, {"MONGODB", 8},
    };
    for (const auto& [name, kind] : kinds) {
        if (isEqualStringIgnoreCase(connType, name)) return kind;
    }
    return 0;
}

std::int32_t CSConnImportExportService::newServerObjectType(std::int32_t serverKind) {
    switch (serverKind) {
        case 1: return 415;
        case 2: return 418;
        case 3: return 417;
        case 4: return 419;
        case 5: return 420;
        case 6: return 413;
        case 8: return 414;
        default: return 527;
    }
}

std::int32_t CSConnImportExportService::exportConnections(const std::vector<CMBase*>& connections,
                                                          const std::string& path, bool includePasswords) {
    if (connections.empty()) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", "Please select at least one connections."));
    }
    COXml document;
    ICOXmlNode* declaration = document.appendNewNode();
    declaration->setType(kDeclarationNode);
    for (auto [name, value] : {std::pair{"version", "1.0"}, std::pair{"encoding", "UTF-8"}}) {
        ICOXmlAttribute* attribute = declaration->appendNewAttribute();
        attribute->setName(name);
        attribute->setValue(value);
    }
    ICOXmlNode* root = document.appendNewNode();
    root->setName("Connections");
    ICOXmlAttribute* version = root->appendNewAttribute();
    version->setName("Ver");
    version->setValue("1.4");

    ICSServerXMLConverterFactory* converters = m_appFactory->getServerXMLConverterFactory();
    for (CMBase* object : connections) {
        auto* server = dynamic_cast<CMServer*>(object);
        if (server == nullptr) continue;
        ICOXmlNode* element = root->appendNewNode();
        element->setName("Connection");
        std::unique_ptr<ICSServerXMLConverter> converter(converters->create(server->getServerType()));
        if (!converter) continue;
        const std::int32_t result = converter->writeServerXml(server, element, includePasswords);
        if (result != 0) return result;
    }
    std::unique_ptr<ICSXmlService> xml(m_appFactory->getXmlServiceFactory()->create());
    return static_cast<std::int32_t>(xml->savePrettyFile(&document, path, true));
}

std::int32_t CSConnImportExportService::importConnections(const std::string& path,
                                                          const CSNameClashCallback& nameClashCallback) {
    std::unique_ptr<ICSXmlService> xml(m_appFactory->getXmlServiceFactory()->create());
    COXml* loaded = nullptr;
    const std::uint32_t loadResult = xml->readFile(path, &loaded);
    std::unique_ptr<COXml> document(loaded);
    if (loadResult != 0) {
        // A file that opened but does not parse is reported as an unreadable connection file.
        if (!document) return static_cast<std::int32_t>(loadResult);
        m_appFactory->getErrorCenterFactory()->getShared()->removeError(static_cast<std::int32_t>(loadResult));
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kReadError));
    }
    ICOXmlNode* declaration = document->firstNode();
    ICOXmlNode* root = declaration != nullptr ? declaration->nextSibling() : nullptr;
    ICOXmlAttribute* versionAttribute = root != nullptr ? root->firstAttribute() : nullptr;
    if (declaration == nullptr || declaration->getType() != kDeclarationNode || root == nullptr ||
        versionAttribute == nullptr || !isEqualStringIgnoreCase(root->getName(), "Connections") ||
        !isEqualStringIgnoreCase(versionAttribute->getName(), "Ver")) {
        return static_cast<std::int32_t>(reportEngineError(m_appFactory, "", kReadError));
    }
    const std::string version = versionAttribute->getValue();

    CMProject* project = nullptr;
    {
        CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Read);
        project = m_context->getLocalProject();
    }
    std::unique_ptr<ICSSaveLoadContext> saved(m_appFactory->getSaveLoadContextFactory()->create());
    ICSServerXMLConverterFactory* converters = m_appFactory->getServerXMLConverterFactory();
    bool applyToAll = false;
    bool cancel = false;
    bool rememberedAnswer = false;
    std::int64_t count = 0;
    for (ICOXmlNode* element = root->firstNode(); element != nullptr; element = element->nextSibling()) {
        if (element->getType() != kElementNode) continue;
        if (element->findAttribute("ConnType") == nullptr || element->findAttribute("ConnectionName") == nullptr) {
            continue;
        }
        const std::string name = attributeValue(element, "ConnectionName");
        if (connectionNameProblem(name) != ConnectionNameProblem::None || name == "." || name == "..") continue;
        const std::int32_t kind = serverKindFromConnType(attributeValue(element, "ConnType"));
        std::unique_ptr<ICSServerXMLConverter> converter(converters->create(kind));
        if (!converter) continue;

        CMServer* target = nullptr;
        std::string projectName;
        {
            CSPropertyAccessorScope lock(m_appFactory, project, CSPropertyAccessorScope::Lock::Read);
            target = dynamic_cast<CMServer*>(project->findHolder(name, kind));
            projectName = project->name;
        }
        if (target != nullptr) {
            bool overwrite = rememberedAnswer;
            if (!applyToAll) {
                overwrite = nameClashCallback ? nameClashCallback(name, projectName, applyToAll, cancel) : false;
                if (cancel) break;
                if (applyToAll) rememberedAnswer = overwrite;
            }
            if (!overwrite) continue;
        } else {
            std::unique_ptr<CMObject> made(m_appFactory->getObjectFactory()->createObject(newServerObjectType(kind)));
            auto* server = dynamic_cast<CMServer*>(made.get());
            if (server == nullptr) continue;
            made.release();
            CSPropertyAccessorScope lock(m_appFactory, project, CSPropertyAccessorScope::Lock::Write);
            lock->insertObject(CMProject::PropServers, server, -1);
            target = server;
        }
        converter->readServerXml(target, element, version);
        // The store reads the connection under its own read locks; holding one here while the store waits for
        // the connection data's lock could wait on a batch that waits on this connection.
        saved->saveServer(target);
        ++count;
    }
    if (cancel && count == 0) return 0;
    ICSNotificationCenter* notifications = m_appFactory->getNotificationCenterFactory()->getShared();
    notifications->postNotification("CSImportConnectionCompleted", nullptr, &count);
    std::int32_t listType = kProjectServerListType;
    notifications->postNotification("ProjectObjectListFetched", project, &listType);
    return 0;
}
