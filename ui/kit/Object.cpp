// Kit objects: the main thread, error reports and key-value coding.
#include "ui/kit/Object.h"

#include "ui/kit/Observable.h"

#include <iostream>
#include <map>
#include <mutex>
#include <thread>

namespace kit {
namespace {

// Static initialisation runs on the thread that starts the program.
const std::thread::id gMainThread = std::this_thread::get_id();

std::mutex gErrorMutex;
ErrorHandler& errorHandler() {
    static ErrorHandler handler;
    return handler;
}

}  // namespace

bool isMainThread() { return std::this_thread::get_id() == gMainThread; }

void reportError(const std::string& message) {
    ErrorHandler handler;
    {
        std::lock_guard lock(gErrorMutex);
        handler = errorHandler();
    }
    if (handler)
        handler(message);
    else
        std::cerr << "kit: " << message << "\n";
}

ErrorHandler setErrorHandler(ErrorHandler handler) {
    std::lock_guard lock(gErrorMutex);
    return std::exchange(errorHandler(), std::move(handler));
}

struct Object::Keys {
    std::map<std::string, ObservableBase*> properties;
};

Object::Object() = default;
Object::~Object() = default;

void Object::exposeKey(const std::string& key, ObservableBase& property) {
    if (!keys_) keys_ = std::make_unique<Keys>();
    keys_->properties[key] = &property;
}

Value Object::valueForKey(const std::string& key) const {
    if (!keys_) return {};
    auto it = keys_->properties.find(key);
    return it == keys_->properties.end() ? Value() : it->second->get();
}

bool Object::setValueForKey(const Value& value, const std::string& key) {
    if (!keys_) return false;
    auto it = keys_->properties.find(key);
    if (it == keys_->properties.end()) return false;
    it->second->setValue(value);
    return true;
}

bool Object::observe(const std::shared_ptr<const void>& owner, const std::string& keyPath, unsigned options,
                     KeyValueObserver fn) {
    if (!keys_) return false;
    auto it = keys_->properties.find(keyPath);
    if (it == keys_->properties.end()) return false;
    it->second->observe(owner, options, std::move(fn));
    return true;
}

void Object::removeObserver(const void* owner, const std::string& keyPath) {
    if (!keys_) return;
    auto it = keys_->properties.find(keyPath);
    if (it != keys_->properties.end()) it->second->removeObserver(owner);
}

void ObservableBase::observe(const std::shared_ptr<const void>& owner, unsigned options, KeyValueObserver fn) {
    if (options & ObserveInitial) {
        KeyValueChange change;
        change.initial = true;
        change.newValue = get();
        fn(change);
    }
    observers_.add(owner, Observation{options, std::move(fn)});
}

void ObservableBase::removeObserver(const void* owner) {
    observers_.remove(owner, [](const Observation&) { return true; });
}

void ObservableBase::notify(const Value& oldValue, const Value& newValue) {
    observers_.forEach([&](const Observation& o) {
        KeyValueChange change;
        if (o.options & ObserveOld) change.oldValue = oldValue;
        if (o.options & (ObserveNew | ObserveInitial)) change.newValue = newValue;
        o.fn(change);
        return true;
    });
}

}  // namespace kit
