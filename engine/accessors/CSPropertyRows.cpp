// The hooks that many property tables share.
#include "engine/accessors/CSPropertyRows.h"

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMVirtualGroup.h"

namespace rows {

const CSPropertyHooks kDisplayNameHooks{
    .getText = [](CMObject* m) { return static_cast<CMBase*>(m)->getName(); },
};

const CSPropertyHooks kVirtualGroupHooks{
    .accepts = &isA<CMVirtualGroup>,
    .getRef = [](CMObject* m) -> CMObject* { return static_cast<CMBase*>(m)->getVirtualGroup(); },
    .setRef = [](CMObject* m, CMObject* group) {
        static_cast<CMBase*>(m)->setVirtualGroup(static_cast<CMVirtualGroup*>(group));
    },
};

const CSPropertyHooks kSystemItemHooks{
    .getFlag = [](CMObject* m) {
        const auto* candidate = dynamic_cast<const ICMSystemItemCandidate*>(m);
        return candidate != nullptr && candidate->isSystemItem();
    },
};

}  // namespace rows
