// The actions on a PostgreSQL function or procedure: its paste into a schema, the statement that runs it with the
// values the user entered, and whether the debugger can debug it. One object plays the three roles; deleting it
// through any of them deletes the whole action.
#pragma once

#include <cstdint>
#include <string>

#include "engine/objects/CSObjectCopier.h"
#include "engine/runtime/ICSFunctionAction.h"

class CMFunction_PGSQL;

// The run action of kinds that have no run statement: it writes nothing.
class CSFunctionAction : public ICSFunctionAction {
public:
    explicit CSFunctionAction(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    std::string buildRunSQL(CMBase* function) override;

protected:
    ICSAppFactory* m_appFactory;  // not owned
};

class CSFunctionAction_PGSQL : public CSObjectCopier, public CSFunctionAction, public ICSDebuggableObjectAction {
public:
    CSFunctionAction_PGSQL(ICSAppFactory* appFactory, CMContext* context);

    std::int32_t pasteObject(CMBase* source, CMBase* target, bool copyData, CMBase** newObject) override;
    // SELECT for a function, CALL for a procedure, with the schema and routine names quoted and the entered values
    // written as literals. Parameters that only return a value are left out, except the OUT parameters of a
    // procedure on a server from 14 on, which CALL requires (given as NULL). A parameter left at its default
    // makes every later argument named ("name => value"); the statement is refused (empty, with the reason in
    // the error centre) when such a later argument has no name.
    std::string buildRunSQL(CMBase* function) override;
    // 0 for a PL/pgSQL routine whose schema (or "public") holds the debugger's support function, in the model or
    // on the server; else the error-centre number of the reason.
    std::int32_t checkDebuggable(CMBase* function) override;

private:
    // The run statement from the routine as read: its names, kind and parameters, and the server version the
    // statement is for (0 when unknown). 0, or the error number of a refusal (the text is then empty).
    static std::int32_t buildRunSQLText(ICSAppFactory* appFactory, const std::string& schemaName,
                                        const std::string& functionName, std::int32_t routineKind,
                                        std::int64_t serverVersion, CMFunction_PGSQL* function, std::string& sql);

    ICSAppFactory* m_ownAppFactory;  // not owned
};

class CSRunnableObjectActionFactory final : public ICSRunnableObjectActionFactory {
public:
    explicit CSRunnableObjectActionFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSFunctionAction* create(std::int32_t objectType, CMContext* context) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
