// Names already used in the model, read from a holder's list under the holder's read lock: fetchers on other
// threads replace those lists, so no list is walked without the lock.
#pragma once

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/ICSObjectNamer.h"

// Adds what `key` gives for every element of the list `holder` hands out (list(holder)), under the holder's read
// lock. A null holder adds nothing.
template <class Holder, class ListOf, class KeyOf>
void addModelNames(ICSAppFactory* appFactory, Holder* holder, ListOf list, KeyOf key, CSUsedNames& usedNames) {
    if (holder == nullptr) return;
    CSPropertyAccessorScope lock(appFactory, holder, CSPropertyAccessorScope::Lock::Read);
    for (auto* element : list(holder)->items()) {
        usedNames.insert(key(element));
    }
}

// The names (property 0) of the list's elements.
template <class Holder, class ListOf>
void addModelNames(ICSAppFactory* appFactory, Holder* holder, ListOf list, CSUsedNames& usedNames) {
    addModelNames(
        appFactory, holder, list, [](const CMBase* element) { return element->name; }, usedNames);
}
