// The statements of the server monitor: the process list with locks, the statistics of the current database, the
// settings, the cancel of a process and the change of a setting; and their factory by database kind.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMServer;

class ICSServerMonitorSQLGenerator {
public:
    virtual ~ICSServerMonitorSQLGenerator() = default;
    // The processes with their locks, in the columns the server's version has.
    virtual std::string obtainProcessListSQL(const CMServer* server) = 0;
    // Five rows of (name, value) from pg_stat_database for the current database.
    virtual std::string obtainStatusSQL() = 0;
    virtual std::string obtainVariablesSQL() = 0;
    // The cancel of the process; the empty text, which is no statement, for a process id that is not a decimal
    // number.
    virtual std::string obtainCancelProcessSQL(const void* context, const std::string& processId) = 0;
    // The change of the setting for the session, with the name and the value (as SHOW ALL prints it) each passed
    // as a literal, so neither can change what the statement does.
    virtual std::string obtainSetVariableSQL(const void* context, const std::string& name,
                                             const std::string& value) = 0;
};

class CSServerMonitorSQLGenerator : public ICSServerMonitorSQLGenerator {};

class CSServerMonitorSQLGenerator_PGSQL final : public CSServerMonitorSQLGenerator {
public:
    std::string obtainProcessListSQL(const CMServer* server) override;
    std::string obtainStatusSQL() override;
    std::string obtainVariablesSQL() override;
    std::string obtainCancelProcessSQL(const void* context, const std::string& processId) override;
    std::string obtainSetVariableSQL(const void* context, const std::string& name, const std::string& value) override;

    // The statement of the server version.
    static std::string processListSQL(std::uint64_t version);
};

class ICSServerMonitorSQLGeneratorFactory : public ICSFactory {
public:
    // A new generator owned by the caller for PostgreSQL (kind 2); null for every other kind.
    virtual ICSServerMonitorSQLGenerator* createServerMonitorSQLGenerator(std::int32_t databaseKind) = 0;
};

class CSServerMonitorSQLGeneratorFactory final : public ICSServerMonitorSQLGeneratorFactory {
public:
    explicit CSServerMonitorSQLGeneratorFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSServerMonitorSQLGenerator* createServerMonitorSQLGenerator(std::int32_t databaseKind) override;

private:
    [[maybe_unused]] ICSAppFactory* m_appFactory;  // not owned
};
