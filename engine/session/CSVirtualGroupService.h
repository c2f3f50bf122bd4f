// The virtual-group service: groups of navigation objects kept in the model and in the virtual groups file
// ("vgroup.json"; local groups in the profiles folder, cloud projects' groups in the cloud account's folder).
// Every change is written to both; a fetch rebuilds a holder's groups of one kind from the file. The file is
// read and written whole under an advisory lock of its folder, written through a safe save (temporary, sync,
// rename), and a file that cannot be read as JSON is moved aside (with a time stamp) before a new one is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/CSObjectRenamer.h"
#include "engine/objects/ICSObjectDeleter.h"
#include "engine/runtime/ICSVirtualGroupService.h"

class CMContext;
class CMHolder;
class CMProject;
class COJson;
class ICOJsonValue;

class CSVirtualGroupService final : public ICSVirtualGroupService, public ICSObjectDeleter, public ICSObjectRenamer {
public:
    explicit CSVirtualGroupService(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    // Membership in the model only (the object actions' moves of objects between holders).
    void removeObjects(const COList<CMBase*>& objects) override;
    void addObjects(const COList<CMBase*>& objects, CMVirtualGroup* group) override;

    void setNotifyEnabled(bool enabled) override { m_notify = enabled; }
    void fetchVirtualGroups(CMHolder* holder, std::int32_t kind) override;
    CMVirtualGroup* createVirtualGroup(CMHolder* holder, std::int32_t kind) override;
    void addObjectsToVirtualGroup(const COList<CMBase*>& objects, CMVirtualGroup* group) override;
    void removeObjectsFromVirtualGroup(const COList<CMBase*>& objects) override;
    std::int32_t renameVirtualGroup(CMVirtualGroup* group, const std::string& name) override;
    std::int32_t dropVirtualGroups(const COList<CMBase*>& groups) override;

    // The deleter of groups: deleting drops them; emptying and truncating do nothing.
    std::int32_t deleteObject(CMBase* object) override;
    std::int32_t deleteObjects(const COList<CMBase*>& objects) override { return dropVirtualGroups(objects); }
    std::int32_t emptyObject(CMBase*) override { return 0; }
    std::int32_t emptyObjects(const COList<CMBase*>&) override { return 0; }
    std::int32_t truncateObject(CMBase*) override { return 0; }
    std::int32_t truncateObjects(const COList<CMBase*>&) override { return 0; }
    // The renamer of groups: 0, or the error number of an invalid or taken name. Groups have no statements.
    std::int32_t renameObject(CMBase* group, const std::string& name) override;
    std::string buildRenameSQL(CMBase*) override { return {}; }

    // ---- Shared steps.
    // "CONNECTION", "TABLE" ... for kinds 1 to 16; empty otherwise.
    static std::string groupKindWord(std::int32_t kind);
    // The word that names an object's member kind in the file ("TABLE", "TEPROFILE", "FUNCTION" ...).
    std::string objectTypeWord(CMBase* object);
    // The identity of a file item for a database kind (compared with unique identifiers).
    static std::string itemIdentity(std::int32_t databaseKind, ICOJsonValue* item);
    // The holder's list of groups of the kind (-1: none) and the lists their members come from.
    static std::int32_t groupListProperty(CMHolder* holder, std::int32_t kind);
    static std::vector<std::int32_t> memberListProperties(CMHolder* holder, std::int32_t kind);
    // Not empty, no leading or trailing white space, none of \ / : * ? " < > | and no control character.
    static bool isValidGroupName(const std::string& name);
    // The object type a refreshed list of the kind shows, by the holder's database kind.
    static std::int32_t reportedObjectType(std::int32_t kind, std::int32_t databaseKind);
    std::string groupFilePath(CMContext* context, CMProject* project);
    // Never null; an empty object when the file is missing or unreadable (then `unreadable` is set when the file
    // exists but does not hold a JSON object).
    COJson* readGroupFile(const std::string& path, bool* unreadable = nullptr);
    // False when nothing was written.
    bool writeGroupFile(const std::string& path, COJson* document, bool moveAsideFirst);
    ICOJsonValue* locateGroupArray(COJson* document, CMHolder* holder, bool create);
    static int findGroupEntry(ICOJsonValue* array, const std::string& name, const std::string& kindWord,
                              const std::string& projectId);
    void writeItem(ICOJsonValue* item, CMBase* object, CMVirtualGroup* group);

private:
    struct FileSession;
    std::vector<std::string> groupNamesOfKind(CMHolder* holder, std::int32_t kind);
    std::string uniqueGroupName(CMHolder* holder, std::int32_t kind, const std::string& base);
    CMVirtualGroup* addGroupToModel(CMHolder* holder, std::int32_t kind, const std::string& name);
    void syncMembers(CMHolder* holder, CMVirtualGroup* group, ICOJsonValue* items);
    void addObjectToGroup(CMBase* object, CMVirtualGroup* group, COJson* document);
    void removeObjectFromGroup(CMBase* object, COJson* document);
    void notifyGroupsChanged(CMHolder* holder, std::int32_t kind);
    void postListFetched(CMBase* holder, std::int32_t objectType);
    template <class Call>
    void cloudFollowUp(CMProject* project, Call call);

    ICSAppFactory* m_appFactory;  // not owned
    bool m_notify = true;
};

class CSVirtualGroupServiceFactory final : public ICSVirtualGroupServiceFactory {
public:
    explicit CSVirtualGroupServiceFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSVirtualGroupService* create() override { return new CSVirtualGroupService(m_appFactory); }

private:
    ICSAppFactory* m_appFactory;  // not owned
};
