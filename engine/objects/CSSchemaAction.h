// Opening a schema: it needs no session of its own (its lists are fetched later, list by list), so opening only
// announces the schema to the windows, once, under a named operation.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/runtime/ICSAppFactory.h"

class CMSchema;
class CSWaitSignal;

class ICSSchemaAction {
public:
    virtual ~ICSSchemaAction() = default;
    virtual std::int32_t openSchema(CMSchema* schema, std::int32_t operationId) = 0;
    virtual std::int32_t closeSchema(CMSchema* schema) = 0;
    virtual std::int32_t endUseSchema(CMSchema* schema) = 0;
    virtual void interruptWait() = 0;
};

class CSSchemaAction : public virtual ICSSchemaAction {
public:
    explicit CSSchemaAction(ICSAppFactory* appFactory);
    ~CSSchemaAction() override;
    CSSchemaAction(const CSSchemaAction&) = delete;
    CSSchemaAction& operator=(const CSSchemaAction&) = delete;

    // Always 0: opening sends nothing to the server.
    std::int32_t openSchema(CMSchema* schema, std::int32_t operationId) override;
    std::int32_t closeSchema(CMSchema*) override { return 0; }
    std::int32_t endUseSchema(CMSchema*) override { return 0; }
    void interruptWait() override;
    virtual std::int32_t _openSchema(CMSchema* schema, std::int32_t operationId);

protected:
    ICSAppFactory* appFactory;                      // not owned
    ICSObjectConnActionFactory* connActionFactory;  // not owned
    // Nobody waits on it in this class; the open does not block.
    std::unique_ptr<CSWaitSignal> waitCondition;
};

class CSSchemaAction_PGSQL final : public CSSchemaAction {
public:
    using CSSchemaAction::CSSchemaAction;
};

class ICSSchemaActionFactory : public ICSFactory {
public:
    // The action of the database kind (PostgreSQL only), owned by the caller; null for other kinds.
    virtual ICSSchemaAction* create(std::int32_t databaseKind) = 0;
};

class CSSchemaActionFactory final : public ICSSchemaActionFactory {
public:
    explicit CSSchemaActionFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSSchemaAction* create(std::int32_t databaseKind) override {
        return databaseKind == 2 ? new CSSchemaAction_PGSQL(m_appFactory) : nullptr;
    }

private:
    ICSAppFactory* m_appFactory;  // not owned
};
