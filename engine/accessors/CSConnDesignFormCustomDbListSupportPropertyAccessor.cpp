// The connection window's form model by property id.
#include "engine/accessors/CSConnDesignFormCustomDbListSupportPropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMServerSettings.h"

namespace {

using Form = CMConnDesignFormCustomDbListSupport;

const CSPropertyRow kFormRows[] = {
    rows::objects<Form>(0, [](Form& m) { return &m.getCustomDbList(); }),
};

}  // namespace

std::span<const CSPropertyRow> CSConnDesignFormCustomDbListSupportPropertyAccessor::properties() const {
    return kFormRows;
}
