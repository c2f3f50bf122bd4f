// Renaming objects: the rename action that sends an object's rename statements to its server and, once the server
// took them, gives the model object its new name; the delete and rename action of types; the factory that picks
// the rename action of an object-type code.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/objects/CSObjectDeleter.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMContext;

class ICSObjectRenamer {
public:
    virtual ~ICSObjectRenamer() = default;
    // Below 1 on success, else the error number of the failing step; the model object changes only on success.
    virtual std::int32_t renameObject(CMBase* object, const std::string& newName) = 0;
    // The rename statements of a copy that carries the old name as its loaded name and the new one as its name,
    // each ending with ";", as one text.
    virtual std::string buildRenameSQL(CMBase* copy) = 0;
};

// The rename action of database objects, and the base of the object actions that rename their kind the same way.
class CSObjectRenamer : public ICSObjectRenamer {
public:
    CSObjectRenamer(ICSAppFactory* appFactory, CMContext* context);
    ~CSObjectRenamer() override = default;
    CSObjectRenamer(const CSObjectRenamer&) = delete;
    CSObjectRenamer& operator=(const CSObjectRenamer&) = delete;

    std::int32_t renameObject(CMBase* object, const std::string& newName) override;
    std::string buildRenameSQL(CMBase* copy) override;

protected:
    ICSAppFactory* appFactory;                          // not owned
    ICSObjectConnActionFactory* connActionFactory;      // not owned
    ICSConnFactory* connFactory;                        // not owned
    ICSSQLServiceFactory* sqlServiceFactory;            // not owned
    ICSPropertyAccessorFactory* accessorFactory;        // not owned
    ICSSQLHelperFactory* sqlHelperFactory;              // not owned
    CMContext* context;                                 // not owned
};

// Types: dropping a list of types always fetches the holder's list again (a drop may take dependent types and
// arrays along); renaming is the common one.
class CSTypeAction_PGSQL final : public CSObjectDeleter, public CSObjectRenamer {
public:
    CSTypeAction_PGSQL(ICSAppFactory* appFactory, CMContext* context);
    bool needsListRefetch(const COList<CMBase*>& objects) override;
};

// Makes the rename action of an object kind for one call; owned by the caller.
using CSObjectRenamerMaker = ICSObjectRenamer* (*)(ICSAppFactory* appFactory, CMContext* context);

class ICSObjectRenamerFactory : public ICSFactory {
public:
    // The rename action of the code, owned by the caller; null for kinds whose rename action is not part of the
    // engine yet (files, profiles, projects, reports, schedules, virtual groups), never the plain renamer, which
    // would rename on a server what is in fact a file.
    virtual ICSObjectRenamer* create(std::int32_t objectType, CMContext* context) = 0;
    // Serves the code with the maker from now on; rename actions that live above this floor register here.
    virtual void registerRenamer(std::int32_t objectType, CSObjectRenamerMaker maker) = 0;
};

class CSObjectRenamerFactory final : public ICSObjectRenamerFactory {
public:
    explicit CSObjectRenamerFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSObjectRenamer* create(std::int32_t objectType, CMContext* context) override;
    void registerRenamer(std::int32_t objectType, CSObjectRenamerMaker maker) override;


private:
    ICSAppFactory* m_appFactory;  // not owned
    std::map<std::int32_t, CSObjectRenamerMaker> m_makers;
};
