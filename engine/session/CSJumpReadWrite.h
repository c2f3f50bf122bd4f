// Storage of the jump lists in sections of the information property list, reached through the bridge's
// information-data callbacks: favorites, recent items, continues and start-ups by position, and the auto-saves by
// the digest of their first auto-save location.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/COList.h"
#include "engine/runtime/ICSAppFactory.h"

class CMJump;
class COPlistValue;

// List codes of the jump lists (the jump managers' kinds).
namespace CMJumpListType {
inline constexpr int Favorites = 0;
inline constexpr int Recents = 1;
inline constexpr int Continues = 2;
inline constexpr int Startups = 3;
inline constexpr int AutoSaves = 4;
}  // namespace CMJumpListType

// None of the operations reports a failure: a missing section reads as empty and an unknown list code does nothing.
// The caller holds the lock of the list; each jump is read or written under its own lock.
class ICSJumpReadWrite {
public:
    virtual ~ICSJumpReadWrite() = default;
    // Refreshes the whole list (index -1) or one position of it (which must exist) from the stored section.
    virtual void readJumps(COList<CMJump*>* list, int listType, std::int32_t index) = 0;
    // Stores the whole list (the section is rebuilt) or one position of it (other entries stay).
    virtual void writeJumps(COList<CMJump*>* list, int listType, std::int32_t index) = 0;
    // Empties the stored section, or one entry of it.
    virtual void clearJumps(COList<CMJump*>* list, int listType, std::int32_t index) = 0;
};

class ICSJumpReadWriteFactory : public ICSFactory {
public:
    // The store of favorites, recent items, continues and start-ups; owned by the caller.
    virtual ICSJumpReadWrite* createJumpReadWrite() = 0;
    // The store of the auto-save list; owned by the caller.
    virtual ICSJumpReadWrite* createAutoSaveJumpReadWrite() = 0;
};

class CSJumpReadWrite_MAC : public ICSJumpReadWrite {
public:
    explicit CSJumpReadWrite_MAC(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    void readJumps(COList<CMJump*>* list, int listType, std::int32_t index) override;
    void writeJumps(COList<CMJump*>* list, int listType, std::int32_t index) override;
    void clearJumps(COList<CMJump*>* list, int listType, std::int32_t index) override;

protected:
    // The entry of a jump with the keys shared by every list; the holder-path keys only when it has a path.
    void writeEntry(CMJump* jump, COPlistValue& entry);
    // Sets every member whose key the entry has; the caller reset the jump.
    void readEntry(const COPlistValue& entry, CMJump* jump);
    // Hands a jump taken off a list to the garbage centre.
    void discard(CMJump* jump);

    ICSAppFactory* m_appFactory;  // not owned
};

class CSAutoSaveJumpReadWrite_MAC final : public CSJumpReadWrite_MAC {
public:
    using CSJumpReadWrite_MAC::CSJumpReadWrite_MAC;

    // The list code is not consulted: this store always works on the section "autosaves".
    void readJumps(COList<CMJump*>* list, int listType, std::int32_t index) override;
    void writeJumps(COList<CMJump*>* list, int listType, std::int32_t index) override;
    void clearJumps(COList<CMJump*>* list, int listType, std::int32_t index) override;

    // The key of a jump's entry: the upper-case MD5 digest of the file path of its first (smallest key) location,
    // or empty text for a jump without an auto-save follow-up.
    std::string entryKey(CMJump* jump);
};

// The section of the information property list under the key (empty when the list has no such section); false,
// with the section untouched, when no callback is installed.
bool readInfoSection(const std::string& key, COPlistValue& section);

class CSJumpReadWriteFactory final : public ICSJumpReadWriteFactory {
public:
    explicit CSJumpReadWriteFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSJumpReadWrite* createJumpReadWrite() override { return new CSJumpReadWrite_MAC(m_appFactory); }
    ICSJumpReadWrite* createAutoSaveJumpReadWrite() override { return new CSAutoSaveJumpReadWrite_MAC(m_appFactory); }

private:
    ICSAppFactory* m_appFactory;  // not owned
};
