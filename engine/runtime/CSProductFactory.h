// The common shape of a product factory whose one creating operation makes a new product from the
// application factory alone.
#pragma once

#include <utility>

#include "engine/runtime/ICSAppFactory.h"

// `create` returns a new Product, owned by the caller, seen through the interface the factory hands out.
// A named factory derives from it: class CSXFactory final : public CSProductFactory<ICSXFactory, CSX> {...}.
template <class FactoryInterface, class Product>
class CSProductFactory : public FactoryInterface {
public:
    using Result = decltype(std::declval<FactoryInterface&>().create());

    explicit CSProductFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    Result create() override { return new Product(m_appFactory); }

protected:
    ICSAppFactory* m_appFactory;
};
