// Carrying out a jump: the jump's fields copied under its read lock, the holder found again from its path, the form
// object rebuilt from its JSON and located in the holder, and the windows asked to open the form.
#include "engine/session/CSJumper.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/formats/COJson.h"
#include "engine/formats/ICSSerializer.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMFile.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/FormTypes.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSContextPathConstructor.h"

namespace {

using Lock = CSPropertyAccessorScope::Lock;

// What the jumper needs of a jump, copied while its read lock is held. The JSON text and the follow-up are the
// jump's own values cloned: a favourite reset on another thread may free the originals as soon as the lock is gone.
struct JumpFields {
    bool selectHolder = false;
    CMHolderPath path;
    std::int32_t formType = 0;
    std::int32_t formObjectType = ObjectType::CMJump;
    std::int32_t windowLevel = 0;
    std::optional<std::string> formObjectText;
    std::unique_ptr<CMJumpFollowUpInfo> followUp;
};

bool isQueryOrModelForm(std::int32_t formType) {
    return formType == FormType::QueryView || formType == FormType::ModelDesign;
}

}  // namespace

CSJumper::CSJumper(ICSAppFactory* appFactory, CMContext* context)
    : m_context(context),
      m_appFactory(appFactory),
      m_notificationCenter(appFactory->getNotificationCenterFactory()->getShared()),
      m_errorCenter(appFactory->getErrorCenterFactory()->getShared()),
      m_propertyAccessorFactory(appFactory->getPropertyAccessorFactory()),
      m_contextPathConstructorFactory(appFactory->getContextPathConstructorFactory()),
      m_serializerFactory(appFactory->getSerializerFactory()) {}

ICSJumper* CSJumper::make(ICSAppFactory* appFactory, CMContext* context) { return new CSJumper(appFactory, context); }

std::uint32_t CSJumper::fail() {
    // Without an error centre the failure is still a failure: never 0.
    const std::int32_t code = m_errorCenter != nullptr ? m_errorCenter->addError("", kJumpFailedMessage) : -1;
    return static_cast<std::uint32_t>(code);
}

bool CSJumper::isObjectFormType(std::int32_t formType) {
    return formType != FormType::DataSync && formType != FormType::DataTransfer && formType != FormType::StructureSync;
}

bool CSJumper::needsHolder(std::int32_t formType) { return isObjectFormType(formType); }

bool CSJumper::needsObjectLookup(CMBase* object, std::int32_t formType) {
    if (!isObjectFormType(formType) || object == nullptr) return false;
    return !object->name.empty();
}

std::int32_t CSJumper::resolveHolder(std::string projectOwnerId, std::string projectName, std::int32_t projectKind,
                                     std::string projectId, std::string serverId, std::int32_t serverType,
                                     std::string serverName, std::string databaseName, std::string schemaName,
                                     CMBase*& holder) {
    holder = nullptr;
    std::unique_ptr<ICSContextPathConstructor> paths(m_contextPathConstructorFactory->create(m_context));

    CMProject* project = nullptr;
    std::int32_t code = projectOwnerId.empty() ? paths->findProjectOfType(projectKind, projectId, project)
                                               : paths->findProject(projectName, projectOwnerId, project);
    if (code != 0) return code;
    if (project != nullptr) {
        CSPropertyAccessorScope lock(m_appFactory, project, Lock::Read);
        projectOwnerId = project->ownerAccountId;
        projectName = project->name;
        projectKind = project->kind;
        projectId = project->cloudProjectId;
    }

    CMServer* server = nullptr;
    if (!serverId.empty()) {
        code = paths->findServerByUuid(project, serverId, server);
    } else if (!serverName.empty()) {
        code = paths->findServerOfKind(project, serverName, serverType, server);
    }
    if (code != 0) return code;
    if (server != nullptr) {
        CSPropertyAccessorScope lock(m_appFactory, server, Lock::Read);
        serverId = server->connectionId;
        serverName = server->name;
        serverType = server->getServerType();
    }

    CMHolder* found = nullptr;
    code = projectOwnerId.empty() ? paths->locateInProjectOfType(projectKind, projectId, serverName, serverType,
                                                                 databaseName, schemaName, found)
                                  : paths->locateInProject(projectName, projectOwnerId, serverName, serverType,
                                                           databaseName, schemaName, found);
    holder = found;
    return code;
}

