// Design-form models: reset and the connection window's custom database list.
#include "engine/model/CMDesignForm.h"

#include "engine/model/CMServerSettings.h"
#include "engine/runtime/ObjectTypes.h"

std::int32_t CMDesignForm::reset() {
    designMode = DesignNew;
    editedObject = nullptr;
    uneditedObject = nullptr;
    designedObject = nullptr;
    return 0;
}

CMConnDesignFormCustomDbListSupport::CMConnDesignFormCustomDbListSupport()
    : CMDesignForm(ObjectType::CMConnDesignFormCustomDbListSupport) {}

CMConnDesignFormCustomDbListSupport::~CMConnDesignFormCustomDbListSupport() { deleteAllElements(customDbList_); }
