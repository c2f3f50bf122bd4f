// Profiles, model files and virtual groups by property id.
#include "engine/accessors/CSProfilePropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMModel.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tools/CMProfile.h"

namespace {

using Group = CMVirtualGroup;
namespace Rule = CSPropertyRule;

// A file object's date as the accessors answer it; an unset date (year 0) answers the empty text.
std::string dateText(const CODateTime& date) {
    if (date.year == 0) return {};
    return rows::dateTimeText(date);
}

CMFile& file(CMObject* model) { return *static_cast<CMFile*>(model); }

constexpr CSPropertyHooks kCloud{
    .getFlag = [](CMObject* m) { return file(m).isCloudFile(); },
    .setFlag = [](CMObject* m, bool value) { file(m).setCloudFile(value); },
};
constexpr CSPropertyHooks kDirty{
    .getFlag = [](CMObject* m) { return file(m).isDirty(); },
    .setFlag = [](CMObject* m, bool value) { file(m).setDirty(value); },
};
constexpr CSPropertyHooks kCreatedBy{
    .getText = [](CMObject* m) { return file(m).getCreatedBy(); },
    .setText = [](CMObject* m, const std::string& value) { file(m).setCreatedBy(value); },
};
constexpr CSPropertyHooks kModifiedBy{
    .getText = [](CMObject* m) { return file(m).getModifiedBy(); },
    .setText = [](CMObject* m, const std::string& value) { file(m).setModifiedBy(value); },
};
constexpr CSPropertyHooks kCreatedTime{
    .getNumber = [](CMObject* m) { return file(m).getCreatedTime(); },
    .setNumber = [](CMObject* m, std::int64_t value) { file(m).setCreatedTime(value); },
};
constexpr CSPropertyHooks kModifiedTime{
    .getNumber = [](CMObject* m) { return file(m).getModifiedTime(); },
    .setNumber = [](CMObject* m, std::int64_t value) { file(m).setModifiedTime(value); },
};
constexpr CSPropertyHooks kProfileCreated{
    .getText = [](CMObject* m) { return dateText(static_cast<CMProfile*>(m)->createdDate); }};
constexpr CSPropertyHooks kProfileModified{
    .getText = [](CMObject* m) { return dateText(static_cast<CMProfile*>(m)->modifiedDate); }};
constexpr CSPropertyHooks kModelCreated{
    .getText = [](CMObject* m) { return dateText(static_cast<CMModel*>(m)->createdDate); }};
constexpr CSPropertyHooks kModelModified{
    .getText = [](CMObject* m) { return dateText(static_cast<CMModel*>(m)->modifiedDate); }};
constexpr CSPropertyHooks kModelAccessed{
    .getText = [](CMObject* m) { return dateText(static_cast<CMModel*>(m)->accessDate); }};

const CSPropertyRow kProfileRows[] = {
    rows::field<CMProfile>(0, [](CMProfile& m) -> auto& { return m.name; }),
    rows::computed(1, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::computed(2, CSPropertyKind::Object, &rows::kVirtualGroupHooks),
    rows::computed(3, CSPropertyKind::Int64, &rows::kFileSizeHooks),
    rows::computed(4, CSPropertyKind::String, &kProfileCreated, Rule::ReadOnly),
    rows::computed(5, CSPropertyKind::String, &kProfileModified, Rule::ReadOnly),
    rows::computed(6, CSPropertyKind::String, &rows::kFilePathHooks),
};

const CSPropertyRow kModelRows[] = {
    rows::field<CMModel>(0, [](CMModel& m) -> auto& { return m.oldName; }),
    rows::field<CMModel>(1, [](CMModel& m) -> auto& { return m.name; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::computed(3, CSPropertyKind::Object, &rows::kVirtualGroupHooks),
    rows::computed(4, CSPropertyKind::Int64, &rows::kFileSizeHooks),
    rows::computed(5, CSPropertyKind::String, &kModelCreated, Rule::ReadOnly),
    rows::computed(6, CSPropertyKind::String, &kModelModified, Rule::ReadOnly),
    rows::computed(7, CSPropertyKind::String, &kModelAccessed, Rule::ReadOnly),
    rows::computed(8, CSPropertyKind::String, &rows::kFilePathHooks),
    rows::field<CMModel>(9, [](CMModel& m) -> auto& { return m.number; }),
    rows::readOnly<CMModel>(10, [](CMModel& m) -> auto& { return m.designerFlag; }),
    rows::computed(11, CSPropertyKind::Bool, &kCloud),
    rows::computed(12, CSPropertyKind::Bool, &kDirty),
    rows::computed(13, CSPropertyKind::String, &kCreatedBy),
    rows::computed(14, CSPropertyKind::String, &kModifiedBy),
    rows::computed(15, CSPropertyKind::Int64, &kCreatedTime),
    rows::computed(16, CSPropertyKind::Int64, &kModifiedTime),
    rows::field<CMModel>(17, [](CMModel& m) -> auto& { return m.cloudValue; }),
};

constexpr CSPropertyHooks kGroupCloud{
    .getFlag = [](CMObject* m) { return static_cast<Group*>(m)->isCloudGroup(); },
    .setFlag = [](CMObject* m, bool value) { static_cast<Group*>(m)->setCloudGroup(value); },
};

const CSPropertyRow kGroupRows[] = {
    rows::field<Group>(0, [](Group& m) -> auto& { return m.name; }),
    rows::computed(1, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Group>(2, [](Group& m) -> auto& { return m.kind; }),
    rows::objects<Group>(3, [](Group& m) { return m.getMembers(); }, Rule::NoClear),
    rows::computed(4, CSPropertyKind::Bool, &kGroupCloud),
    rows::field<Group>(5, [](Group& m) -> auto& { return m.cloudDirty; }),
    rows::field<Group>(6, [](Group& m) -> auto& { return m.cloudFlag; }),
    rows::field<Group>(7, [](Group& m) -> auto& { return m.cloudText1; }),
    rows::field<Group>(8, [](Group& m) -> auto& { return m.cloudText2; }),
    rows::field<Group>(9, [](Group& m) -> auto& { return m.cloudValue1; }),
    rows::field<Group>(10, [](Group& m) -> auto& { return m.cloudValue2; }),
    rows::field<Group>(11, [](Group& m) -> auto& { return m.cloudValue3; }),
};

}  // namespace

std::span<const CSPropertyRow> CSProfilePropertyAccessor::properties() const { return kProfileRows; }

std::span<const CSPropertyRow> CSModelPropertyAccessor::properties() const { return kModelRows; }

std::span<const CSPropertyRow> CSVirtualGroupPropertyAccessor::properties() const { return kGroupRows; }
