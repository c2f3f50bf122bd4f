// The controller's bridges between tool windows and their engine forms (recovery, batch jobs, console, schema
// analysis), the exported connection files, and the command line's two questions to the command manager.
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "bridge/CCDivurur.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMAutoSaveJumps.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMForm.h"
#include "engine/model/ICSAutomationDesignForm.h"
#include "engine/model/ICSSchemaAnalysisForm.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSCommandManager.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/session/CSConnImportExportService.h"
#include "engine/session/CSConsoleForm.h"
#include "engine/session/ICSRecoverForm.h"

// The console output feeds: one observer of a console model's log lines per started form. Deleting an observer
// waits for a delivery running on another thread, so a feed never runs after its form has closed.
class CCDivurur::ConsoleOutputs {
public:
    ~ConsoleOutputs() {
        for (auto& [form, observer] : m_observers) delete observer;
    }
    void set(ICSForm* form, ICSObserver* observer) {
        ICSObserver* previous = nullptr;
        {
            std::lock_guard lock(m_mutex);
            ICSObserver*& slot = m_observers[form];
            previous = slot;
            slot = observer;
        }
        delete previous;
    }
    void end(ICSForm* form) {
        ICSObserver* observer = nullptr;
        {
            std::lock_guard lock(m_mutex);
            auto found = m_observers.find(form);
            if (found == m_observers.end()) return;
            observer = found->second;
            m_observers.erase(found);
        }
        delete observer;
    }

private:
    std::mutex m_mutex;
    std::map<ICSForm*, ICSObserver*> m_observers;
};

std::shared_ptr<CCDivurur::ConsoleOutputs> CCDivurur::makeConsoleOutputs() { return std::make_shared<ConsoleOutputs>(); }

namespace {

template <class Form>
Form* formAs(ICSForm* form) {
    return dynamic_cast<Form*>(form);
}

ICSAutomationDesignForm* automationForm(ICSForm* form) { return formAs<ICSAutomationDesignForm>(form); }
ICSConsoleForm* consoleForm(ICSForm* form) { return formAs<ICSConsoleForm>(form); }

}  // namespace

// ---- Recovery.

bool CCDivurur::hasAutoSaveJumps() {
    CMAutoSaveJumps* jumps = m_context != nullptr ? m_context->getAutoSaveJumps() : nullptr;
    if (jumps == nullptr) return false;
    ICSPropertyAccessor* accessor = createAccessor(jumps, AccessorLock::Read);
    const bool any = jumps->jumpCount() > 0;
    propertyAccessorRelease(accessor);
    return any;
}

void CCDivurur::recoverFormLoadEntries(ICSForm* form) {
    if (auto* recover = formAs<ICSRecoverForm>(form)) recover->loadEntries();
}

void CCDivurur::recoverFormDiscardAll(ICSForm* form) {
    if (auto* recover = formAs<ICSRecoverForm>(form)) recover->discardAll();
}

void CCDivurur::recoverFormDiscardUnchosen(ICSForm* form) {
    if (auto* recover = formAs<ICSRecoverForm>(form)) recover->discardUnchosen();
}

// ---- The batch-job designer.

bool CCDivurur::automationFormSendTestMail(ICSForm* form) {
    ICSAutomationDesignForm* automation = automationForm(form);
    if (automation == nullptr) return false;
    const std::int32_t code = automation->sendTestMail();
    notifyError(code, form->getModel());
    return code == 0;
}

bool CCDivurur::automationFormPrepareRun(ICSForm* form, std::vector<std::string>& eventNames) {
    ICSAutomationDesignForm* automation = automationForm(form);
    if (automation == nullptr) return false;
    const std::int32_t code = automation->prepareRun(eventNames);
    notifyError(code, form->getModel());
    return code == 0;
}

bool CCDivurur::automationFormRun(ICSForm* form) {
    ICSAutomationDesignForm* automation = automationForm(form);
    if (automation == nullptr) return false;
    const std::int32_t code = automation->run();
    notifyError(code, form->getModel());
    return code == 0;
}

bool CCDivurur::automationFormAddSchedule(ICSForm* form, AutomationScheduleCallback callback) {
    ICSAutomationDesignForm* automation = automationForm(form);
    if (automation == nullptr) return false;
    const std::int32_t code = automation->addSchedule(std::move(callback));
    notifyError(code, form->getModel());
    return code == 0;
}

bool CCDivurur::automationFormRemoveSchedule(ICSForm* form) {
    ICSAutomationDesignForm* automation = automationForm(form);
    if (automation == nullptr) return false;
    const std::int32_t code = automation->removeSchedule();
    notifyError(code, form->getModel());
    return code == 0;
}

std::vector<std::int32_t> CCDivurur::automationFormAvailableJobTypes(ICSForm* form) {
    ICSAutomationDesignForm* automation = automationForm(form);
    return automation != nullptr ? automation->availableJobTypes() : std::vector<std::int32_t>{};
}

std::vector<CMObject*> CCDivurur::automationFormAvailableJobs(ICSForm* form, CMBase* object, std::int32_t jobType) {
    ICSAutomationDesignForm* automation = automationForm(form);
    return automation != nullptr ? automation->availableJobs(object, jobType) : std::vector<CMObject*>{};
}

std::vector<std::int32_t> CCDivurur::automationFormConnTypesForJobType(ICSForm* form, std::int32_t jobType) {
    ICSAutomationDesignForm* automation = automationForm(form);
    return automation != nullptr ? automation->connTypesForJobType(jobType) : std::vector<std::int32_t>{};
}

std::int32_t CCDivurur::automationFormSelectJob(ICSForm* form, CMObject* job, std::int32_t position) {
    ICSAutomationDesignForm* automation = automationForm(form);
    return automation != nullptr ? automation->selectJob(job, position) : 0;
}

