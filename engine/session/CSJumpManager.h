// Jump managers: make jumps for windows, name them, and keep the context's jump lists (favorites, continues,
// auto-saves here; recent items and start-ups beside the engine controller). A manager is short-lived: the
// controller makes one per operation through the jump-manager factory.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/COList.h"
#include "engine/runtime/ICSAppFactory.h"

class CMAutoSaveJumps;
class CMBase;
class CMContext;
class CMFile;
class CMHolderPath;
class CMJump;
class CMJumpFollowUpInfo;
class ICSJumpReadWrite;

class ICSJumpManager {
public:
    virtual ~ICSJumpManager() = default;
    // A new jump owned by the caller for the window of the form kind showing the object (or none); null when no
    // jump can be made. The jump takes the follow-up in every case (it is deleted when no jump is made).
    virtual CMJump* createJump(CMBase* object, const std::string& name, std::int32_t formType, std::int32_t windowLevel,
                               CMJumpFollowUpInfo* followUp) = 0;
    // The same with a holder path copied from the given one and the name used as given.
    virtual CMJump* createJumpWithPath(const CMHolderPath* path, CMBase* object, const std::string& name,
                                       std::int32_t formType, std::int32_t windowLevel,
                                       CMJumpFollowUpInfo* followUp) = 0;
    // The list operations; each kind serves those that apply to its list and ignores the others.
    virtual void addJump(CMJump* jump) = 0;
    // Index checks are the list's own: an index at or beyond the count raises std::out_of_range.
    virtual void setJumpAt(std::int32_t index, CMJump* jump) = 0;
    virtual void updateJump(CMJump* jump, CMJump* source) = 0;
    virtual void removeJumpAt(std::int32_t index) = 0;
    virtual void removeJump(CMJump* jump) = 0;
    virtual void removeAllJumps() = 0;
    virtual void clearJumpAt(std::int32_t index) = 0;
    virtual void clearAllJumps() = 0;
    virtual void storeJumps() = 0;
    virtual void loadJumps() = 0;
    // Whether the window of the form kind showing the object can become a jump.
    virtual bool isJumpable(std::int32_t formType, CMBase* object) = 0;
    virtual std::string newObjectCaption(std::int32_t objectType) = 0;
    virtual std::string designObjectCaption(std::int32_t objectType) = 0;
    virtual std::string openObjectCaption(std::int32_t objectType) = 0;
    virtual std::string queryJumpName(CMFile* query) = 0;
    virtual std::string modelJumpName(CMFile* model) = 0;
    virtual std::string buildJumpName(std::int32_t formType, CMBase* object) = 0;
};

// Makes jumps and names them; keeps no list (its list operations do nothing).
class CSJumpManager : public ICSJumpManager {
public:
    CSJumpManager(ICSAppFactory* appFactory, CMContext* context);

    CMJump* createJump(CMBase* object, const std::string& name, std::int32_t formType, std::int32_t windowLevel,
                       CMJumpFollowUpInfo* followUp) override;
    CMJump* createJumpWithPath(const CMHolderPath* path, CMBase* object, const std::string& name, std::int32_t formType,
                               std::int32_t windowLevel, CMJumpFollowUpInfo* followUp) override;
    void addJump(CMJump*) override {}
    void setJumpAt(std::int32_t, CMJump*) override {}
    void updateJump(CMJump*, CMJump*) override {}
    void removeJumpAt(std::int32_t) override {}
    void removeJump(CMJump*) override {}
    void removeAllJumps() override {}
    void clearJumpAt(std::int32_t) override {}
    void clearAllJumps() override {}
    void storeJumps() override {}
    void loadJumps() override {}
    bool isJumpable(std::int32_t formType, CMBase* object) override;
    std::string newObjectCaption(std::int32_t objectType) override;
    std::string designObjectCaption(std::int32_t objectType) override;
    std::string openObjectCaption(std::int32_t objectType) override;
    std::string queryJumpName(CMFile* query) override;
    std::string modelJumpName(CMFile* model) override;
    std::string buildJumpName(std::int32_t formType, CMBase* object) override;

protected:
    // A new jump from the object factory, or null when it makes none.
    CMJump* newJump();
    // Fills the jump's form object from the object (or its parent for the body designers) and attaches the
    // follow-up.
    void fillFormObject(CMJump* jump, CMBase* object, std::int32_t formType, CMJumpFollowUpInfo* followUp);
    // The holder path of the object's place, each level read under that holder's read lock.
    void fillHolderPath(CMHolderPath& path, CMBase* object);
    // Hands a jump taken out of a list to the garbage centre, which keeps it alive to the end of the run.
    void discard(CMJump* jump);
    // Posts "ContextObjectListFetched" for the context with the list's code.
    void postListChanged(std::int32_t listCode);
    // The store of the positional lists, made for one call.
    ICSJumpReadWrite* newReadWrite();

    CMContext* m_context;                // not owned
    COList<CMJump*>* m_jumps = nullptr;  // the context's list of this kind; none in the base
    ICSAppFactory* m_appFactory;         // not owned
};

// The favorites: a fixed set of slots that are replaced and cleared, never taken out.
class CSFavoriteJumpManager final : public CSJumpManager {
public:
    CSFavoriteJumpManager(ICSAppFactory* appFactory, CMContext* context);
    void setJumpAt(std::int32_t index, CMJump* jump) override;
    void clearJumpAt(std::int32_t index) override;
    void clearAllJumps() override;
    void storeJumps() override;
    void loadJumps() override;
};

// The windows to continue with.
class CSContinueJumpManager final : public CSJumpManager {
public:
    CSContinueJumpManager(ICSAppFactory* appFactory, CMContext* context);
    void addJump(CMJump* jump) override;
    void removeAllJumps() override;
    void storeJumps() override;
    void loadJumps() override;
};

// The auto-saved windows, kept in the context's auto-save list and stored by location digest.
class CSAutoSaveJumpManager final : public CSJumpManager {
public:
    CSAutoSaveJumpManager(ICSAppFactory* appFactory, CMContext* context);
    void addJump(CMJump* jump) override;
    void updateJump(CMJump* jump, CMJump* source) override;
    void removeJump(CMJump* jump) override;
    void removeAllJumps() override;
    void loadJumps() override;

private:
    CMAutoSaveJumps* m_autoSaves;  // the context's; not owned
};

class ICSJumpManagerFactory : public ICSFactory {
public:
    // The manager of kind 0 (favorites), 1 (recent items), 2 (continues), 3 (start-ups), 4 (auto-saves) or 5 (makes
    // and names jumps only) for the context; null for any other kind. Owned by the caller.
    virtual ICSJumpManager* create(std::int32_t kind, CMContext* context) = 0;
};

class CSJumpManagerFactory final : public ICSJumpManagerFactory {
public:
    explicit CSJumpManagerFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSJumpManager* create(std::int32_t kind, CMContext* context) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
