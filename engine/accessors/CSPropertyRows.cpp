// The hooks that many property tables share.
#include "engine/accessors/CSPropertyRows.h"

#include <cstdio>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMFile.h"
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

const CSPropertyHooks kFileSizeHooks{
    .getNumber = [](CMObject* m) { return static_cast<CMFile*>(m)->getFileSize(); },
    .setNumber = [](CMObject* m, std::int64_t size) { static_cast<CMFile*>(m)->setFileSize(size); },
};

const CSPropertyHooks kFilePathHooks{
    .getText = [](CMObject* m) { return static_cast<CMFile*>(m)->getPath(); },
    .setText = [](CMObject* m, const std::string& path) { static_cast<CMFile*>(m)->setPath(path); },
};

std::string dateTimeText(const CODateTime& date) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, date.hour,
                  date.minute, date.second);
    return text;
}

}  // namespace rows
