// CMProject: a holder of server connections. The context keeps one local project (the user's own connections)
// and the cloud projects the user belongs to; servers are its child holders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/model/CMHolder.h"

class CMModel;
class CMSnippet;
class CMVirtualGroup;

class CMProject : public CMHolder {
public:
    enum Property : int {
        PropKind = 2,            // int: 0 the local project, 1 a cloud project
        PropOwnerAccountId = 3,  // string: owner's account identifier
        PropOwnerUserId = 4,     // string: owner's user identifier
        PropCloudProjectId = 5,  // string: the project's identifier in the cloud service
        PropInitial = 6,         // bool: the initial project of the account
        PropOtherUser = 7,       // bool: a project of another user
        PropRole = 8,            // string: the user's role in the project
        PropMemberCount = 9,     // int
        PropServers = 10,        // object list: the server connections (child holders)
        PropModels = 11,         // object list: the data models
        PropVirtualGroups = 12,  // object list: the virtual groups of the connection tree
        PropOtherVirtualGroups = 13,  // object list: a second list of virtual groups
        PropSnippets = 14,            // object list: the snippets (owned)
    };
    enum Kind : std::int32_t { KindLocal = 0, KindCloud = 1 };

    CMProject();
    // Deletes the child holders that are servers (others stay), then the models and both lists of virtual groups.
    ~CMProject() override;

    bool isCloudProject() const { return kind == KindCloud; }
    COList<CMVirtualGroup*>* getVirtualGroups() const;
    COList<CMVirtualGroup*>* getOtherVirtualGroups() const;
    COList<CMModel*>* getModels() const;
    COList<CMSnippet*>* getSnippets() const;
    // Makes the project the snippet's parent, then inserts it (a negative index appends); the project owns it.
    void insertSnippet(CMSnippet* snippet, std::int32_t index);
    // Clears the snippet's parent, then takes it out of the list; the caller owns it.
    void removeSnippet(CMSnippet* snippet);

    std::int32_t kind = KindLocal;
    std::string ownerAccountId;
    std::string ownerUserId;
    std::string cloudProjectId;
    bool initial = false;
    bool otherUser = false;
    std::string role;
    std::int32_t memberCount = 0;

private:
    std::unique_ptr<COObjectList<CMVirtualGroup>> virtualGroups_;
    std::unique_ptr<COObjectList<CMVirtualGroup>> otherVirtualGroups_;
    std::unique_ptr<COObjectList<CMModel>> models_;
    std::unique_ptr<COObjectList<CMSnippet>> snippets_;
};
