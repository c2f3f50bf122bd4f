// The dataset sampler factory. The system has no dataset sampler: `createSampler` answers null whatever it is given.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/ICSInterface.h"

class ICSDatasetSamplerFactory : public ICSFactory {
public:
    virtual ICSInterface* createSampler(std::int32_t databaseKind) = 0;
};

class CSDatasetSamplerFactory final : public ICSDatasetSamplerFactory {
public:
    explicit CSDatasetSamplerFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSInterface* createSampler(std::int32_t /*databaseKind*/) override { return nullptr; }
    ICSAppFactory* appFactory() const { return m_appFactory; }

private:
    ICSAppFactory* m_appFactory;
};
