// Option entries of foreign servers and user mappings: an option name (the name) and its value. CMOptionEntry_PGSQL
// holds what both kinds share.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/runtime/COList.h"

class CMOptionEntry_PGSQL : public CMDatabaseEntity_PGSQL {
public:
    enum Property : int {
        PropName = 0,         // string: the option name
        PropOldName = 1,      // string
        PropDisplayName = 2,  // string, read only
        PropValue = 3,        // string
    };

    std::string value;

protected:
    explicit CMOptionEntry_PGSQL(std::int32_t objectType) : CMDatabaseEntity_PGSQL(objectType) {}
    CMOptionEntry_PGSQL(const CMOptionEntry_PGSQL& other) = default;
};

// One OPTIONS entry of a foreign server.
class CMForeignServerOption_PGSQL : public CMOptionEntry_PGSQL {
public:
    CMForeignServerOption_PGSQL();
    // Both names, parent link and value.
    CMForeignServerOption_PGSQL* copy() const override;

protected:
    CMForeignServerOption_PGSQL(const CMForeignServerOption_PGSQL& other) = default;
};

// The rules of the option lists of foreign servers and user mappings, shared by both owners.

// Puts the entry into its owner's list under the merge rule: it becomes the owner's child; when an entry of exactly
// the same option name (byte for byte) is already listed, that entry takes the new value and the list keeps its
// length, otherwise the entry is appended. The owner takes the entry over in every case: a merged entry that was
// not listed itself is deleted here, exactly once, while an entry that is already in the list is never deleted.
// Answers the listed entry that holds the option now (null for a null entry); the given pointer must not be used
// after a merge.
template <class Entry>
Entry* addOptionEntry(COList<Entry*>& list, CMBase* owner, Entry* entry) {
    if (entry == nullptr) {
        return nullptr;
    }
    entry->setParent(owner);
    Entry* listed = nullptr;
    bool entryIsListed = false;
    for (Entry* candidate : list) {
        if (listed == nullptr && candidate->name == entry->name) {
            listed = candidate;
        }
        entryIsListed = entryIsListed || candidate == entry;
    }
    if (listed == nullptr) {
        list.add(entry);
        return entry;
    }
    if (listed != entry) {
        listed->value = entry->value;
        if (!entryIsListed) {
            delete entry;
        }
    }
    return listed;
}

// Keeps the option that mirrors a field in step with the field's new value: every entry of exactly that option
// name takes the value; when none has it, a new entry of that name and value goes through the owner's own add
// operation.
template <class Entry, class Owner>
void mirrorOptionEntry(Owner& owner, COList<Entry*>& list, const std::string& optionName, const std::string& value) {
    bool matched = false;
    for (Entry* entry : list) {
        if (entry->name == optionName) {
            entry->value = value;
            matched = true;
        }
    }
    if (!matched) {
        auto* entry = new Entry;
        entry->name = optionName;
        entry->value = value;
        owner.addOption(entry);
    }
}
