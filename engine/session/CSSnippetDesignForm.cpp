// The snippet design form and the snippet deleter.
#include "engine/session/CSSnippetDesignForm.h"

#include <memory>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMRange.h"
#include "engine/model/CMSnippet.h"
#include "engine/model/CMSnippetForm.h"
#include "engine/objects/CSSnippetHandler.h"
#include "engine/runtime/ICSGarbageCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"

namespace {

constexpr std::int32_t kRefused = 101;

void postListFetched(ICSAppFactory* appFactory, CMProject* project) {
    if (project == nullptr) return;
    std::int32_t listType = ObjectType::CMSnippet;
    appFactory->getNotificationCenterFactory()->getShared()->postNotification(
        CSNotificationName::ProjectObjectListFetched, project, &listType);
}

std::unique_ptr<ICSSnippetHandler> handlerOf(ICSAppFactory* appFactory) {
    return std::unique_ptr<ICSSnippetHandler>(appFactory->getSnippetHandlerFactory()->create());
}

void toGarbage(ICSAppFactory* appFactory, CMObject* object) {
    if (object == nullptr) return;
    ICSGarbageCenter* garbage = appFactory->getGarbageCenterFactory()->getShared();
    if (garbage != nullptr) {
        garbage->addGarbage(object);
    } else {
        delete object;
    }
}

}  // namespace

CSSnippetDesignForm::CSSnippetDesignForm(ICSAppFactory* appFactory, CMContext* context, CMSnippetForm* model)
    : CSForm(appFactory, context), m_model(model) {}

CSSnippetDesignForm::~CSSnippetDesignForm() { toGarbage(m_appFactory, m_model); }

ICSDesignForm* CSSnippetDesignForm::make(ICSAppFactory* appFactory, CMContext* context) {
    return new CSSnippetDesignForm(appFactory, context, new CMSnippetForm);
}

CMForm* CSSnippetDesignForm::getModel() { return m_model; }

std::int32_t CSSnippetDesignForm::close() {
    m_model->objectChangedCallback = nullptr;
    return CSForm::close();
}

void CSSnippetDesignForm::discard(CMObject* object) { toGarbage(m_appFactory, object); }

void CSSnippetDesignForm::copySnippetInto(CMSnippet* source, Slot target) {
    if (source == nullptr) return;
    CMSnippet* copy = source->copy();
    if (target == Slot::Base) {
        discard(m_model->baseSnippet());
        m_model->setBaseSnippet(copy);
        return;
    }
    discard(m_model->editedSnippet());
    m_model->setEditedSnippet(copy);
    if (m_model->objectChangedCallback) m_model->objectChangedCallback(this, copy);
}

void CSSnippetDesignForm::newBaseSnippet(CMBase* project) {
    auto* base = new CMSnippet();
    base->setParent(project);
    discard(m_model->baseSnippet());
    m_model->setBaseSnippet(base);
}

std::int32_t CSSnippetDesignForm::prepareWithDuplicateObject(CMBase* object) {
    auto* snippet = dynamic_cast<CMSnippet*>(object);
    if (m_model->prepared || m_model->preparationBlocked) return kRefused;
    if (snippet == nullptr) return 0;
    m_model->designMode = CMDesignForm::DesignDuplicate;
    newBaseSnippet(snippet->getParent());
    m_model->setDesignedSnippet(snippet);
    // The copy carries no path: its first save makes a file of its own.
    CMSnippet* copy = snippet->copy();
    copy->setPath("");
    discard(m_model->editedSnippet());
    m_model->setEditedSnippet(copy);
    if (m_model->objectChangedCallback) m_model->objectChangedCallback(this, copy);
    m_model->setDesignedSnippet(nullptr);
    m_model->modified = false;
    m_model->prepared = false;
    return 0;
}

std::int32_t CSSnippetDesignForm::prepareWithExistingObject(CMBase* object) {
    auto* snippet = dynamic_cast<CMSnippet*>(object);
    if (m_model->prepared || m_model->preparationBlocked) return kRefused;
    if (snippet == nullptr) return 0;
    m_model->designMode = CMDesignForm::DesignExisting;
    m_model->setDesignedSnippet(snippet);
    copySnippetInto(snippet, Slot::Base);
    copySnippetInto(snippet, Slot::Edited);
    m_model->modified = false;
    m_model->prepared = false;
    return 0;
}

std::int32_t CSSnippetDesignForm::prepareNew(CMBase* parent, std::int32_t) {
    m_model->designMode = CMDesignForm::DesignNew;
    m_model->setDesignedSnippet(nullptr);
    newBaseSnippet(dynamic_cast<CMProject*>(parent));
    copySnippetInto(m_model->baseSnippet(), Slot::Edited);
    m_model->modified = false;
    m_model->prepared = true;
    return 0;
}

