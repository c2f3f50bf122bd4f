// Two-way links between a key of one object and a key of another: a change on either side is copied to
// the other. The registry keeps every binding alive until it is unbound; the bound objects are never kept.
#pragma once

#include "ui/kit/Object.h"

#include <optional>
#include <string>
#include <vector>

class KORBinding final : public kit::Object {
public:
    // Binds a's key p to b's key q and copies b's value to a at once (the second side wins at the start).
    static void bind(const std::shared_ptr<kit::Object>& a, const std::string& p, const std::shared_ptr<kit::Object>& b,
                     const std::string& q);
    // Removes every binding in which the object takes part (on its own side with that key, when given).
    // An owner calls it for each object it bound, also from that object's destructor.
    static void unbind(const kit::Object* object, const std::optional<std::string>& keyPath = std::nullopt);
    // The live bindings, in the order they were made.
    static const std::vector<std::shared_ptr<KORBinding>>& registry();

    ~KORBinding() override;
    // Stops observing both sides that still exist.
    void unbind();
    std::string description() const;

    std::shared_ptr<kit::Object> obj1() const { return obj1_.lock(); }
    const std::string& keyPath1() const { return keyPath1_; }
    std::shared_ptr<kit::Object> obj2() const { return obj2_.lock(); }
    const std::string& keyPath2() const { return keyPath2_; }

private:
    void changed(const void* object);
    void copy(const std::shared_ptr<kit::Object>& from, const std::string& fromKey, const std::shared_ptr<kit::Object>& to,
              const std::string& toKey);
    bool isGone() const { return obj1_.expired() || obj2_.expired(); }

    std::weak_ptr<kit::Object> obj1_;
    const void* unsafeObj1_ = nullptr;  // identity only, never read through
    std::string keyPath1_;
    std::weak_ptr<kit::Object> obj2_;
    const void* unsafeObj2_ = nullptr;
    std::string keyPath2_;
    bool writing_ = false;
    bool observing_ = false;
};
