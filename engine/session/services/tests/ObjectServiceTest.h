// A fixture for tests of object services: a private application factory and each role's service by code.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/formats/ICSSerializer.h"
#include "engine/model/ICSObjectValuePreparator.h"
#include "engine/objects/CSObjectPathProvider.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSObjectNamer.h"

namespace corelline::test {

class ObjectServiceTest : public ::testing::Test {
protected:
    std::unique_ptr<ICSObjectValuePreparator> preparator(std::int32_t code) {
        return std::unique_ptr<ICSObjectValuePreparator>(app.getObjectValuePreparatorFactory()->create(code));
    }
    std::unique_ptr<ICSObjectNamer> namer(std::int32_t code) {
        return std::unique_ptr<ICSObjectNamer>(app.getObjectNamerFactory()->create(code));
    }
    std::unique_ptr<ICSSerializer> serializer(std::int32_t code) {
        return std::unique_ptr<ICSSerializer>(app.getSerializerFactory()->create(code));
    }
    std::unique_ptr<ICSObjectPathProvider> paths(std::int32_t code) {
        return std::unique_ptr<ICSObjectPathProvider>(app.getObjectPathProviderFactory()->create(code));
    }

    CSAppFactory app;
};

}  // namespace corelline::test
