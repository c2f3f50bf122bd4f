// The one process-wide application factory: it makes every sub-factory when it is made and hands each out.
#pragma once

#include <type_traits>

#include "engine/runtime/ICSAppFactory.h"

#define CORELLINE_SUB_FACTORY(X) class CS##X##Factory;
#define CORELLINE_RESERVED_FACTORY()
#include "engine/runtime/CSAppFactoryTable.h"
#undef CORELLINE_SUB_FACTORY
#undef CORELLINE_RESERVED_FACTORY

// One sub-factory owned by the application factory, made when the application factory is made. `Concrete` is
// made with the application factory's pointer when it has such a constructor, else by default construction.
// It is only made and destroyed in CSAppFactory.cpp, where both types are complete.
template <class Interface, class Concrete>
class CSOwnedSubFactory {
public:
    explicit CSOwnedSubFactory(ICSAppFactory* appFactory) : m_factory(make(appFactory)) {}
    ~CSOwnedSubFactory() { delete m_factory; }
    CSOwnedSubFactory(const CSOwnedSubFactory&) = delete;
    CSOwnedSubFactory& operator=(const CSOwnedSubFactory&) = delete;

    Interface* get() const { return m_factory; }

private:
    static Interface* make(ICSAppFactory* appFactory) {
        if constexpr (std::is_constructible_v<Concrete, ICSAppFactory*>) {
            return new Concrete(appFactory);
        } else {
            return new Concrete();
        }
    }

    Interface* m_factory;
};

// The engine reaches it through CSAppFactory::instance (or the ICSAppFactory pointer every service is given).
// Adding a sub-factory: its row in CSAppFactoryTable.h and the include of its header in CSAppFactory.cpp, where
// the members are made and destroyed.
class CSAppFactory final : public ICSAppFactory {
public:
    // The process-wide application factory, made on the first call. Concurrent first calls make it once; when
    // making it throws, the exception passes and a later call tries again. It is never deleted.
    static CSAppFactory* instance();

    // Made by `instance`; a separate one may be made where a whole private set of services is wanted (tests).
    CSAppFactory();
    ~CSAppFactory() override;
    CSAppFactory(const CSAppFactory&) = delete;
    CSAppFactory& operator=(const CSAppFactory&) = delete;

#define CORELLINE_SUB_FACTORY(X) \
    ICS##X##Factory* get##X##Factory() override { return m_##X##Factory.get(); }
#define CORELLINE_RESERVED_FACTORY() \
    ICSFactory* getReservedFactory() override { return nullptr; }
#include "engine/runtime/CSAppFactoryTable.h"
#undef CORELLINE_SUB_FACTORY
#undef CORELLINE_RESERVED_FACTORY

private:
#define CORELLINE_SUB_FACTORY(X) CSOwnedSubFactory<ICS##X##Factory, CS##X##Factory> m_##X##Factory;
#define CORELLINE_RESERVED_FACTORY()
#include "engine/runtime/CSAppFactoryTable.h"
#undef CORELLINE_SUB_FACTORY
#undef CORELLINE_RESERVED_FACTORY
};
