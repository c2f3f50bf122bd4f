// The chief header of the engine runtime: the base of every sub-factory, the application factory's interface
// and the shared name tables of events, operations and errors.
#pragma once

#include "engine/runtime/CSNames.h"

// Base of every sub-factory interface ICS<X>Factory. A sub-factory is made once, by the application factory,
// lives as long as it and is never copied.
class ICSFactory {
public:
    virtual ~ICSFactory() = default;
    ICSFactory(const ICSFactory&) = delete;
    ICSFactory& operator=(const ICSFactory&) = delete;

protected:
    ICSFactory() = default;
};

#define CORELLINE_SUB_FACTORY(X) class ICS##X##Factory;
#define CORELLINE_RESERVED_FACTORY()
#include "engine/runtime/CSAppFactoryTable.h"
#undef CORELLINE_SUB_FACTORY
#undef CORELLINE_RESERVED_FACTORY

// The one process-wide service factory as the rest of the engine sees it. Every getter returns the same
// sub-factory for the life of the application factory; ownership is never transferred.
//
// The getters stand in the fixed order of the engine's service table, CSAppFactoryTable.h.
class ICSAppFactory {
public:
    virtual ~ICSAppFactory() = default;

#define CORELLINE_SUB_FACTORY(X) virtual ICS##X##Factory* get##X##Factory() = 0;
    // The slot with no factory behind it answers null.
#define CORELLINE_RESERVED_FACTORY() virtual ICSFactory* getReservedFactory() = 0;
#include "engine/runtime/CSAppFactoryTable.h"
#undef CORELLINE_SUB_FACTORY
#undef CORELLINE_RESERVED_FACTORY
};
