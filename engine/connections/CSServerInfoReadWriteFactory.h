// The factory of the connection-settings readers and writers, by database kind.
#pragma once

#include "engine/connections/ICSServerInfoReadWrite.h"
#include "engine/runtime/CSMakerRegistry.h"

class CSServerInfoReadWriteFactory final : public ICSServerInfoReadWriteFactory {
public:
    explicit CSServerInfoReadWriteFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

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
