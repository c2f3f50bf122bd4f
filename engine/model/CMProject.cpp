// Projects: the servers are their child holders; virtual groups are owned in a list of their own.
#include "engine/model/CMProject.h"

#include "engine/model/CMModel.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMSnippet.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/runtime/ObjectTypes.h"

CMProject::CMProject()
    : CMHolder(ObjectType::CMProject),
      virtualGroups_(std::make_unique<COObjectList<CMVirtualGroup>>()),
      otherVirtualGroups_(std::make_unique<COObjectList<CMVirtualGroup>>()),
      models_(std::make_unique<COObjectList<CMModel>>()),
      snippets_(std::make_unique<COObjectList<CMSnippet>>()) {}

CMProject::~CMProject() {
    deleteChildHoldersOfType<CMServer>();
    models_->deleteAll();
    snippets_->deleteAll();
    virtualGroups_->deleteAll();
    otherVirtualGroups_->deleteAll();
}

COList<CMVirtualGroup*>* CMProject::getVirtualGroups() const { return virtualGroups_.get(); }

COList<CMVirtualGroup*>* CMProject::getOtherVirtualGroups() const { return otherVirtualGroups_.get(); }

COList<CMModel*>* CMProject::getModels() const { return models_.get(); }

COList<CMSnippet*>* CMProject::getSnippets() const { return snippets_.get(); }

void CMProject::insertSnippet(CMSnippet* snippet, std::int32_t index) {
    if (snippet == nullptr) return;
    snippet->setParent(this);
    insertByIndex<CMSnippet*>(*snippets_, snippet, index);
}

void CMProject::removeSnippet(CMSnippet* snippet) {
    if (snippet == nullptr) return;
    snippet->setParent(nullptr);
    snippets_->remove(snippet);
}
