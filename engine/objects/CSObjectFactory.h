// The object factory: a new, blank model object of any kind from nothing but its object-type code.
#pragma once

#include <cstdint>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSObjectFactory.h"

class CSObjectFactory final : public ICSObjectFactory {
public:
    CSObjectFactory();

    CMObject* createObject(std::int32_t objectType) override;
    void registerMaker(std::int32_t objectType, CSObjectMaker maker) override;
    CMDataset* createDataset(std::int32_t serverKind, CMServerSettings* settings, std::int64_t parent) override;
    CMDataset* createDatasetOfType(std::int32_t datasetType) override;
    CMDataset* createDatasetOfType(std::int32_t datasetType, std::int64_t parent) override;
    CMHTTPSession* createHTTPSession() override;
    CMHTTPSession* createHTTPSession(CMHTTPSessionSharedData* sharedData) override;
    CMHTTPSessionSharedData* createHTTPSessionSharedData() override;

private:
    CSMakerRegistry<CSObjectMaker> m_makers;
};
