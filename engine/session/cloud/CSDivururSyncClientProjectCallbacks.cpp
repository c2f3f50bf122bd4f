// The cloud-sync library's client-project callbacks. Every read and write of a project or of the context's project
// list goes through a property accessor with its read or write lock for just that step; the project index has a
// lock of its own.
#include "engine/session/cloud/CSDivururSyncClientProjectCallbacks.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDivururCloudContextInfo.h"
#include "engine/model/CMProject.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSDivururCloudResponder.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSObjectFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSSaveLoadContext.h"
#include "engine/session/cloud/CSDivururCloudCallbackHandler.h"

namespace {

ICSAppFactory* app() { return CSAppFactory::instance(); }

ICSDivururCloudCenter* centreOf(struct_ksy_data* data) {
    return data != nullptr ? static_cast<ICSDivururCloudCenter*>(data->owner) : nullptr;
}

// The accessor of a model object with the lock begun; the lock ends when the holder goes.
class Locked {
public:
    Locked(CMObject* object, bool write)
        : m_accessor(object != nullptr ? app()->getPropertyAccessorFactory()->createPropertyAccessor(object)
                                       : nullptr) {
        if (m_accessor == nullptr) return;
        if (write) {
            m_accessor->beginWrite();
        } else {
            m_accessor->beginRead();
        }
    }
    ~Locked() {
        if (m_accessor != nullptr) m_accessor->endLock();
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    ICSPropertyAccessor* operator->() const { return m_accessor.get(); }
    explicit operator bool() const { return m_accessor != nullptr; }

private:
    std::unique_ptr<ICSPropertyAccessor> m_accessor;
};

// The context's projects, read under the context's read lock.
std::vector<CMProject*> projectsOf(ICSDivururCloudCenter* centre) {
    std::vector<CMProject*> projects;
    CMContext* context = centre != nullptr ? centre->getProjectContext() : nullptr;
    if (context == nullptr) return projects;
    Locked locked(context, false);
    if (!locked) return projects;
    const std::int32_t count = locked->getCount(CMContext::PropProjects);
    for (std::int32_t i = 0; i < count; ++i) {
        if (auto* project = dynamic_cast<CMProject*>(locked->getObject(CMContext::PropProjects, i)))
            projects.push_back(project);
    }
    return projects;
}

// The project a library handle names, when it is one of the context's projects; null otherwise.
CMProject* resolve(ICSDivururCloudCenter* centre, void* handle) {
    if (handle == nullptr) return nullptr;
    for (CMProject* project : projectsOf(centre))
        if (static_cast<void*>(project) == handle) return project;
    return nullptr;
}

struct ProjectFields {
    std::string name;
    std::string accountId;
    std::string userId;
    std::string projectId;
    bool initial = false;
    std::string role;
    std::int32_t memberCount = 0;
};

ProjectFields readProject(CMProject* project) {
    ProjectFields fields;
    Locked locked(project, false);
    fields.name = project->name;
    fields.accountId = project->ownerAccountId;
    fields.userId = project->ownerUserId;
    fields.projectId = project->cloudProjectId;
    fields.initial = project->initial;
    fields.role = project->role;
    fields.memberCount = project->memberCount;
    return fields;
}

std::string text(const ksy_string* handle) { return ksy_string_valid(handle) ? ksy_string_get(handle) : ""; }

bool recordIsUsable(const ksy_project* record) {
    return record != nullptr && ksy_string_valid(record->proj_id) && ksy_string_valid(record->user_id) &&
           ksy_string_valid(record->divurur_id);
}

// Writes the record's fields into the project (the caller holds the project's write lock or owns it alone).
void takeRecord(CMProject* project, const ksy_project* record, const std::string& signedInUser) {
    project->kind = CMProject::KindCloud;
    project->name = text(record->proj_name);
    project->oldName = project->name;
    project->cloudProjectId = text(record->proj_id);
    project->ownerUserId = text(record->user_id);
    project->ownerAccountId = text(record->divurur_id);
    project->initial = record->is_initial != 0;
    project->role = text(record->role);
    project->memberCount = record->members_count;
    project->otherUser = project->ownerUserId != signedInUser;
}

void log(const char* format, const std::string& name) {
    char line[512];
    std::snprintf(line, sizeof line, format, name.c_str());
    CSDivururCloudCallbackHandler::debugLog(line);
}

bool isFree(ICSDivururCloudCenter* centre, CMProject* project) {
    CSDivururCloudCallbackHandler* handler = centre->getCallbackHandler();
    return handler == nullptr || handler->isObjectFree(project);
}

std::string jsonString(const std::string& value) {
    std::string out = "\"";
    for (unsigned char c : value) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// Runs a change of one project under its write lock.
template <class Change>
void changeProject(struct_ksy_data* data, void* handle, Change change) {
    ICSDivururCloudCenter* centre = centreOf(data);
    CMProject* project = resolve(centre, handle);
    if (project == nullptr) return;
    Locked locked(project, true);
    change(project, centre);
}

}  // namespace

void divurur_sync_client_projects_to_json(struct_ksy_data* data, ksy_json* out) {
    ICSDivururCloudCenter* centre = centreOf(data);
    if (centre == nullptr || out == nullptr) return;
    std::string json = "{\"projects\":[";
    bool first = true;
    for (CMProject* project : projectsOf(centre)) {
        const ProjectFields fields = readProject(project);
        if (!first) json += ",";
        first = false;
        json += "{\"client_obj\":" + std::to_string(reinterpret_cast<std::uintptr_t>(project));
        json += ",\"user_id\":" + jsonString(fields.userId);
        json += ",\"divurur_id\":" + jsonString(fields.accountId);
        json += ",\"proj_id\":" + jsonString(fields.projectId);
        json += ",\"proj_name\":" + jsonString(fields.name);
        json += std::string(",\"proj_is_initial\":") + (fields.initial ? "true" : "false");
        json += ",\"proj_role\":" + jsonString(fields.role);
        json += ",\"proj_members_count\":" + std::to_string(fields.memberCount) + "}";
    }
    json += "]}";
    ksy_json_set_string(out, json.c_str());
}

void divurur_sync_client_project_copy(struct_ksy_data* data, void* handle, ksy_project* record) {
    if (record == nullptr) return;
    CMProject* project = resolve(centreOf(data), handle);
    if (project == nullptr) return;
    const ProjectFields fields = readProject(project);
    record->client_obj = project;
    ksy_string_set(record->user_id, fields.userId.c_str());
    ksy_string_set(record->divurur_id, fields.accountId.c_str());
    ksy_string_set(record->proj_id, fields.projectId.c_str());
    ksy_string_set(record->proj_name, fields.name.c_str());
    record->is_initial = fields.initial ? 1 : 0;
    ksy_string_set(record->role, fields.role.c_str());
    record->members_count = fields.memberCount;
}

std::int32_t divurur_sync_client_can_sync_projects(struct_ksy_data*) { return 1; }

void divurur_sync_client_rebuild_project_index(struct_ksy_data* data) {
    ICSDivururCloudCenter* centre = centreOf(data);
    CMDivururCloudContextInfo* info = centre != nullptr ? centre->getCloudContextInfo() : nullptr;
    if (info == nullptr) return;
    std::vector<CMDivururCloudContextInfo::NameKeys> entries;
    for (CMProject* project : projectsOf(centre)) {
        const ProjectFields fields = readProject(project);
        entries.push_back({fields.name, fields.accountId, fields.projectId, project});
    }
    info->rebuildNameMaps(entries);
}

void divurur_sync_client_clear_project_index(struct_ksy_data* data) {
    ICSDivururCloudCenter* centre = centreOf(data);
    CMDivururCloudContextInfo* info = centre != nullptr ? centre->getCloudContextInfo() : nullptr;
    if (info != nullptr) info->clearNameMaps();
}

void divurur_sync_client_project_index_changed(struct_ksy_data*) {}

void divurur_sync_client_project_members_changed(struct_ksy_data* data, const char* textValue) {
    ICSDivururCloudCenter* centre = centreOf(data);
    if (centre == nullptr || textValue == nullptr) return;
    if (CSDivururCloudResponder* responder = centre->responder()) responder->postProjectMemberChanged(textValue);
}

std::int32_t divurur_sync_client_add_project(struct_ksy_data* data, const ksy_project* record, void** newProject,
                                             void** existingProject) {
    ICSDivururCloudCenter* centre = centreOf(data);
    if (centre == nullptr || newProject == nullptr || existingProject == nullptr || !recordIsUsable(record))
        return kCloudProjectRefused;
    CMContext* context = centre->getProjectContext();
    CMDivururCloudContextInfo* info = centre->getCloudContextInfo();
    if (context == nullptr || info == nullptr) return kCloudProjectRefused;
    const std::string name = text(record->proj_name);
    if (CMProject* found = info->findByNameAndAccount(name, text(record->divurur_id))) {
        *existingProject = found;
        log("\n[Divurur Cloud] client duplicated project %s\n", name);
        return kCloudProjectDuplicate;
    }
    auto* project = dynamic_cast<CMProject*>(app()->getObjectFactory()->createObject(ObjectType::CMProject));
    if (project == nullptr) return kCloudProjectRefused;
    takeRecord(project, record, centre->accountIdentifier());
    *newProject = project;
    log("\n[Divurur Cloud] client add project %s\n", name);
    Locked locked(context, true);
    locked->insertObject(CMContext::PropProjects, project, -1);
    return kCloudProjectDone;
}

std::int32_t divurur_sync_client_update_project(struct_ksy_data* data, void* handle, const ksy_project* record) {
    ICSDivururCloudCenter* centre = centreOf(data);
    if (centre == nullptr || !recordIsUsable(record)) return kCloudProjectRefused;
    CMProject* project = resolve(centre, handle);
    if (project == nullptr) return kCloudProjectRefused;
    const ProjectFields fields = readProject(project);
    if (!isFree(centre, project)) {
        log("\n[Divurur Cloud] client update project in use %s\n", fields.name);
        return kCloudProjectRefused;
    }
    const std::string name = text(record->proj_name);
    if (name != fields.name) {
        CMDivururCloudContextInfo* info = centre->getCloudContextInfo();
        CMProject* found = info != nullptr ? info->findByNameAndProjectId(name, text(record->proj_id)) : nullptr;
        if (found != nullptr && found != project) {
            log("\n[Divurur Cloud] client duplicated project %s\n", name);
            return kCloudProjectDuplicate;
        }
    }
    {
        Locked locked(project, true);
        takeRecord(project, record, centre->accountIdentifier());
    }
    log("\n[Divurur Cloud] client update project %s\n", name);
    return kCloudProjectDone;
}

std::int32_t divurur_sync_client_remove_project(struct_ksy_data* data, void* handle) {
    ICSDivururCloudCenter* centre = centreOf(data);
    CMProject* project = resolve(centre, handle);
    if (project == nullptr) return kCloudProjectRefused;
    const ProjectFields fields = readProject(project);
    if (!isFree(centre, project)) {
        log("\n[Divurur Cloud] client remove project in use %s\n", fields.name);
        return kCloudProjectRefused;
    }
    if (ICSSaveLoadContextFactory* saving = app()->getSaveLoadContextFactory()) {
        std::unique_ptr<ICSSaveLoadContext> saved(saving->create());
        if (saved != nullptr) saved->removeProject(project);
    }
    {
        Locked locked(centre->getProjectContext(), true);
        if (locked) locked->removeObject(CMContext::PropProjects, project);
    }
    if (CMDivururCloudContextInfo* info = centre->getCloudContextInfo()) info->erase(project);
    app()->getGarbageCenterFactory()->getShared()->addGarbage(project);
    log("\n[Divurur Cloud] client remove project %s\n", fields.name);
    return kCloudProjectDone;
}

std::int32_t divurur_sync_client_set_project_name(struct_ksy_data* data, void* handle, const ksy_string* name) {
    if (name == nullptr) return kCloudProjectRefused;
    bool found = false;
    changeProject(data, handle, [&](CMProject* project, ICSDivururCloudCenter*) {
        project->name = text(name);
        project->oldName = project->name;
        found = true;
    });
    return found ? kCloudProjectDone : kCloudProjectRefused;
}

void divurur_sync_client_set_project_id(struct_ksy_data* data, void* handle, const ksy_string* id) {
    if (id == nullptr) return;
    changeProject(data, handle,
                  [&](CMProject* project, ICSDivururCloudCenter*) { project->cloudProjectId = text(id); });
}

void divurur_sync_client_project_id_changed(struct_ksy_data*) {}

void divurur_sync_client_set_project_user_id(struct_ksy_data* data, void* handle, const char* textValue) {
    if (textValue == nullptr) return;
    changeProject(data, handle, [&](CMProject* project, ICSDivururCloudCenter* centre) {
        project->ownerUserId = textValue;
        project->otherUser = project->ownerUserId != centre->accountIdentifier();
    });
}

void divurur_sync_client_set_project_account_id(struct_ksy_data* data, void* handle, const char* textValue) {
    if (textValue == nullptr) return;
    changeProject(data, handle, [&](CMProject* project, ICSDivururCloudCenter*) { project->ownerAccountId = textValue; });
}

void divurur_sync_client_account_id_changed(struct_ksy_data*) {}

void divurur_sync_client_set_project_members_count(struct_ksy_data* data, void* handle, std::int32_t count) {
    changeProject(data, handle, [&](CMProject* project, ICSDivururCloudCenter*) { project->memberCount = count; });
}

std::int32_t divurur_sync_client_can_remove_projects(struct_ksy_data*) { return 1; }

void registerDivururSyncClientProjectCallbacks() {
    ksy_global_init_callback_client_project(
        &divurur_sync_client_projects_to_json, &divurur_sync_client_project_copy,
        &divurur_sync_client_can_sync_projects, &divurur_sync_client_rebuild_project_index,
        &divurur_sync_client_clear_project_index, &divurur_sync_client_project_index_changed,
        &divurur_sync_client_project_members_changed, &divurur_sync_client_add_project,
        &divurur_sync_client_update_project, &divurur_sync_client_remove_project,
        &divurur_sync_client_set_project_name, &divurur_sync_client_set_project_id,
        &divurur_sync_client_project_id_changed, &divurur_sync_client_set_project_user_id,
        &divurur_sync_client_set_project_account_id, &divurur_sync_client_account_id_changed,
        &divurur_sync_client_set_project_members_count, &divurur_sync_client_can_remove_projects);
}
