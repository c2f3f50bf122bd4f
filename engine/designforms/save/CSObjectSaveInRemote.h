// Server savers: turn the difference between a design form's baseline and editing objects into statements (CREATE
// for a new or duplicated object or a save as new, ALTER otherwise), run them on a session of the object's holder
// list by list (drop, create, alter, comments; never the notes) and report how far they got. The same saver builds
// the statements without running them for the designer's preview.
//
// Statements run one at a time without a transaction and stop at the first failure. The save state says exactly
// what happened: 0 every statement ran; 1 some statement completed before the failure (or a lost connection left
// the failing statement's outcome unknown); 2 nothing was changed. A failure's message names the failing
// statement beside the server's error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/designforms/save/ICSObjectSave.h"

class CMBase;
class CMConnSession;
class CMObject;
class CMSQLGenParam;
class CMSQLs;
class CMServer;
class ICSConnFactory;
class ICSConnRDBMS;
class ICSObjectConnAction;
class ICSObjectConnActionFactory;
class ICSPropertyAccessor;
class ICSPropertyAccessorFactory;
class ICSSQLHelperFactory;
class ICSSQLService;
class ICSSQLServiceFactory;

class CSObjectSaveInRemote : public ICSObjectSaveInRemote {
public:
    static constexpr char kUntitled[] = "Untitled";

    CSObjectSaveInRemote(ICSAppFactory* appFactory, CMContext* context);
    // Deletes a SQL service and accessors still held.
    ~CSObjectSaveInRemote() override;
    CSObjectSaveInRemote(const CSObjectSaveInRemote&) = delete;
    CSObjectSaveInRemote& operator=(const CSObjectSaveInRemote&) = delete;

    std::int32_t save(CMDesignForm* model, bool forceCreate, std::int32_t& state) override;
    std::int32_t obtainSQLPreview(CMDesignForm* model, bool forceCreate, std::string& name,
                                  std::string& text) override;

    // Deletes what an earlier save left; makes the SQL service for the baseline's type, the accessors of the editing
    // and the baseline objects; records the baseline's database name; takes the editing accessor's write lock, held
    // until _endSave.
    virtual void _beginSave(CMDesignForm* model);
    virtual void _endSave(CMDesignForm* model);
    // Runs the lists on a session of the object's holder; writes the state.
    virtual std::int32_t _execute(CMDesignForm* model, CMBase* object, CMSQLs& sqls, std::int32_t& state);
    // The statements that create the editing object, or turn the baseline into it; both read-locked meanwhile.
    virtual std::int32_t _generateCreateSQLs(CMSQLs& sqls);
    virtual std::int32_t _generateAlterSQLs(CMSQLs& sqls);
    // 0 lets generation proceed.
    virtual std::int32_t _canGenerate(bool creating);
    virtual void _setObjectName(CMBase* object, const std::string& name);

    // The database (catalog) holding the object, as recorded by _beginSave; empty when none.
    const std::string& databaseName() const { return m_databaseName; }

protected:
    // How far a run got: statements that completed on the server, and whether a failing one's outcome is unknown.
    struct RunProgress {
        std::int32_t completed = 0;
        bool outcomeUnknown = false;
    };

    // A session for the holder, lent by the object-connection action, with its connection.
    struct HolderSession {
        ICSObjectConnAction* action = nullptr;
        CMObject* holder = nullptr;
        CMConnSession* session = nullptr;
        ICSConnRDBMS* connection = nullptr;
    };

    // The generation parameter of the model: kind and version of the server above the model's objects, source and
    // target version the model's recorded server version.
    std::unique_ptr<CMSQLGenParam> makeGenParam(CMDesignForm* model) const;
    // Makes the SQL service of the baseline's type from the parameter.
    void makeSQLService(CMDesignForm* model, std::unique_ptr<CMSQLGenParam> param);
    // Makes the two accessors and records the database name (no lock taken).
    void makeAccessors(CMDesignForm* model);
    // The statement list as display text: terminated by the SQL helper of the server kind, the notes first.
    std::string previewText(CMDesignForm* model, const CMSQLs& sqls);

