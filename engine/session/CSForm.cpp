// The engine forms' shared base.
#include "engine/session/CSForm.h"

#include <memory>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/runtime/CMObject.h"
#include "engine/session/CSJumpManager.h"

namespace {

constexpr std::int32_t kRecentObjects = 1;

}  // namespace

bool CSForm::isRelatedTo(CMBase* object) {
    for (CMBase* current = m_object; current != nullptr; current = current->getParent()) {
        if (current == object) return true;
    }
    return false;
}

void CSForm::recordRecentObject(const std::string& name, CMBase* object, std::int32_t formKind, std::int32_t flag) {
    std::unique_ptr<ICSJumpManager> manager(m_appFactory->getJumpManagerFactory()->create(kRecentObjects, m_context));
    if (manager == nullptr || !manager->isJumpable(formKind, object)) return;
    if (CMJump* jump = manager->createJump(object, name, formKind, flag, nullptr)) manager->addJump(jump);
}

ICSPropertyAccessor* CSForm::accessorForRead(CMObject* object) {
    ICSPropertyAccessor* accessor = m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(object);
    if (accessor != nullptr) accessor->beginRead();
    return accessor;
}

ICSPropertyAccessor* CSForm::accessorForWrite(CMObject* object) {
    ICSPropertyAccessor* accessor = m_appFactory->getPropertyAccessorFactory()->createPropertyAccessor(object);
    if (accessor != nullptr) accessor->beginWrite();
    return accessor;
}

void CSForm::releaseAccessor(ICSPropertyAccessor* accessor) {
    if (accessor == nullptr) return;
    accessor->endLock();
    delete accessor;
}
