// The factory of the connection-settings readers and writers, by database kind.
#pragma once

#include "engine/connections/CSServerInfoReadWrite_PGSQL_MAC.h"
#include "engine/connections/ICSServerInfoReadWrite.h"
#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/DatabaseTypes.h"

class CSServerInfoReadWriteFactory final : public ICSServerInfoReadWriteFactory {
public:
    // PostgreSQL records (kind 2) are served from the start.
    explicit CSServerInfoReadWriteFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {
        m_makers.set(DatabaseType::PostgreSQL, &CSServerInfoReadWrite_PGSQL_MAC::make);
    }

    ICSServerInfoReadWrite* create(std::int32_t serverKind) override {
        CSServerInfoReadWriteMaker maker = m_makers.find(serverKind);
        return maker != nullptr ? maker(m_appFactory) : nullptr;
    }
    void registerReadWrite(std::int32_t serverKind, CSServerInfoReadWriteMaker maker) override {
        m_makers.set(serverKind, maker);
    }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSServerInfoReadWriteMaker> m_makers;
};
