// The controller's operations of the tool forms: profiles, the connection form's test and the maintenance tab.
// None is guarded in the operation centre; each runs on the calling thread.
#include "bridge/CCDivurur.h"
#include "engine/designforms/maintain/CSMaintainForm.h"
#include "engine/model/CMForm.h"
#include "engine/runtime/CMObject.h"
#include "engine/model/ICSFormProfile.h"
#include "engine/model/tools/CMProfile.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/session/CSConnDesignForm.h"

namespace {

// The test results the connection window shows.
enum ConnTestResult : std::int32_t { Succeeded = 1, Failed = 2, FailedSSH = 3, FailedHTTP = 4 };

// Releases the connection form's working server on every path out of the test.
class TestServerScope {
public:
    explicit TestServerScope(ICSConnDesignForm* form) : m_form(form) { m_form->prepareTestServer(); }
    ~TestServerScope() { m_form->releaseTestServer(); }
    TestServerScope(const TestServerScope&) = delete;
    TestServerScope& operator=(const TestServerScope&) = delete;

private:
    ICSConnDesignForm* m_form;
};

}  // namespace

bool CCDivurur::formProfileLoad(ICSForm* form, CMObject* profile, const std::string& path) {
    auto* profiles = dynamic_cast<ICSFormProfile*>(form);
    if (profiles == nullptr) return false;
    auto* record = dynamic_cast<CMProfile*>(profile);
    if (record == nullptr && path.empty()) return false;
    const std::int32_t code = profiles->loadProfile(record, path);
    notifyFormError(code, form);
    return code == 0;
}

bool CCDivurur::formProfileSave(ICSForm* form) {
    auto* profiles = dynamic_cast<ICSFormProfile*>(form);
    if (profiles == nullptr) return false;
    const std::int32_t code = profiles->saveProfile();
    notifyFormError(code, form);
    return code == 0;
}

bool CCDivurur::formProfileSaveAs(ICSForm* form, const std::string& name) {
    auto* profiles = dynamic_cast<ICSFormProfile*>(form);
    if (profiles == nullptr) return false;
    const std::int32_t code = profiles->saveProfileAs(name);
    notifyFormError(code, form);
    return code == 0;
}

std::int32_t CCDivurur::connFormTestConnection(ICSForm* form) {
    auto* connForm = dynamic_cast<ICSConnDesignForm*>(form);
    if (connForm == nullptr || m_appFactory == nullptr) return 0;
    TestServerScope working(connForm);
    const std::int32_t code = connForm->execTestConnectionOp();
    if (code == 0) return Succeeded;

    ICSErrorCenter* errors = m_appFactory->getErrorCenterFactory()->getShared();
    std::string name;
    std::string message;
    errors->getError(code, name, message);
    std::int32_t result = Failed;
    if (name == CSErrorName::CCErrorSSH) {
        result = FailedSSH;
    } else if (name == CSErrorName::CCErrorHTTP) {
        result = FailedHTTP;
    }
    // The window shows the message beside the test button; the entry must not stay behind to be shown again.
    errors->takeError(code, name, message);
    postNotification(CSNotificationName::CCConnFormTestConnectionFailed, form, message.data());
    return result;
}

void CCDivurur::connFormSetProject(ICSForm* form, CMObject* project) {
    if (auto* connForm = dynamic_cast<ICSConnDesignForm*>(form)) connForm->setServerParent(dynamic_cast<CMBase*>(project));
}

void CCDivurur::maintainFormExecute(ICSForm* form) {
    auto* maintain = dynamic_cast<ICSMaintainForm*>(form);
    if (maintain == nullptr) return;
    notifyError(maintain->execute(), maintain->getModel());
}

void CCDivurur::maintainFormExecuteWithRowCounts(ICSForm* form) {
    if (auto* maintain = dynamic_cast<ICSMaintainForm*>(form)) maintain->fetchRowsCount();
}

CMObject* CCDivurur::maintainFormModel(ICSForm* form) {
    auto* maintain = dynamic_cast<ICSMaintainForm*>(form);
    return maintain != nullptr ? maintain->getModel() : nullptr;
}
