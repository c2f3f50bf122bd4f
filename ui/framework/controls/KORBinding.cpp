#include "ui/framework/controls/KORBinding.h"

#include "ui/kit/Value.h"

#include <algorithm>
#include <sstream>
#include <typeinfo>

namespace {

std::vector<std::shared_ptr<KORBinding>>& bindings() {
    static std::vector<std::shared_ptr<KORBinding>> all;
    return all;
}

// A binding whose object went away without an unbind would keep an identity a new object can take over;
// it is dropped before any search. Its address is never used again.
void dropBindingsOfGoneObjects() {
    auto& all = bindings();
    std::vector<std::shared_ptr<KORBinding>> gone;
    std::erase_if(all, [&gone](const std::shared_ptr<KORBinding>& b) {
        if (b->obj1() && b->obj2()) return false;
        gone.push_back(b);
        return true;
    });
}

}  // namespace

const std::vector<std::shared_ptr<KORBinding>>& KORBinding::registry() { return bindings(); }

void KORBinding::bind(const std::shared_ptr<kit::Object>& a, const std::string& p, const std::shared_ptr<kit::Object>& b,
                      const std::string& q) {
    KIT_ASSERT_MAIN_THREAD();
    if (!a || !b) return;
    dropBindingsOfGoneObjects();
    auto binding = kit::make<KORBinding>();
    binding->obj1_ = a;
    binding->unsafeObj1_ = a.get();
    binding->keyPath1_ = p;
    binding->obj2_ = b;
    binding->unsafeObj2_ = b.get();
    binding->keyPath2_ = q;
    binding->copy(b, q, a, p);
    std::weak_ptr<KORBinding> weak = binding;
    const void* id1 = a.get();
    const void* id2 = b.get();
    a->observe(binding, p, 0, [weak, id1](const kit::KeyValueChange&) {
        if (auto self = weak.lock()) self->changed(id1);
    });
    b->observe(binding, q, 0, [weak, id2](const kit::KeyValueChange&) {
        if (auto self = weak.lock()) self->changed(id2);
    });
    binding->observing_ = true;
    bindings().push_back(binding);
}

void KORBinding::unbind(const kit::Object* object, const std::optional<std::string>& keyPath) {
    KIT_ASSERT_MAIN_THREAD();
    // An object being destroyed already reads as gone: its bindings leave with the others whose objects
    // went away, and the search below finds only bindings of live objects.
    dropBindingsOfGoneObjects();
    auto& all = bindings();
    for (;;) {
        auto it = std::find_if(all.begin(), all.end(), [&](const std::shared_ptr<KORBinding>& b) {
            return (b->unsafeObj1_ == object && (!keyPath || *keyPath == b->keyPath1_)) ||
                   (b->unsafeObj2_ == object && (!keyPath || *keyPath == b->keyPath2_));
        });
        if (it == all.end()) return;
        all.erase(it);
    }
}

KORBinding::~KORBinding() { unbind(); }

void KORBinding::unbind() {
    if (!observing_) return;
    observing_ = false;
    // Only sides that still exist are reached; a side being destroyed takes its observations with it,
    // and they hold this binding only weakly.
    if (auto a = obj1_.lock()) a->removeObserver(this, keyPath1_);
    if (auto b = obj2_.lock()) b->removeObserver(this, keyPath2_);
}

void KORBinding::changed(const void* object) {
    // A write of this binding comes back through the other side's observation (directly, or around a
    // ring of bindings): it is not copied again.
    if (writing_) return;
    auto a = obj1_.lock();
    auto b = obj2_.lock();
    if (!a || !b) return;
    if (object == a.get()) copy(a, keyPath1_, b, keyPath2_);
    else if (object == b.get()) copy(b, keyPath2_, a, keyPath1_);
}

void KORBinding::copy(const std::shared_ptr<kit::Object>& from, const std::string& fromKey, const std::shared_ptr<kit::Object>& to,
                      const std::string& toKey) {
    writing_ = true;
    to->setValueForKey(from->valueForKey(fromKey), toKey);
    writing_ = false;
}

std::string KORBinding::description() const {
    auto name = [](const std::shared_ptr<kit::Object>& o) {
        std::ostringstream s;
        if (o) s << "<" << typeid(*o).name() << ": " << o.get() << ">";
        else s << "(null)";
        return s.str();
    };
    std::ostringstream out;
    out << "<KORBinding: " << this << "> {obj1: " << name(obj1()) << ", keyPath1: " << keyPath1_ << ", obj2: " << name(obj2())
        << ", keyPath2: " << keyPath2_ << "}";
    return out.str();
}
