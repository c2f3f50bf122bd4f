// Registering the object service of a kind with the factories of its roles. One service class plays up to five
// roles (namer, serializer, value preparator, find-in-database matcher, SQL builder); each role's factory hands
// out a new service seen as that role, and deleting it through any role destroys the whole service.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "engine/connections/CSObjectNamer.h"
#include "engine/formats/ICSSerializer.h"
#include "engine/model/ICSObjectValuePreparator.h"
#include "engine/session/CSFindInDBMatcher.h"
#include "engine/session/CSSerializer.h"
#include "engine/sqlgen/CSObjectSQLBuilder.h"

// The roles a registration serves, as flags.
enum CSObjectServiceRole : unsigned {
    kNamerRole = 1u << 0,
    kSerializerRole = 1u << 1,
    kValuePreparatorRole = 1u << 2,
    kMatcherRole = 1u << 3,
    kSQLBuilderRole = 1u << 4,
    kAllServiceRoles = kNamerRole | kSerializerRole | kValuePreparatorRole | kMatcherRole | kSQLBuilderRole,
};

namespace objectservices {

template <class Service>
ICSObjectNamer* makeNamer(ICSAppFactory* appFactory, std::int32_t) {
    return new Service(appFactory);
}
template <class Service>
ICSSerializer* makeSerializer(ICSAppFactory* appFactory, std::int32_t) {
    return new Service(appFactory);
}
template <class Service>
ICSObjectValuePreparator* makeValuePreparator(ICSAppFactory* appFactory, std::int32_t) {
    return new Service(appFactory);
}
template <class Service>
ICSFindInDBMatcher* makeMatcher(ICSAppFactory* appFactory, std::int32_t) {
    return new Service(appFactory);
}
template <class Service>
CSObjectSQLBuilder* makeSQLBuilder(ICSAppFactory* appFactory) {
    return new Service(appFactory);
}

}  // namespace objectservices

// Registers Service for every code, in each role of `roles` that the class plays (a role it lacks is skipped).
template <class Service>
void registerObjectService(ICSAppFactory* appFactory, std::initializer_list<std::int32_t> codes,
                           unsigned roles = kAllServiceRoles) {
    for (std::int32_t code : codes) {
        if constexpr (std::is_base_of_v<ICSObjectNamer, Service>) {
            if ((roles & kNamerRole) != 0) {
                appFactory->getObjectNamerFactory()->registerNamer(code, &objectservices::makeNamer<Service>);
            }
        }
        if constexpr (std::is_base_of_v<ICSSerializer, Service>) {
            if ((roles & kSerializerRole) != 0) {
                appFactory->getSerializerFactory()->registerSerializer(code,
                                                                       &objectservices::makeSerializer<Service>);
            }
        }
        if constexpr (std::is_base_of_v<ICSObjectValuePreparator, Service>) {
            if ((roles & kValuePreparatorRole) != 0) {
                appFactory->getObjectValuePreparatorFactory()->registerPreparator(
                    code, &objectservices::makeValuePreparator<Service>);
            }
        }
        if constexpr (std::is_base_of_v<ICSFindInDBMatcher, Service>) {
            if ((roles & kMatcherRole) != 0) {
                appFactory->getFindInDBMatcherFactory()->registerMatcher(code, &objectservices::makeMatcher<Service>);
            }
        }
        if constexpr (std::is_base_of_v<CSObjectSQLBuilder, Service>) {
            if ((roles & kSQLBuilderRole) != 0) {
                appFactory->getObjectSQLBuilderFactory()->registerBuilder(code,
                                                                          &objectservices::makeSQLBuilder<Service>);
            }
        }
    }
}

// The value preparator of kinds whose designed objects start like new ones and that leave the copies compared by
// structure synchronization as they are.
class CSNewObjectValuePreparator : public ICSObjectValuePreparator {
public:
    void prepareDesignedObject(CMBase* object, std::int64_t serverVersion) override {
        prepareNewObject(object, serverVersion);
    }
    void prepareSyncObject(CMBase*, std::int32_t, const CMSQLGenParam::NameMappings&) override {}
};

// Registers the object services of every kind; the application factory calls it once, after it made the factories.
void registerObjectServices(ICSAppFactory* appFactory);
