// Building blocks of the sub-factories: the shared-instance slots of shared factories and the creation helper
// of kind-dispatching factories.
//
// The kinds of sub-factory:
// - product factory: every creating operation returns a new object that belongs to the caller;
// - shared factory: `create` as above, `getShared` hands out one instance kept by a CSSharedInstance slot
//   (or one per database kind in a CSSharedInstancePerKind);
// - kind-dispatching factory: `create` takes a database-kind code first and returns null for the kinds it does
//   not serve (CSCreateForKind);
// - empty factory: every creating operation returns null; callers treat null as a service that is not available.
// A factory never reports an error for a request it does not serve.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <type_traits>
#include <utility>

#include "engine/runtime/ICSAppFactory.h"

// Keeps the one shared instance of a shared factory. The first `get` makes it with the given maker (normally the
// factory's own virtual `create`, so an override is honoured); concurrent first calls make it once. A null result
// or an exception leaves the slot empty, so the next `get` tries again; later calls ignore the maker and its
// arguments. The slot deletes the instance when destroyed unless it was released; T must be complete there.
template <class T>
class CSSharedInstance {
public:
    CSSharedInstance() = default;
    CSSharedInstance(const CSSharedInstance&) = delete;
    CSSharedInstance& operator=(const CSSharedInstance&) = delete;
    ~CSSharedInstance() { delete m_instance.load(std::memory_order_acquire); }

    template <class Make>
    T* get(Make&& make) {
        T* instance = m_instance.load(std::memory_order_acquire);
        if (instance != nullptr) {
            return instance;
        }
        std::lock_guard guard(m_making);
        instance = m_instance.load(std::memory_order_relaxed);
        if (instance == nullptr) {
            instance = std::forward<Make>(make)();
            m_instance.store(instance, std::memory_order_release);
        }
        return instance;
    }

    // The instance, or null when none was made yet.
    T* peek() const { return m_instance.load(std::memory_order_acquire); }

    // Gives up ownership: the instance is no longer deleted with the slot (for instances that live to the end of
    // the process, or that need a last call before their factory deletes them).
    T* release() { return m_instance.exchange(nullptr, std::memory_order_acq_rel); }

private:
    std::atomic<T*> m_instance{nullptr};
    std::mutex m_making;
};

// One shared instance per served database kind. `get` with a kind that is not served returns null without
// calling the maker.
template <class T, int... ServedKinds>
class CSSharedInstancePerKind {
public:
    template <class Make>
    T* get(int kind, Make&& make) {
        std::size_t index = 0;
        for (int served : {ServedKinds...}) {
            if (served == kind) {
                return m_slots[index].get(std::forward<Make>(make));
            }
            ++index;
        }
        return nullptr;
    }

private:
    CSSharedInstance<T> m_slots[sizeof...(ServedKinds)];
};

// The creating operation of a kind-dispatching factory that serves one database kind: a new Product (returned as
// Interface, owned by the caller) for `servedKind`, null for every other kind.
template <class Interface, class Product, class... Args>
Interface* CSCreateForKind(int kind, int servedKind, Args&&... args) {
    if (kind != servedKind) {
        return nullptr;
    }
    return new Product(std::forward<Args>(args)...);
}

// The common shared factory: `create` makes a new Product from the application factory, `getShared` hands out
// the one instance, made on first use and deleted with the factory. FactoryInterface declares both operations
// without arguments; Product must be complete where the derived factory is defined.
template <class FactoryInterface, class Product>
class CSSharedFactory : public FactoryInterface {
public:
    using ProductInterface = std::remove_pointer_t<decltype(std::declval<FactoryInterface&>().create())>;

    explicit CSSharedFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ProductInterface* create() override { return new Product(m_appFactory); }
    ProductInterface* getShared() override {
        return m_shared.get([this] { return this->create(); });
    }

private:
    ICSAppFactory* m_appFactory;
    CSSharedInstance<ProductInterface> m_shared;
};
