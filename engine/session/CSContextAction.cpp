// Reopening the previous run's windows and opening the auto-connect servers at start-up.
#include "engine/session/CSContextAction.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMAutoSaveJumps.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMServerSettings.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/ICSJumper.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/session/CSJumpManager.h"

namespace {

// The same window: the same place and form object, the same form kinds and equal follow-ups.
bool sameJump(const CMJump& a, const CMJump& b) {
    if (a.formType != b.formType || a.formObjectType != b.formObjectType) return false;
    const CMHolderPath* path = a.getHolderPath();
    const CMHolderPath* otherPath = b.getHolderPath();
    if ((path == nullptr) != (otherPath == nullptr) || (path != nullptr && !path->isEqual(*otherPath))) return false;
    if ((a.getFormObjectJson() == nullptr) != (b.getFormObjectJson() == nullptr) ||
        a.formObjectText() != b.formObjectText()) {
        return false;
    }
    const CMJumpFollowUpInfo* followUp = a.getFollowUpInfo();
    const CMJumpFollowUpInfo* otherFollowUp = b.getFollowUpInfo();
    if ((followUp == nullptr) != (otherFollowUp == nullptr)) return false;
    return followUp == nullptr || followUp->isSameAs(*otherFollowUp);
}

// Hands jumps to the jumper, marking the first that reopens and collecting each failure's number once.
class Reopener {
public:
    explicit Reopener(ICSJumper* jumper) : m_jumper(jumper) {}
    void reopen(CMJump* jump) {
        jump->selectHolder = m_first;
        const std::uint32_t code = m_jumper->jump(jump);
        if (code == 0) {
            m_first = false;
        } else {
            m_codes.insert(code);
        }
    }
    const std::set<std::uint32_t>& codes() const { return m_codes; }

private:
    ICSJumper* m_jumper;
    bool m_first = true;
    std::set<std::uint32_t> m_codes;
};

}  // namespace

std::int32_t CSContextAction::recoverForms(CMContext* context) {
    if (context == nullptr) return 0;
    CSPropertyAccessorScope lock(m_appFactory, context, CSPropertyAccessorScope::Lock::Write);
    std::unique_ptr<ICSJumper> jumper(m_appFactory->getJumperFactory()->createJumper(context));
    // Without a jumper no window can be reopened; the lists stay as they are for a later run.
    if (jumper == nullptr) return 0;

    std::vector<CMJump*> working;
    if (CMAutoSaveJumps* autoSaves = context->getAutoSaveJumps()) working = autoSaves->getJumps()->items();
    std::int32_t option = -1;
    if (CMOptions* options = context->getCoreOptions()) {
        CSPropertyAccessorScope optionsLock(m_appFactory, options, CSPropertyAccessorScope::Lock::Read);
        option = optionsLock->getInt(CMOptions::PropStartUpOption, -1);
    }

    Reopener reopener(jumper.get());
    auto reopenListThenRest = [&](COList<CMJump*>* list) {
        if (list != nullptr) {
            for (CMJump* listed : std::vector<CMJump*>(list->items())) {
                auto same = std::find_if(working.begin(), working.end(),
                                         [listed](CMJump* saved) { return sameJump(*saved, *listed); });
                if (same != working.end()) {
                    CMJump* saved = *same;
                    working.erase(same);
                    reopener.reopen(saved);
                } else {
                    reopener.reopen(listed);
                }
            }
        }
        for (CMJump* saved : working) reopener.reopen(saved);
    };
    switch (option) {
        case 0:
            for (CMJump* saved : working) reopener.reopen(saved);
            break;
        case 1: {
            reopenListThenRest(context->getContinueJumps());
            std::unique_ptr<ICSJumpManager> continues(m_appFactory->getJumpManagerFactory()->create(2, context));
            if (continues != nullptr) {
                continues->removeAllJumps();
                continues->storeJumps();
            }
            break;
        }
        case 2:
            reopenListThenRest(context->getStartupJumps());
            break;
        default:
            break;
    }
    jumper.reset();
    if (reopener.codes().empty()) return 0;
    for (std::uint32_t code : reopener.codes()) discardEngineError(m_appFactory, code);
    return static_cast<std::int32_t>(reportEngineError(
        m_appFactory, "", "There are errors occured when recovering forms, some of the forms are not able to recover"));
}

std::int32_t CSContextAction::openAutoConnectServers(CMContext* context) {
    if (context == nullptr) return 0;
    CSPropertyAccessorScope lock(m_appFactory, context, CSPropertyAccessorScope::Lock::Write);
    std::vector<CMProject*> projects;
    if (context->getLocalProject() != nullptr) projects.push_back(context->getLocalProject());
    for (CMProject* project : context->getProjects()->items()) projects.push_back(project);
    ICSNotificationCenter* centre = m_appFactory->getNotificationCenterFactory()->getShared();
    for (CMProject* project : projects) {
        CSPropertyAccessorScope projectLock(m_appFactory, project, CSPropertyAccessorScope::Lock::Write);
        bool first = true;
        for (CMHolder* holder : std::vector<CMHolder*>(project->getObjects()->items())) {
            auto* server = dynamic_cast<CMServer*>(holder);
            CMServerSettings* settings = server != nullptr ? server->getServerSettings() : nullptr;
            if (settings == nullptr || !settings->isAutoConnect()) continue;
            JumpOpenFormInfo request;
            request.holder = server;
            request.shouldSelectHolder = first;
            request.isNewObject = true;
            centre->postNotification(CSNotificationName::JumpOpenFormForObject, context, &request);
            first = false;
        }
    }
    return 0;
}
