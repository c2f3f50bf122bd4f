// The controller's object actions: deleting, emptying, truncating and renaming objects, pasting and moving saved
// connections and saved files, flushing a server, a schedule's system task, and the run and debug questions of
// routines.
#include <memory>
#include <string>
#include <vector>

#include "bridge/CCDivurur.h"
#include "engine/model/CMFile.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer.h"
#include "engine/model/tools/CMSchedule.h"
#include "engine/model/tools/ICSToolActions.h"
#include "engine/objects/CSObjectCopier.h"
#include "engine/objects/CSObjectDeleter.h"
#include "engine/objects/CSObjectRenamer.h"
#include "engine/objects/CSToolFormFactories.h"
#include "engine/objects/ICSServerAction.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSFunctionAction.h"

namespace {

// The elements of the first element's type, in list order; false when the first element is no named object.
bool sameTypeElements(const std::vector<CMObject*>& objects, COList<CMBase*>& collected) {
    auto* first = dynamic_cast<CMBase*>(objects.front());
    if (first == nullptr) return false;
    const std::int32_t type = first->getObjectType();
    for (CMObject* element : objects) {
        auto* object = dynamic_cast<CMBase*>(element);
        if (object != nullptr && object->getObjectType() == type) collected.add(object);
    }
    return true;
}

CMHolder* holderOf(CMBase* object) {
    for (CMBase* current = object; current != nullptr; current = current->getParent()) {
        if (auto* holder = dynamic_cast<CMHolder*>(current)) return holder;
    }
    return nullptr;
}

enum class ListAction { Empty, Truncate };

}  // namespace

bool CCDivurur::deleteObject(CMObject* object, bool dropCascade) {
    auto* base = dynamic_cast<CMBase*>(object);
    if (base == nullptr) return false;
    std::unique_ptr<ICSObjectDeleter> deleter(
        m_appFactory->getObjectDeleterFactory()->create(base->getObjectType(), m_context, &dropCascade));
    if (deleter == nullptr) return false;
    const std::int32_t code = deleter->deleteObject(base);
    deleter.reset();
    if (code < 1) return true;
    notifyError(code, object);
    return false;
}

bool CCDivurur::deleteObjects(const std::vector<CMObject*>& objects, bool dropCascade) {
    if (objects.empty()) return true;
    COList<CMBase*> collected;
    if (!sameTypeElements(objects, collected)) return false;
    auto* first = collected.at(0);
    const std::int32_t type = first->getObjectType();
    CMHolder* holder = holderOf(first);
    std::unique_ptr<ICSObjectDeleter> deleter(
        m_appFactory->getObjectDeleterFactory()->create(type, m_context, &dropCascade));
    if (deleter == nullptr) return false;
    const std::int32_t code = deleter->deleteObjects(collected);
    deleter.reset();
    if (code < 1) return true;
    notifyError(code, nullptr);
    if (dynamic_cast<CMProject*>(first) == nullptr && dynamic_cast<CMServer*>(first) == nullptr && holder != nullptr) {
        refreshObjectList(type, holder);
    }
    return false;
}

namespace {

std::int32_t runListAction(ICSObjectDeleter& deleter, ListAction action, const COList<CMBase*>& objects) {
    return action == ListAction::Empty ? deleter.emptyObjects(objects) : deleter.truncateObjects(objects);
}

std::int32_t runAction(ICSObjectDeleter& deleter, ListAction action, CMBase* object) {
    return action == ListAction::Empty ? deleter.emptyObject(object) : deleter.truncateObject(object);
}

}  // namespace

bool CCDivurur::emptyObjects(const std::vector<CMObject*>& objects) {
    return deleterListAction(objects, static_cast<std::int32_t>(ListAction::Empty));
}

bool CCDivurur::truncateObjects(const std::vector<CMObject*>& objects) {
    return deleterListAction(objects, static_cast<std::int32_t>(ListAction::Truncate));
}

bool CCDivurur::emptyObject(CMObject* object) {
    return deleterAction(object, static_cast<std::int32_t>(ListAction::Empty));
}

bool CCDivurur::truncateObject(CMObject* object) {
    return deleterAction(object, static_cast<std::int32_t>(ListAction::Truncate));
}

bool CCDivurur::deleterListAction(const std::vector<CMObject*>& objects, std::int32_t action) {
    if (objects.empty()) return true;
    COList<CMBase*> collected;
    if (!sameTypeElements(objects, collected)) return false;
    std::unique_ptr<ICSObjectDeleter> deleter(
        m_appFactory->getObjectDeleterFactory()->create(collected.at(0)->getObjectType(), m_context, nullptr));
    if (deleter == nullptr) return false;
    const std::int32_t code = runListAction(*deleter, static_cast<ListAction>(action), collected);
    deleter.reset();
    if (code < 1) return true;
    notifyError(code, objects.front());
    return false;
}

bool CCDivurur::deleterAction(CMObject* object, std::int32_t action) {
    auto* base = dynamic_cast<CMBase*>(object);
    if (base == nullptr) return false;
    std::unique_ptr<ICSObjectDeleter> deleter(
        m_appFactory->getObjectDeleterFactory()->create(base->getObjectType(), m_context, nullptr));
    if (deleter == nullptr) return false;
    const std::int32_t code = runAction(*deleter, static_cast<ListAction>(action), base);
    deleter.reset();
    if (code < 1) return true;
    notifyError(code, object);
    return false;
}

