// The base of every paste action and the factory that makes the paste action of an object kind. A paste re-reads
// the source from its server, generates the CREATE statements of a renamed copy for the target server and runs
// them on a session of the target; on success a new model object joins the target's list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/objects/ICSObjectCopier.h"
#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMConnSession;
class CMObject;
class CMServer;
class CMSQLGenParam;
class CMSQLs;
class ICSPropertyAccessor;
class ICSSyncLock;

// Makes the paste action of a kind that lives above this floor (the server action).
using CSObjectCopierMaker = ICSObjectCopier* (*)(ICSAppFactory* appFactory, CMContext* context);

class ICSObjectCopierFactory : public ICSFactory {
public:
    // The paste action of the object kind, owned by the caller; null for a kind that cannot be pasted.
    virtual ICSObjectCopier* create(std::int32_t objectType, CMContext* context) = 0;
    // Serves the code with the maker from now on (a null maker stops serving it).
    virtual void registerCopier(std::int32_t objectType, CSObjectCopierMaker maker) = 0;
};

class CSObjectCopier : public ICSObjectCopier {
public:
    CSObjectCopier(ICSAppFactory* appFactory, CMContext* context);
    ~CSObjectCopier() override;
    CSObjectCopier(const CSObjectCopier&) = delete;
    CSObjectCopier& operator=(const CSObjectCopier&) = delete;

    // Nothing is moved here; only the server action moves.
    std::int32_t moveObject(CMBase* source, CMBase* target, bool flag, CMBase** newObject) override;
    // Cancels the statement that runs on the current session; 0 when none runs.
    std::int32_t cancelPaste() override;

    // Runs the whole text with one execution on a session of the holder; the status of acquiring the session when
    // that failed, else the execution's.
    std::int32_t runSQLOnHolder(CMBase* holder, const std::string& sql);
    // A new model object of the code with the name in both name properties, appended to the holder's list; null
    // when the code has no model class.
    CMBase* addNewObjectToHolder(std::int32_t objectType, std::int32_t firstNameId, std::int32_t secondNameId,
                                 const std::string& name, CMBase* holder, std::int32_t listId);

protected:
    // How a kind's copy is placed and adjusted before its statements are generated.
    struct PastePlan {
        CMBase* copyParent = nullptr;  // the copy's parent: the target's schema
        std::int32_t listId = 0;       // the target holder's list that receives the new object
        bool fromProperties = false;   // routines: written from their properties, not their stored definition
        // The kind's changes to the private copy, read and written through an accessor without locks; a positive
        // status stops the paste before anything is sent.
        std::function<std::int32_t(ICSPropertyAccessor& copy)> adjust;
    };

    // A name for the object free in the container on the server: the namer of the object's kind with "_copy".
    std::int32_t generateCopyName(CMBase* object, CMBase* container, std::string& name);
    // Re-reads the object from its server with its children; a failed read leaves the model as it was.
    void refetchObject(CMBase* object);
    // The parameter block of statements for the server: its kind and version, and constraint names left to the
    // server.
    std::unique_ptr<CMSQLGenParam> makeGenParam(CMServer* server);
    // The create statements of an object that only this call can see (read without locks), each ended with ";".
    std::int32_t generateCreateSQLs(CMBase* object, std::unique_ptr<CMSQLGenParam> param, CMSQLs& sqls);
    // Re-reads the source, renames a copy into the target schema, creates it on the target and adds the new model
    // object to the target's list.
    std::int32_t pasteRenamedCopy(CMBase* source, CMBase* target, const std::string& newName, const PastePlan& plan,
                                  CMBase** newObject);

    ICSAppFactory* m_appFactory;  // not owned
    CMContext* m_context;         // not owned

private:
    CMConnSession* m_session = nullptr;   // not owned; set only while a statement runs
    std::unique_ptr<ICSSyncLock> m_lock;  // guards m_session and m_currentHolder
    CMBase* m_currentHolder = nullptr;    // not owned; the holder whose session was last acquired
};

class CSObjectCopierFactory final : public ICSObjectCopierFactory {
public:
    explicit CSObjectCopierFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    // Functions (139), indexes (226), materialized views (266), tables (476 to 479), triggers (506) and views
    // (544); servers (418) through the maker the server action registers.
    ICSObjectCopier* create(std::int32_t objectType, CMContext* context) override;
    void registerCopier(std::int32_t objectType, CSObjectCopierMaker maker) override {
        m_makers.set(objectType, maker);
    }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSObjectCopierMaker> m_makers;
};