void CCDivurur::automationFormUnselectJob(ICSForm* form, CMObject* job) {
    if (ICSAutomationDesignForm* automation = automationForm(form)) automation->unselectJob(job);
}

void CCDivurur::automationFormMoveSelectedJob(ICSForm* form, CMObject* job, std::int32_t offset) {
    if (ICSAutomationDesignForm* automation = automationForm(form)) automation->moveSelectedJob(job, offset);
}

std::int32_t CCDivurur::automationFormSelectedJobChanged(ICSForm* form, CMObject* job) {
    ICSAutomationDesignForm* automation = automationForm(form);
    return automation != nullptr ? automation->selectedJobChanged(job) : 0;
}

void CCDivurur::automationFormSetUseAttachment(ICSForm* form, CMObject* job, bool use) {
    if (ICSAutomationDesignForm* automation = automationForm(form)) automation->setUseAttachment(job, use);
}

// ---- The console.

bool CCDivurur::consoleFormStart(ICSForm* form, CMObject* object, CMConnSession* session, ConsoleOutput output) {
    ICSConsoleForm* console = consoleForm(form);
    if (console == nullptr || m_appFactory == nullptr) return false;
    if (output) {
        ICSObserver* feed = m_appFactory->getNotificationCenterFactory()->getShared()->addObserver(
            CSNotificationName::CSConsoleFormUpdateMessageLog, form->getModel(),
            [output = std::move(output)](std::string, void*, void* userInfo) {
                if (userInfo != nullptr) output(static_cast<const char*>(userInfo));
            });
        m_consoleOutputs->set(form, feed);
    } else {
        m_consoleOutputs->end(form);
    }
    console->setup(dynamic_cast<CMBase*>(object), session, nullptr);
    return true;
}

void CCDivurur::consoleFormEndOutput(ICSForm* form) { m_consoleOutputs->end(form); }

bool CCDivurur::consoleFormAddLine(ICSForm* form, const std::string& line) {
    ICSConsoleForm* console = consoleForm(form);
    return console != nullptr && console->handleInput(line);
}

void CCDivurur::consoleFormExecute(ICSForm* form) {
    if (ICSConsoleForm* console = consoleForm(form)) console->run();
}

void CCDivurur::consoleFormCancel(ICSForm* form) {
    if (ICSConsoleForm* console = consoleForm(form)) console->stop();
}

std::string CCDivurur::consoleFormPrompt(ICSForm* form) {
    ICSConsoleForm* console = consoleForm(form);
    return console != nullptr ? console->prompt() : std::string{};
}

std::string CCDivurur::consoleFormHistoryPrevious(ICSForm* form, bool move) {
    ICSConsoleForm* console = consoleForm(form);
    return console != nullptr ? console->previousHistoryEntry(move) : std::string{};
}

std::string CCDivurur::consoleFormHistoryNext(ICSForm* form, bool move) {
    ICSConsoleForm* console = consoleForm(form);
    return console != nullptr ? console->nextHistoryEntry(move) : std::string{};
}

// ---- Exported connection files.

bool CCDivurur::exportConnections(const std::vector<CMObject*>& connections, const std::string& path,
                                  std::int32_t option) {
    if (m_appFactory == nullptr) return false;
    std::unique_ptr<ICSConnImportExportService> service(
        m_appFactory->getConnImportExportServiceFactory()->create(m_context));
    if (!service) return false;
    std::vector<CMBase*> servers;
    servers.reserve(connections.size());
    for (CMObject* connection : connections) {
        if (auto* server = dynamic_cast<CMBase*>(connection)) servers.push_back(server);
    }
    const std::int32_t code = service->exportConnections(servers, path, option != 0);
    notifyError(code, nullptr);
    return code == 0;
}

bool CCDivurur::importConnections(const std::string& path, const NameClashCallback& nameClash) {
    if (m_appFactory == nullptr) return false;
    std::unique_ptr<ICSConnImportExportService> service(
        m_appFactory->getConnImportExportServiceFactory()->create(m_context));
    if (!service) return false;
    const std::int32_t code = service->importConnections(path, nameClash);
    notifyError(code, nullptr);
    return code == 0;
}

// ---- The command line.

bool CCDivurur::isCommandLineRun(const std::vector<std::string>& arguments) {
    if (m_appFactory == nullptr) return false;
    std::unique_ptr<ICSCommandManager> manager(m_appFactory->getCommandManagerFactory()->create(m_context));
    return manager != nullptr && manager->isCommandLineRun(arguments);
}

bool CCDivurur::runCommandLine(const std::vector<std::string>& arguments) {
    if (m_appFactory == nullptr) return false;
    std::unique_ptr<ICSCommandManager> manager(m_appFactory->getCommandManagerFactory()->create(m_context));
    if (manager == nullptr) return false;
    const std::int32_t code = manager->run(arguments);
    // The command manager has written the failure to its log; a run without windows shows nothing.
    errorDiscard(code);
    return code == 0;
}

// ---- Schema analysis.

void CCDivurur::schemaAnalysisFormPrepare(ICSForm* form) {
    if (auto* analysis = formAs<ICSSchemaAnalysisForm>(form)) notifyError(analysis->prepare(), form->getModel());
}

std::int64_t CCDivurur::schemaAnalysisFormChart(ICSForm* form) {
    if (formAs<ICSSchemaAnalysisForm>(form) == nullptr) return 0;
    ICSPropertyAccessor* accessor = createAccessor(form->getModel(), AccessorLock::Read);
    if (accessor == nullptr) return 0;
    const std::int64_t chart = accessor->getInt64(ICSSchemaAnalysisForm::kChartProperty, -1);
    propertyAccessorRelease(accessor);
    return chart;
}
