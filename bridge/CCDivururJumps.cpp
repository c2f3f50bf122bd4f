// The controller's jump-list operations (favourites, recent items, continues, start-ups), reopening a jump through
// the jumper, and giving back a jump's follow-up.
#include <memory>
#include <stdexcept>

#include "bridge/CCDivurur.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMJumpFollowUpInfo.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSJumper.h"
#include "engine/session/CSJumpManager.h"
#include "engine/session/CSJumpReadWrite.h"

namespace {

// The manager of one jump list, made for one call; null without a factory or context.
std::unique_ptr<ICSJumpManager> manager(ICSAppFactory* appFactory, CMContext* context, std::int32_t listType) {
    if (appFactory == nullptr || context == nullptr) return nullptr;
    return std::unique_ptr<ICSJumpManager>(appFactory->getJumpManagerFactory()->create(listType, context));
}

// A new jump of the window showing the object, owned by the caller; null when the manager makes none.
std::unique_ptr<CMJump> newJump(ICSJumpManager& jumps, const std::string& name, CMObject* object, std::int32_t formKind,
                                std::int32_t windowLevel) {
    return std::unique_ptr<CMJump>(
        jumps.createJump(dynamic_cast<CMBase*>(object), name, formKind, windowLevel, nullptr));
}

// Runs a positional list operation; the list refuses an index outside it before it changes anything, and a
// window's stale index must not bring the engine down.
template <typename Operation>
void atPosition(Operation&& operation) {
    try {
        operation();
    } catch (const std::out_of_range&) {
    }
}

// An index of -1 acts on the whole list through `all`; any other through `one`, refused outside the list.
void wholeOrOne(ICSJumpManager& jumps, std::int32_t index, void (ICSJumpManager::*all)(),
                void (ICSJumpManager::*one)(std::int32_t)) {
    if (index == -1) {
        (jumps.*all)();
    } else {
        atPosition([&] { (jumps.*one)(index); });
    }
}

// Appends a new jump of the window showing the object to the list, which takes it.
void appendNewJump(ICSAppFactory* appFactory, CMContext* context, std::int32_t listType, const std::string& name,
                   CMObject* object, std::int32_t formKind, std::int32_t windowLevel) {
    auto jumps = manager(appFactory, context, listType);
    if (!jumps) return;
    if (std::unique_ptr<CMJump> jump = newJump(*jumps, name, object, formKind, windowLevel)) {
        jumps->addJump(jump.release());
    }
}

}  // namespace

void CCDivurur::favoriteSet(std::int32_t index, const std::string& name, CMObject* object, std::int32_t formKind,
                            std::int32_t windowLevel) {
    auto favorites = manager(m_appFactory, m_context, CMJumpListType::Favorites);
    if (!favorites) return;
    // The slot takes a copy; the new jump is ours to delete. Without a jump the slot keeps what it holds rather
    // than being emptied.
    std::unique_ptr<CMJump> jump = newJump(*favorites, name, object, formKind, windowLevel);
    if (jump) atPosition([&] { favorites->setJumpAt(index, jump.get()); });
}

void CCDivurur::favoriteClear(std::int32_t index) {
    auto favorites = manager(m_appFactory, m_context, CMJumpListType::Favorites);
    if (favorites) wholeOrOne(*favorites, index, &ICSJumpManager::clearAllJumps, &ICSJumpManager::clearJumpAt);
}

void CCDivurur::recentsClear() {
    if (auto recents = manager(m_appFactory, m_context, CMJumpListType::Recents)) recents->removeAllJumps();
}

void CCDivurur::continueAdd(const std::string& name, CMObject* object, std::int32_t formKind,
                            std::int32_t windowLevel) {
    appendNewJump(m_appFactory, m_context, CMJumpListType::Continues, name, object, formKind, windowLevel);
}

void CCDivurur::continuesClear() {
    if (auto continues = manager(m_appFactory, m_context, CMJumpListType::Continues)) continues->removeAllJumps();
}

void CCDivurur::continuesStore() {
    if (auto continues = manager(m_appFactory, m_context, CMJumpListType::Continues)) continues->storeJumps();
}

void CCDivurur::startupAdd(const std::string& name, CMObject* object, std::int32_t formKind, std::int32_t windowLevel) {
    appendNewJump(m_appFactory, m_context, CMJumpListType::Startups, name, object, formKind, windowLevel);
}

void CCDivurur::startupAddJump(CMObject* jump) {
    auto* given = dynamic_cast<CMJump*>(jump);
    if (given == nullptr) return;
    if (auto startups = manager(m_appFactory, m_context, CMJumpListType::Startups)) startups->addJump(given->clone());
}

void CCDivurur::startupRemoveAt(std::int32_t index) {
    auto startups = manager(m_appFactory, m_context, CMJumpListType::Startups);
    if (startups) wholeOrOne(*startups, index, &ICSJumpManager::removeAllJumps, &ICSJumpManager::removeJumpAt);
}

void CCDivurur::startupJumpsLoad() {
    if (auto startups = manager(m_appFactory, m_context, CMJumpListType::Startups)) startups->loadJumps();
}

void CCDivurur::startupJumpsStore() {
    if (auto startups = manager(m_appFactory, m_context, CMJumpListType::Startups)) startups->storeJumps();
}

void CCDivurur::jumpPerform(CMObject* jump) {
    if (m_appFactory == nullptr) return;
    std::uint32_t code = 0;
    {
        std::unique_ptr<ICSJumper> jumper(m_appFactory->getJumperFactory()->createJumper(m_context));
        if (!jumper) return;
        code = jumper->jump(dynamic_cast<CMJump*>(jump));
    }
    if (code >= 1) notifyError(static_cast<std::int32_t>(code), nullptr);
}

void CCDivurur::releaseJumpFollowUpInfo(CMObject* object) {
    auto* followUp = dynamic_cast<CMJumpFollowUpInfo*>(object);
    if (followUp != nullptr && m_appFactory != nullptr) {
        m_appFactory->getGarbageCenterFactory()->getShared()->addGarbage(followUp);
    }
}