std::uint32_t CSJumper::jump(CMJump* jump) {
    if (jump == nullptr) return fail();

    JumpFields fields;
    {
        CSPropertyAccessorScope lock(m_appFactory, jump, Lock::Read);
        fields.selectHolder = jump->selectHolder;
        if (const CMHolderPath* path = jump->getHolderPath()) fields.path.assign(*path);
        fields.formType = jump->formType;
        fields.formObjectType = jump->formObjectType;
        fields.windowLevel = jump->windowLevel;
        if (jump->getFormObjectJson() != nullptr) fields.formObjectText = jump->formObjectText();
        // The plain record has nothing to clone and answers null: the choice below then applies.
        if (const CMJumpFollowUpInfo* followUp = jump->getFollowUpInfo()) fields.followUp.reset(followUp->clone());
    }

    // A cleared slot: nothing to open.
    if (fields.formObjectType == ObjectType::CMJump && isObjectFormType(fields.formType)) return 0;
    if (fields.formType == FormType::Unknown) return fail();

    CMBase* holder = nullptr;
    if (needsHolder(fields.formType)) {
        if (fields.formObjectType == ObjectType::CMSchedule) {
            holder = m_context;
        } else {
            const CMHolderPath& path = fields.path;
            const std::int32_t code = resolveHolder(path.projectOwnerId, path.projectName, path.projectKind,
                                                    path.projectId, path.connectionId, path.serverType, path.serverName,
                                                    path.catalogName, path.schemaName, holder);
            if (code != 0) {
                // The path constructor's own message says less than the one failure the user is shown.
                if (m_errorCenter != nullptr) m_errorCenter->removeError(code);
                return fail();
            }
        }
    }

    std::unique_ptr<CMBase> rebuilt;
    if (fields.formObjectText) {
        std::unique_ptr<ICSSerializer> serializer(m_serializerFactory->create(fields.formObjectType));
        if (serializer != nullptr) {
            COJson json(*fields.formObjectText);
            rebuilt.reset(serializer->deserialize(&json));
        }
        if (rebuilt == nullptr) return fail();
    }

    CMBase* located = nullptr;
    if (needsObjectLookup(rebuilt.get(), fields.formType)) {
        auto* parent = dynamic_cast<CMHolder*>(holder);
        if (parent == nullptr) return fail();
        std::unique_ptr<ICSContextPathConstructor> paths(m_contextPathConstructorFactory->create(m_context));
        const std::int32_t code = paths->findOrAddObject(parent, rebuilt.get(), located);
        if (code != 0 || located == nullptr) {
            if (code != 0 && m_errorCenter != nullptr) m_errorCenter->removeError(code);
            return fail();
        }
    }

    JumpOpenFormInfo info;
    info.holder = holder;
    info.object = located;
    info.shouldSelectHolder = fields.selectHolder;
    info.formType = fields.formType;
    info.windowLevel = fields.windowLevel;
    info.isNewObject = located == nullptr;
    info.formObjectType = fields.formObjectType;
    std::unique_ptr<CMJumpFollowUpInfo> followUp = std::move(fields.followUp);
    if (followUp == nullptr && located == nullptr && isQueryOrModelForm(fields.formType)) {
        if (const auto* file = dynamic_cast<const CMFile*>(rebuilt.get());
            file != nullptr && !file->getPath().empty()) {
            auto profile = std::make_unique<CMProfileJumpFollowUpInfo>();
            profile->filePath = file->getPath();
            followUp = std::move(profile);
        }
    }
    if (followUp == nullptr) followUp = std::make_unique<CMJumpFollowUpInfo>();
    info.followUpInfo = followUp.release();

    m_notificationCenter->postNotification(CSNotificationName::JumpOpenFormForObject, m_context, &info);
    // An observer takes the follow-up by setting the pointer to null; when no window took it, it is freed here.
    delete info.followUpInfo;
    return 0;
}
