// The object deleter: drops, empties and truncates navigation objects on their server and brings the model tree
// and the object lists up to date; the deleter of foreign keys, which drops each key as an alteration of its
// table; and the factory that picks the deleter of an object-type code.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "engine/objects/ICSObjectDeleter.h"
#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMHolder;
class CMSQLs;
class ICSConnRDBMS;
class ICSObjectConnAction;

// The common deleter. A deleter lives for one call: every service it makes is deleted before the call returns,
// and dropped objects leave their holder's list for the garbage centre, never deleted here.
class CSObjectDeleter : public ICSObjectDeleter {
public:
    // `cascadeOption` (caller-owned, may be null) is read when the drop statements are built.
    CSObjectDeleter(ICSAppFactory* appFactory, CMContext* context, bool* cascadeOption);
    ~CSObjectDeleter() override = default;
    CSObjectDeleter(const CSObjectDeleter&) = delete;
    CSObjectDeleter& operator=(const CSObjectDeleter&) = delete;

    std::int32_t deleteObject(CMBase* object) override;
    std::int32_t deleteObjects(const COList<CMBase*>& objects) override;
    std::int32_t emptyObject(CMBase* object) override;
    std::int32_t emptyObjects(const COList<CMBase*>& objects) override;
    std::int32_t truncateObject(CMBase* object) override;
    std::int32_t truncateObjects(const COList<CMBase*>& objects) override;

    // The statements of each operation for a batch; null when there is nothing to run (empty and truncate of
    // the common deleter).
    virtual std::unique_ptr<CMSQLs> buildDropSQL(const COList<CMBase*>& objects);
    virtual std::unique_ptr<CMSQLs> buildEmptySQL(const COList<CMBase*>& objects);
    virtual std::unique_ptr<CMSQLs> buildTruncateSQL(const COList<CMBase*>& objects);
    // Whether a drop of the batch fetches the holder's list again instead of announcing the change.
    virtual bool needsListRefetch(const COList<CMBase*>& objects);

    // The holder's list-changed notification name by the holder's class ("" for other holders).
    static const char* listFetchedNotification(CMBase* holder);

protected:
    // The objects of the list that share the first object's parent and type, in list order.
    static void collectBatch(const COList<CMBase*>& objects, bool sameParent, COList<CMBase*>& batch);
    // A parameter block for the object's server (kind and version), with the cascade flag when given.
    std::unique_ptr<CMSQLs> generateDrops(const COList<CMBase*>& objects, const bool* cascade);
    // Runs the statements in one execution after ";" ends each (PostgreSQL, ODBC), or one by one for kinds that
    // take one statement per call. 0 or the failing execution's number.
    std::int32_t runJoined(std::int32_t kind, ICSConnRDBMS* connection, const CMSQLs& statements);
    // Takes the batch out of the holder's list under its write lock and hands each object to the garbage centre.
    void removeFromHolder(CMBase* holder, const COList<CMBase*>& batch);
    // Fetches the holder's list of the type again (scope 0, detail 1); 0 or the fetch's error number.
    std::int32_t refetchList(CMBase* holder, std::int32_t type);

    ICSAppFactory* appFactory;  // not owned
    CMContext* context;         // not owned
    bool* cascadeOption;        // not owned; may be null
    // The error number of a builder that could not write the statements of its batch (null statements then stop
    // the call with it); 0 while none failed.
    std::int32_t buildError = 0;

private:
    enum class Run { Drop, Empty, Truncate };
    std::int32_t runBatch(const COList<CMBase*>& objects, Run run);
};

// Drops foreign keys as alterations of their tables: the keys of the call are grouped by table, each table gets
// one alteration without its selected keys, and only the keys of tables whose alteration ran leave the model.
class CSForeignKeyAction final : public CSObjectDeleter {
public:
    CSForeignKeyAction(ICSAppFactory* appFactory, CMContext* context);

    std::int32_t deleteObjects(const COList<CMBase*>& objects) override;
    // The alteration of the first key's table without every key of the list that belongs to that table.
    std::unique_ptr<CMSQLs> buildDropSQL(const COList<CMBase*>& objects) override;
};

// Makes the deleter of an object kind for one call; owned by the caller.
using CSObjectDeleterMaker = ICSObjectDeleter* (*)(ICSAppFactory* appFactory, CMContext* context,
                                                   bool* cascadeOption);

class ICSObjectDeleterFactory : public ICSFactory {
public:
    // The deleter of the code, owned by the caller; null for kinds whose deleter is not part of the engine yet
    // (file, profile, project, report and schedule actions, virtual groups).
    virtual ICSObjectDeleter* create(std::int32_t objectType, CMContext* context, bool* cascadeOption) = 0;
    // Serves the code with the maker from now on; the deleters that live above this floor register here.
    virtual void registerDeleter(std::int32_t objectType, CSObjectDeleterMaker maker) = 0;
};

class CSObjectDeleterFactory final : public ICSObjectDeleterFactory {
public:
    explicit CSObjectDeleterFactory(ICSAppFactory* appFactory);
    ICSObjectDeleter* create(std::int32_t objectType, CMContext* context, bool* cascadeOption) override;
    void registerDeleter(std::int32_t objectType, CSObjectDeleterMaker maker) override;


private:
    ICSAppFactory* m_appFactory;  // not owned
    std::map<std::int32_t, CSObjectDeleterMaker> m_makers;
};
