// Properties that notify their observers on every set, equal value or not, and the observer list that
// the notification centre shares.
#pragma once

#include "ui/kit/Object.h"
#include "ui/kit/Value.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace kit {

struct KeyValueChange {
    Value oldValue;  // set with ObserveOld
    Value newValue;  // set with ObserveNew or ObserveInitial
    bool initial = false;
};

// Observers held for their owners: an entry lives while its owner does; a delivery locks the owner for
// the call; an entry removed during a delivery is not called again. Safe from any thread.
template <class Payload>
class ObserverList {
public:
    struct Entry {
        std::weak_ptr<const void> owner;
        const void* ownerKey;
        Payload payload;
        std::atomic<bool> removed{false};
    };

    void add(const std::shared_ptr<const void>& owner, Payload payload) {
        std::shared_ptr<Entry> e(new Entry{owner, owner.get(), std::move(payload)});
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(e));
    }

    // Removes the owner's entries that `match` accepts.
    template <class Match>
    void remove(const void* owner, Match match) {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
            if (e->ownerKey != owner || !match(e->payload)) return false;
            e->removed = true;
            return true;
        });
    }

    // Calls `deliver(payload)` for each live entry in registration order; `deliver` returns false for an
    // entry that can never match again (its filter object died), which is then dropped.
    template <class Deliver>
    void forEach(Deliver deliver) {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = entries_;
        }
        bool dead = false;
        for (auto& e : snapshot) {
            if (e->removed.load()) continue;
            auto owner = e->owner.lock();
            if (!owner || !deliver(e->payload)) {
                e->removed = true;
                dead = true;
            }
        }
        if (dead) {
            std::lock_guard lock(mutex_);
            std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed.load(); });
        }
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

// The untyped side of an observable property.
class ObservableBase {
public:
    virtual ~ObservableBase() = default;
    virtual Value get() const = 0;
    virtual void setValue(const Value& v) = 0;

    void observe(const std::shared_ptr<const void>& owner, unsigned options, KeyValueObserver fn);
    void removeObserver(const void* owner);

protected:
    void notify(const Value& oldValue, const Value& newValue);

private:
    struct Observation {
        unsigned options;
        KeyValueObserver fn;
    };
    ObserverList<Observation> observers_;
};

template <class T>
Value toValue(const T& v) {
    if constexpr (std::is_enum_v<T>)
        return Value(static_cast<long long>(v));
    else
        return Value(v);
}

template <class T>
T fromValue(const Value& v) {
    if constexpr (std::is_same_v<T, bool>) return v.toBool();
    else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) return static_cast<T>(v.toInteger());
    else if constexpr (std::is_floating_point_v<T>) return static_cast<T>(v.toReal());
    else if constexpr (std::is_same_v<T, std::string>) return v.toString();
    else if constexpr (std::is_same_v<T, Value>) return v;
    else return std::dynamic_pointer_cast<typename T::element_type>(v.object());
}

// A property of a kit object: every set notifies, equal value or not. Setters run on the main thread.
template <class T>
class Observable final : public ObservableBase {
public:
    Observable() = default;
    explicit Observable(T initial) : value_(std::move(initial)) {}

    const T& operator()() const { return value_; }
    void set(T v) {
        KIT_ASSERT_MAIN_THREAD();
        T old = std::exchange(value_, std::move(v));
        notify(toValue(old), toValue(value_));
    }
    Value get() const override { return toValue(value_); }
    void setValue(const Value& v) override { set(fromValue<T>(v)); }

private:
    T value_{};
};

}  // namespace kit
