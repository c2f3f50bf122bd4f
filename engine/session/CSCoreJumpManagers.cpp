// Recent items and start-up windows.
#include "engine/session/CSCoreJumpManagers.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMJump.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSJumpReadWrite.h"

namespace {

constexpr std::uint64_t kMaxRecents = 10;

}  // namespace

CSRecentJumpManager::CSRecentJumpManager(ICSAppFactory* appFactory, CMContext* context)
    : CSJumpManager(appFactory, context) {
    m_jumps = context->getRecentJumps();
}

void CSRecentJumpManager::addJump(CMJump* jump) {
    if (jump == nullptr) return;
    {
        CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Write);
        // A jump already listed moves to the front instead of being listed twice (and deleted twice).
        m_jumps->remove(jump, true);
        for (CMJump* listed : m_jumps->items()) {
            if (listed->isEqual(*jump)) {
                m_jumps->remove(listed);
                discard(listed);
                break;
            }
        }
        m_jumps->insert(0, jump);
        // One jump at most leaves per addition: a longer list loaded from an older file keeps its length.
        if (m_jumps->count() > kMaxRecents) {
            CMJump* last = m_jumps->at(m_jumps->count() - 1);
            m_jumps->removeAt(m_jumps->count() - 1);
            discard(last);
        }
        std::unique_ptr<ICSJumpReadWrite> store(newReadWrite());
        store->writeJumps(m_jumps, CMJumpListType::Recents, -1);
    }
    postListChanged(ObjectType::JumpListRecents);
}

void CSRecentJumpManager::removeAllJumps() {
    {
        CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Write);
        for (CMJump* jump : m_jumps->items()) discard(jump);
        m_jumps->clear();
        std::unique_ptr<ICSJumpReadWrite> store(newReadWrite());
        store->clearJumps(m_jumps, CMJumpListType::Recents, -1);
    }
    postListChanged(ObjectType::JumpListRecents);
}

void CSRecentJumpManager::storeJumps() {
    CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Read);
    std::unique_ptr<ICSJumpReadWrite> store(newReadWrite());
    store->writeJumps(m_jumps, CMJumpListType::Recents, -1);
}

void CSRecentJumpManager::loadJumps() {
    {
        CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Write);
        std::unique_ptr<ICSJumpReadWrite> store(newReadWrite());
        store->readJumps(m_jumps, CMJumpListType::Recents, -1);
    }
    postListChanged(ObjectType::JumpListRecents);
}

CSStartupJumpManager::CSStartupJumpManager(ICSAppFactory* appFactory, CMContext* context)
    : CSJumpManager(appFactory, context) {
    m_jumps = context->getStartupJumps();
}

void CSStartupJumpManager::addJump(CMJump* jump) {
    CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Write);
    // The list owns its jumps: one pointer listed twice would be deleted twice.
    if (jump != nullptr && m_jumps->find<CMJump*>(jump, [](CMJump* a, CMJump* b) { return a == b; }) == nullptr) {
        m_jumps->add(jump);
    }
}

void CSStartupJumpManager::removeJumpAt(std::int32_t index) {
    CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Write);
    CMJump* jump = m_jumps->at(static_cast<std::uint64_t>(index));  // the list checks the index
    m_jumps->removeAt(static_cast<std::uint64_t>(index));
    discard(jump);
}

void CSStartupJumpManager::removeAllJumps() {
    CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Write);
    for (CMJump* jump : m_jumps->items()) discard(jump);
    m_jumps->clear();
}

void CSStartupJumpManager::storeJumps() {
    CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Read);
    std::unique_ptr<ICSJumpReadWrite> store(newReadWrite());
    store->writeJumps(m_jumps, CMJumpListType::Startups, -1);
}

void CSStartupJumpManager::loadJumps() {
    CSPropertyAccessorScope lock(m_appFactory, m_context, CSPropertyAccessorScope::Lock::Write);
    std::unique_ptr<ICSJumpReadWrite> store(newReadWrite());
    store->readJumps(m_jumps, CMJumpListType::Startups, -1);
}
