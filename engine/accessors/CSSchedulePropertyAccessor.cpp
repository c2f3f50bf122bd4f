// Schedules by property id.
#include "engine/accessors/CSSchedulePropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/tools/CMSchedule.h"

namespace {

using Schedule = CMSchedule;
namespace Rule = CSPropertyRule;

Schedule& schedule(CMObject* model) { return *static_cast<Schedule*>(model); }

// A file time the fetcher has not filled (month or day 0) reads as the empty text.
std::string fileTimeText(const CODateTime& date) {
    if (date.month == 0 || date.day == 0) return {};
    return rows::dateTimeText(date);
}

constexpr CSPropertyHooks kCreated{.getText = [](CMObject* m) { return fileTimeText(schedule(m).createdDate); }};
constexpr CSPropertyHooks kModified{.getText = [](CMObject* m) { return fileTimeText(schedule(m).modifiedDate); }};
constexpr CSPropertyHooks kAccessed{.getText = [](CMObject* m) { return fileTimeText(schedule(m).accessDate); }};

const CSPropertyRow kScheduleRows[] = {
    rows::field<Schedule>(0, [](Schedule& m) -> auto& { return m.name; }),
    rows::computed(1, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::computed(2, CSPropertyKind::Object, &rows::kVirtualGroupHooks),
    rows::field<Schedule>(3, [](Schedule& m) -> auto& { return m.fileSize; }),
    rows::computed(4, CSPropertyKind::String, &kCreated, Rule::ReadOnly),
    rows::computed(5, CSPropertyKind::String, &kModified, Rule::ReadOnly),
    rows::computed(6, CSPropertyKind::String, &kAccessed, Rule::ReadOnly),
    rows::computed(7, CSPropertyKind::String, &rows::kFilePathHooks),
    rows::field<Schedule>(8, [](Schedule& m) -> auto& { return m.scheduleText; }),
};

}  // namespace

std::span<const CSPropertyRow> CSSchedulePropertyAccessor::properties() const { return kScheduleRows; }
