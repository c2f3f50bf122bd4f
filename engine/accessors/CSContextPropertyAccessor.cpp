// The root context and deployment statements by property id.
#include "engine/accessors/CSContextPropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMAutoSaveJumps.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMFormServices.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMVirtualGroup.h"
#include "engine/model/tools/CMDeploymentSQL.h"
#include "engine/model/tools/CMSchedule.h"

namespace {

using Context = CMContext;
using Statement = CMDeploymentSQL;
namespace Rule = CSPropertyRule;

constexpr std::uint32_t kOwnedChild = Rule::Owned | Rule::Parented | Rule::NoClear;
constexpr std::uint32_t kJumps = Rule::Owned | Rule::NoClear;

const CSPropertyRow kContextRows[] = {
    rows::objectGetter<Context>(0, [](Context& m) { return m.getFormServices(); }),
    rows::objectGetter<Context>(1, [](Context& m) { return m.getCoreOptions(); }),
    rows::objects<Context>(2, [](Context& m) { return m.getProjects(); }, kOwnedChild),
    rows::objectGetter<Context>(3, [](Context& m) { return m.getLocalProject(); }),
    rows::objects<Context>(4, [](Context& m) { return m.getSchedules(); }, kOwnedChild),
    rows::objects<Context>(5, [](Context& m) { return m.getVirtualGroups(); }, kOwnedChild),
    rows::objects<Context>(6, [](Context& m) { return m.getFavoriteJumps(); }, kJumps),
    rows::objects<Context>(7, [](Context& m) { return m.getRecentJumps(); }, kJumps),
    rows::objects<Context>(8, [](Context& m) { return m.getContinueJumps(); }, kJumps),
    rows::objects<Context>(9, [](Context& m) { return m.getStartupJumps(); }, kJumps),
};

constexpr CSPropertyHooks kShownText{.getText = [](CMObject* m) { return static_cast<Statement*>(m)->shownText(); }};

const CSPropertyRow kStatementRows[] = {
    rows::readOnly<Statement>(0, [](Statement& m) -> auto& { return m.sqlText; }),
    rows::computed(1, CSPropertyKind::String, &kShownText, Rule::ReadOnly),
    rows::field<Statement>(2, [](Statement& m) -> auto& { return m.selected; }),
    rows::field<Statement>(3, [](Statement& m) -> auto& { return m.sessionStatement; }),
};

}  // namespace

std::span<const CSPropertyRow> CSContextPropertyAccessor::properties() const { return kContextRows; }

std::span<const CSPropertyRow> CSDeploymentSQLPropertyAccessor::properties() const { return kStatementRows; }

bool CSDeploymentSQLPropertyAccessor::getBool(std::int32_t id, std::int32_t index) {
    if (id != 2 && id != 3) return true;
    return CSPropertyAccessorBase::getBool(id, index);
}
