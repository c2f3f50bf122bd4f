// Registering a kind's object service as the path provider of its object-type code.
#pragma once

#include <cstdint>

#include "engine/objects/CSObjectPathProvider.h"

template <class Service>
ICSObjectPathProvider* makePathProvider(ICSAppFactory* appFactory, std::int32_t) {
    return new Service(appFactory);
}

template <class Service>
void registerPathProvider(ICSAppFactory* appFactory, std::int32_t objectType) {
    appFactory->getObjectPathProviderFactory()->registerPathProvider(objectType, &makePathProvider<Service>);
}