bool CCDivurur::renameObject(CMObject* object, const std::string& newName) {
    auto* base = dynamic_cast<CMBase*>(object);
    if (base == nullptr) return false;
    std::unique_ptr<ICSObjectRenamer> renamer(
        m_appFactory->getObjectRenamerFactory()->create(base->getObjectType(), m_context));
    if (renamer == nullptr) return false;
    const std::int32_t code = renamer->renameObject(base, newName);
    renamer.reset();
    if (code < 1) return true;
    notifyError(code, object);
    return false;
}

bool CCDivurur::copyServer(CMObject* server, CMObject* destination, bool isMove) {
    auto* source = dynamic_cast<CMServer*>(server);
    if (source == nullptr) return false;
    std::unique_ptr<ICSObjectCopier> copier(
        m_appFactory->getObjectCopierFactory()->create(source->getObjectType(), m_context));
    if (copier == nullptr) return false;
    auto* target = dynamic_cast<CMBase*>(destination);
    CMBase* made = nullptr;
    const std::int32_t code =
        isMove ? copier->moveObject(source, target, false, &made) : copier->pasteObject(source, target, false, &made);
    copier.reset();
    if (code < 1) return true;
    notifyError(code, nullptr);
    return false;
}

bool CCDivurur::flushServer(CMObject* server, std::int32_t option) {
    auto* target = dynamic_cast<CMServer*>(server);
    if (target == nullptr) return false;
    std::unique_ptr<ICSServerAction> action(
        m_appFactory->getServerActionFactory()->create(target->getServerType(), m_context));
    if (action == nullptr) return false;
    const std::int32_t code = action->flushServer(target, option);
    action.reset();
    if (code < 1) return true;
    notifyError(code, nullptr);
    return false;
}

bool CCDivurur::copyFiles(const std::vector<CMObject*>& objects, std::vector<CMObject*>* copies,
                          CMObject* destination, bool isMove) {
    if (objects.empty()) return true;
    if (dynamic_cast<CMBase*>(objects.front()) == nullptr) return false;
    std::vector<CMFile*> files;
    for (CMObject* element : objects) {
        if (auto* file = dynamic_cast<CMFile*>(element)) files.push_back(file);
    }
    std::unique_ptr<ICSFileAction> action(m_appFactory->getFileActionFactory()->create(m_context));
    if (action == nullptr) return false;
    const std::int32_t code = action->copyFiles(files, copies, dynamic_cast<CMBase*>(destination), isMove);
    action.reset();
    if (code < 1) return true;
    notifyError(code, nullptr);
    return false;
}

namespace {

// The schedule action's call on a schedule: false for another object or without an action, else the code.
template <class Call>
std::int32_t withScheduleAction(ICSAppFactory* appFactory, CMContext* context, CMObject* object, Call&& call) {
    auto* schedule = dynamic_cast<CMSchedule*>(object);
    if (schedule == nullptr) return -1;
    std::unique_ptr<ICSScheduleAction> action(appFactory->getScheduleActionFactory()->create(context));
    if (action == nullptr) return -1;
    return call(*action, schedule);
}

}  // namespace

bool CCDivurur::scheduleSetTask(CMObject* schedule, std::function<void(std::int32_t code)> completion) {
    const std::int32_t code =
        withScheduleAction(m_appFactory, m_context, schedule, [&](ICSScheduleAction& action, CMSchedule* target) {
            return action.setTask(target, std::move(completion));
        });
    if (code == 0) return true;
    if (code > 0) notifyError(code, nullptr);
    return false;
}

bool CCDivurur::scheduleDeleteTask(CMObject* schedule) {
    const std::int32_t code = withScheduleAction(
        m_appFactory, m_context, schedule,
        [](ICSScheduleAction& action, CMSchedule* target) { return action.deleteTask(target); });
    if (code == 0) return true;
    if (code > 0) notifyError(code, nullptr);
    return false;
}

bool CCDivurur::debugObjectPrepare(CMObject* object, bool quiet) {
    auto* base = dynamic_cast<CMBase*>(object);
    if (base == nullptr) return false;
    std::unique_ptr<ICSFunctionAction> action(
        m_appFactory->getRunnableObjectActionFactory()->create(base->getObjectType(), m_context));
    auto* debuggable = dynamic_cast<ICSDebuggableObjectAction*>(action.get());
    if (debuggable == nullptr) return false;
    const std::int32_t code = debuggable->checkDebuggable(base);
    action.reset();
    if (code == 0) return true;
    if (quiet) {
        errorDiscard(code);
    } else {
        notifyError(code, object);
    }
    return false;
}

std::string CCDivurur::objectRunStatement(CMObject* object) {
    auto* base = dynamic_cast<CMBase*>(object);
    if (base == nullptr) return {};
    std::unique_ptr<ICSFunctionAction> action(
        m_appFactory->getRunnableObjectActionFactory()->create(base->getObjectType(), m_context));
    if (action == nullptr) return {};
    return action->buildRunSQL(base);
}

bool CCDivurur::purgeObjects(const std::vector<CMObject*>&) { return true; }
bool CCDivurur::purgeObject(CMObject*) { return true; }
bool CCDivurur::purgeAllObjectsInSchema(CMObject*, bool) { return true; }
bool CCDivurur::flashbackObjects(const std::vector<CMObject*>&) { return true; }
bool CCDivurur::flashbackObject(CMObject*) { return true; }