std::int32_t CSSnippetDesignForm::fetch() {
    CMSnippet* designed = m_model->designedSnippet();
    CMSnippet* reload = designed;
    if (reload == nullptr && m_model->designMode == CMDesignForm::DesignDuplicate) reload = m_model->editedSnippet();
    // A new snippet has no file yet: the form keeps what prepareNew gave it.
    if (reload == nullptr) return 0;
    const std::int32_t code = handlerOf(m_appFactory)->loadSnippet(reload);
    if (m_model->designMode == CMDesignForm::DesignDuplicate) {
        if (designed != nullptr) copySnippetInto(designed, Slot::Edited);
    } else {
        copySnippetInto(designed, Slot::Base);
        copySnippetInto(designed, Slot::Edited);
    }
    m_model->modified = false;
    m_model->prepared = true;
    return code;
}

namespace {

// The edited snippet's fields into the designed one; the path and the preset id stay.
void copySnippetFields(const CMSnippet& from, CMSnippet& to) {
    to.connType = from.connType;
    to.name = from.name;
    to.label = from.label;
    to.comment = from.comment;
    to.text = from.text;
    to.clearPlaceholders();
    const COList<CMRange*>& ranges = from.getPlaceholders();
    for (std::uint64_t i = 0; i < ranges.count(); ++i) to.insertPlaceholder(ranges.at(i)->copy(), -1);
}

}  // namespace

std::int32_t CSSnippetDesignForm::save(bool, std::int32_t* state, std::int32_t* secondError) {
    if (state != nullptr) *state = 2;
    if (secondError != nullptr) *secondError = 0;
    CMSnippet* edited = m_model->editedSnippet();
    if (edited == nullptr) return 0;
    auto* project = dynamic_cast<CMProject*>(edited->getParent());
    std::unique_ptr<ICSSnippetHandler> handler = handlerOf(m_appFactory);
    CMSnippet* designed = m_model->designedSnippet();
    if (designed != nullptr) {
        if (edited->connType != designed->connType) {
            // A failed move keeps the old file and kind; the save stops there and reports it.
            if (std::int32_t moved = handler->changeConnType(designed, edited->connType)) return moved;
        }
        CSPropertyAccessorScope lock(m_appFactory, designed, CSPropertyAccessorScope::Lock::Write);
        copySnippetFields(*edited, *designed);
    } else {
        if (project == nullptr) return 0;
        CMSnippet* added = edited->copy();
        {
            CSPropertyAccessorScope accessor(m_appFactory, project, CSPropertyAccessorScope::Lock::Write);
            accessor->insertObject(CMProject::PropSnippets, added, -1);
        }
        m_model->setDesignedSnippet(added);
        designed = added;
    }
    const std::int32_t written = handler->saveSnippet(designed);
    copySnippetInto(designed, Slot::Base);
    copySnippetInto(designed, Slot::Edited);
    postListFetched(m_appFactory, project);
    if (written != 0) return written;
    if (state != nullptr) *state = 0;
    return 0;
}

CMObject* CSSnippetDesignForm::getDesignedObject() { return m_model->designedSnippet(); }

CMObject* CSSnippetDesignForm::getEditingObject() { return m_model->editedSnippet(); }

void CSSnippetDesignForm::setPreparedCallback(PreparedCallback callback) {
    m_model->objectChangedCallback = std::move(callback);
}

std::int32_t CSSnippetAction::deleteObject(CMBase* object) {
    COList<CMBase*> objects;
    objects.add(object);
    return deleteObjects(objects);
}

std::int32_t CSSnippetAction::deleteObjects(const COList<CMBase*>& objects) {
    std::unique_ptr<ICSSnippetHandler> handler = handlerOf(m_appFactory);
    std::vector<CMProject*> projects;
    std::int32_t answer = 0;
    for (std::uint64_t i = 0; i < objects.count(); ++i) {
        auto* snippet = dynamic_cast<CMSnippet*>(objects.at(i));
        if (snippet == nullptr) continue;
        if (std::int32_t failed = handler->deleteSnippetFile(snippet)) {
            answer = failed;
            break;
        }
        auto* project = dynamic_cast<CMProject*>(snippet->getParent());
        if (project != nullptr) {
            {
                CSPropertyAccessorScope accessor(m_appFactory, project, CSPropertyAccessorScope::Lock::Write);
                accessor->removeObject(CMProject::PropSnippets, snippet);
            }
            bool known = false;
            for (CMProject* seen : projects) known = known || seen == project;
            if (!known) projects.push_back(project);
        }
        toGarbage(m_appFactory, snippet);
    }
    for (CMProject* project : projects) postListFetched(m_appFactory, project);
    return answer;
}
