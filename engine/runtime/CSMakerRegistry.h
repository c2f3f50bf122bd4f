// A table of makers by integer key for factories that later parts fill: the object factory by object-type code,
// the property-accessor factory by the accessed object's code. Lookups and registrations may come from any thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <shared_mutex>

template <class Maker>
class CSMakerRegistry {
public:
    // The maker for the key, or null when none is registered.
    Maker find(std::int32_t key) const {
        std::shared_lock guard(m_lock);
        auto found = m_makers.find(key);
        return found != m_makers.end() ? found->second : nullptr;
    }

    // Registers the maker for the key, replacing an earlier one; a null maker removes the key.
    void set(std::int32_t key, Maker maker) {
        std::unique_lock guard(m_lock);
        if (maker != nullptr) {
            m_makers[key] = maker;
        } else {
            m_makers.erase(key);
        }
    }

private:
    mutable std::shared_mutex m_lock;
    std::map<std::int32_t, Maker> m_makers;
};
