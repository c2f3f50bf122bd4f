// The root of the kit's objects, how they are made, selectors, and the kit's thread and error rules.
#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace kit {

class Value;
class ObservableBase;
struct KeyValueChange;

// True on the thread that started the program (the one the event loop runs on).
bool isMainThread();

// Setters of window state belong to the main thread; debug builds check it.
#define KIT_ASSERT_MAIN_THREAD() assert(::kit::isMainThread() && "kit state changed off the main thread")

// A programming error the kit can survive (a duplicate shortcut, a sync call on the main thread).
// The default handler writes to standard error; the test main turns it into a test failure.
void reportError(const std::string& message);
using ErrorHandler = std::function<void(const std::string&)>;
ErrorHandler setErrorHandler(ErrorHandler handler);

// Options of a key-value observation.
enum KeyValueObservingOptions : unsigned { ObserveNew = 1, ObserveOld = 2, ObserveInitial = 4 };
using KeyValueObserver = std::function<void(const KeyValueChange&)>;

// Every kit object is owned through std::shared_ptr and made by kit::make. Links to delegates,
// targets, outlets and owners are weak. Properties registered by name can be read, set and observed
// by that name.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Key-value coding over the properties the class registered with exposeKey.
    Value valueForKey(const std::string& key) const;
    // Returns false (and changes nothing) for a key the object does not have.
    bool setValueForKey(const Value& value, const std::string& key);
    // Observes a registered key; `owner` keeps the observation alive. Returns false for an unknown key.
    bool observe(const std::shared_ptr<const void>& owner, const std::string& keyPath, unsigned options,
                 KeyValueObserver fn);
    void removeObserver(const void* owner, const std::string& keyPath);

    template <class T>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::weak_ptr<T> weakSelf() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

protected:
    // The set-up chain run by kit::make after construction: every override calls its base first.
    // This is where an object registers observers and targets through weak_from_this().
    virtual void setUp() {}

    // Makes a property reachable by name.
    void exposeKey(const std::string& key, ObservableBase& property);

private:
    template <class T, class... A>
    friend std::shared_ptr<T> make(A&&... args);

    struct Keys;
    std::unique_ptr<Keys> keys_;
};

// Makes a kit object: std::make_shared, then the class's set-up chain, base first.
template <class T, class... A>
std::shared_ptr<T> make(A&&... args) {
    auto object = std::make_shared<T>(std::forward<A>(args)...);
    static_cast<Object&>(*object).setUp();
    return object;
}

// The name of an action message, kept whole ("ibPGSQLTableMenu:").
class Selector {
public:
    Selector() = default;
    Selector(const char* name) : name_(name != nullptr ? name : "") {}  // NOLINT: written as literals
    Selector(std::string name) : name_(std::move(name)) {}              // NOLINT
    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    friend bool operator==(const Selector&, const Selector&) = default;
    friend auto operator<=>(const Selector&, const Selector&) = default;

private:
    std::string name_;
};

}  // namespace kit

template <>
struct std::hash<kit::Selector> {
    std::size_t operator()(const kit::Selector& s) const noexcept { return std::hash<std::string>()(s.name()); }
};
