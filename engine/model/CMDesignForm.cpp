// Design-form models: their owned copies, reset and the connection window's custom database list.
#include "engine/model/CMDesignForm.h"

#include "engine/model/CMServer.h"
#include "engine/model/CMServerSettings.h"
#include "engine/runtime/ObjectTypes.h"

CMDesignForm::~CMDesignForm() {
    if (!ownsCopies) return;
    if (editedObject != uneditedObject) delete editedObject;
    delete uneditedObject;
}

std::int32_t CMDesignForm::reset() {
    prepared = false;
    preparationBlocked = true;
    return 0;
}

std::int32_t CMDesignForm::blockPreparation() {
    prepared = false;
    preparationBlocked = true;
    return 0;
}

CMConnDesignFormCustomDbListSupport::CMConnDesignFormCustomDbListSupport()
    : CMDesignForm(ObjectType::CMConnDesignFormCustomDbListSupport) {}

CMConnDesignFormCustomDbListSupport::~CMConnDesignFormCustomDbListSupport() { deleteAllElements(customDbList_); }

std::int32_t CMDesignForm::serverAttribute() const {
    const CMServer* server = findAncestorOfType<CMServer>(dynamic_cast<CMBase*>(editedObject));
    return server != nullptr ? server->getServerType() : 0;
}

std::uint64_t CMDesignForm::serverVersion() const {
    const CMServer* server = findAncestorOfType<CMServer>(dynamic_cast<CMBase*>(editedObject));
    if (server == nullptr) return 0;
    // The kind's own record, else the number the last session opened on the server learnt.
    const std::uint64_t version = server->getServerVersion();
    return version != 0 ? version : server->getServerVersionNumber();
}
