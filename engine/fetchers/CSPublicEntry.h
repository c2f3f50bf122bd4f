// The pseudo entry "public" that a server's role and group lists always hold: no catalog row names it, so the list
// fetches add it themselves and never remove it.
#pragma once

#include <cstdint>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/runtime/CMObject.h"

inline constexpr const char* kPublicEntryName = "public";

// Appends a `Pseudo` named exactly "public" to the container's list when no entry has that name (letter case
// counts: "PUBLIC" is an ordinary name).
template <class Pseudo>
void ensurePublicEntry(ICSAppFactory* appFactory, CMBase* container, ICSPropertyAccessor* containerAccessor,
                       std::int32_t listId) {
    bool found = false;
    {
        CSPropertyAccessorScope scope(appFactory, container, CSPropertyAccessorScope::Lock::Read);
        for (std::int32_t i = 0, n = scope->getCount(listId); i < n && !found; ++i) {
            const auto* child = dynamic_cast<CMBase*>(scope->getObject(listId, i));
            found = child != nullptr && child->name == kPublicEntryName;
        }
    }
    if (found || containerAccessor == nullptr) return;
    auto* pseudo = new Pseudo;
    pseudo->name = kPublicEntryName;
    containerAccessor->beginWrite();
    containerAccessor->insertObject(listId, pseudo, -1);
    containerAccessor->endLock();
}