    // 0 and a session with its connection for the holder, or the failure with nothing held.
    std::int32_t openHolderSession(CMObject* holder, HolderSession& out);
    // Gives the session back (closed when its outcome became unknown) and deletes the action and connection.
    void closeHolderSession(HolderSession& held, bool broken);
    // Each statement of the list in order, trimmed, through the connection; stops at the first failure and answers
    // it, with the failing statement named in its message. `sqls` supplies passwords and display texts.
    std::int32_t runStatements(ICSConnRDBMS* connection, const std::vector<std::string>& statements,
                               const std::vector<std::string>& displayed, const CMSQLs& sqls,
                               RunProgress& progress);
    // The four lists run statement by statement: drop, create, alter, comments.
    std::int32_t runList(ICSConnRDBMS* connection, const CMSQLs& sqls, std::int32_t list, RunProgress& progress);
    // Opens a session for the holder, lets the body run statements on its connection, gives the session back and
    // writes the state the run left; answers the body's (or the session's) failure.
    using RunBody = std::function<std::int32_t(ICSConnRDBMS* connection, RunProgress& progress)>;
    std::int32_t runOnHolderSession(CMObject* holder, std::int32_t& state, const RunBody& body);
    // The state after a run: 0 without failure, 1 when something completed or the outcome is unknown, else 2.
    static std::int32_t stateAfter(std::int32_t code, const RunProgress& progress);
    // The failure re-reported with the statement beside the server's message.
    std::int32_t reportFailedStatement(std::int32_t code, const std::string& displayedStatement);
    // Whether the connection's last failure left its statement's outcome unknown (a connection lost mid-run).
    static bool outcomeUnknown(ICSConnRDBMS* connection);

    ICSAppFactory* m_appFactory;                            // not owned
    ICSConnFactory* m_connFactory;                          // not owned
    ICSPropertyAccessorFactory* m_propertyAccessorFactory;  // not owned
    ICSSQLServiceFactory* m_sqlServiceFactory;              // not owned
    ICSObjectConnActionFactory* m_objectConnActionFactory;  // not owned
    ICSSQLHelperFactory* m_sqlHelperFactory;                // not owned
    ICSSQLService* m_sqlService = nullptr;                  // owned, for one save or preview
    ICSPropertyAccessor* m_editingAccessor = nullptr;       // owned, for one save or preview
    ICSPropertyAccessor* m_baselineAccessor = nullptr;      // owned, for one save or preview
    CMContext* m_context;                                   // not owned
    std::string m_databaseName;
};

// Most PostgreSQL kinds: the drop and create lists go to the server as one script in one call (which the server
// runs as one implicit transaction: all of it or none), then the alter and comment lists statement by statement.
class CSObjectSaveInRemote_PGSQL : public CSObjectSaveInRemote {
public:
    using CSObjectSaveInRemote::CSObjectSaveInRemote;
    std::int32_t _execute(CMDesignForm* model, CMBase* object, CMSQLs& sqls, std::int32_t& state) override;

protected:
    // The drop and create lists as one script in one call (an empty script is still sent).
    std::int32_t runScript(ICSConnRDBMS* connection, const CMSQLs& sqls, RunProgress& progress);
};

// Views: a new name is carried into the view's rules.
class CSViewSaveInRemote_PGSQL : public CSObjectSaveInRemote_PGSQL {
public:
    using CSObjectSaveInRemote_PGSQL::CSObjectSaveInRemote_PGSQL;
    void _setObjectName(CMBase* object, const std::string& name) override;
};

// Schemas (and, through the database saver, databases): no name changes around the save.
class CSHolderSaveInRemote : public CSObjectSaveInRemote {
public:
    using CSObjectSaveInRemote::CSObjectSaveInRemote;
    std::int32_t save(CMDesignForm* model, bool forceCreate, std::int32_t& state) override;
    // Creates for design modes 0 and 2, alters otherwise; the force flag and the name are not read.
    std::int32_t obtainSQLPreview(CMDesignForm* model, bool forceCreate, std::string& name,
                                  std::string& text) override;
};

// Databases: servers before 8.2 run the comments in a second session on the database itself, only after everything
// before them succeeded.
class CSCatalogSaveInRemote_PGSQL : public CSHolderSaveInRemote {
public:
    static constexpr std::uint64_t kSingleSessionVersion = 80200;

    using CSHolderSaveInRemote::CSHolderSaveInRemote;
    std::int32_t _execute(CMDesignForm* model, CMBase* object, CMSQLs& sqls, std::int32_t& state) override;
};
