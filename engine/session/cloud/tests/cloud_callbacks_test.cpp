// The cloud-sync library's callbacks, fired the way the library fires them (through the groups registered with the
// library's stand-in) against a stand-in of the cloud centre: the sign-in group's guards, announcements and
// background transfers, and the client-project group's listing, adding, updating, renaming and removing of the
// context's projects, with handles checked against the context's projects.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cloud/divurursync/ksy.h"
#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDivururCloudContextInfo.h"
#include "engine/model/CMFormServices.h"
#include "engine/model/CMProject.h"
#include "engine/model/ICSForm.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/CSDivururCloudResponder.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSDivururIDCenter.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSThreadCenter.h"
#include "engine/session/cloud/CSDivururCloudCallbackHandler.h"
#include "engine/session/cloud/CSDivururSyncClientProjectCallbacks.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"

namespace corelline::test {
namespace {

ICSAppFactory* app() { return CSAppFactory::instance(); }

// The engine events of one name, copied as they arrive, with a bounded wait for those posted on other threads.
class EventRecorder {
public:
    struct Event {
        void* subject;
        std::string payload;
    };
    explicit EventRecorder(const std::string& name)
        : m_observer(app()->getNotificationCenterFactory()->getShared()->addObserver(
              name, nullptr, [this](std::string, void* subject, void* info) {
                  std::lock_guard<std::mutex> lock(m_mutex);
                  m_events.push_back({subject, info != nullptr ? static_cast<const char*>(info) : ""});
                  m_changed.notify_all();
              })) {}
    std::vector<Event> events() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    // The events once there are at least `count`, or what came within the bound.
    std::vector<Event> waitFor(std::size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(20), [&] { return m_events.size() >= count; });
        return m_events;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Event> m_events;
    std::unique_ptr<ICSObserver> m_observer;
};

// Stands in for the cloud collaboration engine's centre, which a later part of the system builds: it owns a library
// context, a responder, the callback handler, the project index, and downloads the users' avatars the way the
// centre's action does (through the library, reporting the failure and announcing the completion).
class StandInCloudCenter final : public ICSDivururCloudCenter, public ICSDivururCloudAction {
public:
    explicit StandInCloudCenter(std::int32_t accountKind = 0)
        : responderObject(app(), &context), handler(app(), &context) {
        handler.registerCallbacks();
        data = ksy_create_data(static_cast<ICSDivururCloudCenter*>(this), accountKind);
    }
    ~StandInCloudCenter() override { ksy_free_data(data); }

    bool isSignedIn() override { return true; }
    std::string accountIdentifier() override { return "u1"; }
    ICSDivururCloudAction* cloudAction() override { return this; }
    CSDivururCloudResponder* responder() override { return &responderObject; }
    CSDivururCloudCallbackHandler* getCallbackHandler() override { return &handler; }
    CMContext* getProjectContext() override { return &context; }
    CMDivururCloudContextInfo* getCloudContextInfo() override { return &info; }
    std::int32_t saveLoginData() override {
        ++loginDataSaves;
        return 0;
    }
    std::int32_t deleteServer(CMServer*) override { return 0; }
    std::int32_t copyServer(CMServer*, CMProject*, CMServer**) override { return 0; }
    std::int32_t moveServer(CMServer*, CMProject*, CMServer**) override { return 0; }
    std::int32_t downloadUserAvatarsInJson(const std::string& json, void* callerValue, void* group) override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            downloadedJson.push_back(json);
        }
        ksy_json* result = nullptr;
        std::int32_t code = 0;
        std::string text;
        if (ksy_user_info_download_user_avatars_in_json_og(data, json.c_str(), group, &result) == KSY_OK) {
            text = ksy_json_get_string(result);
        } else {
            code = static_cast<std::int32_t>(reportEngineError(app(), "", ksy_last_error(data)));
            lastCode = code;
        }
        ksy_user_info_download_user_avatars_in_json_free(result);
        responderObject.downloadUserAvatarsInJsonCompleted(CSDivururCloudResponder::responderKind(data->account_kind),
                                                           callerValue, text);
        return code;
    }

    CMContext context;
    CMDivururCloudContextInfo info;
    CSDivururCloudResponder responderObject;
    CSDivururCloudCallbackHandler handler;
    struct_ksy_data* data = nullptr;
    int loginDataSaves = 0;
    std::mutex mutex;
    std::vector<std::string> downloadedJson;
    std::atomic<std::int32_t> lastCode{0};
};

// ---- The sign-in group.

TEST(CloudSignInCallbacksTest, NullContextsAndANullJsonTextDoNothing) {
    StandInCloudCenter centre;
    const ksy_callbacks_auth callbacks = ksy_global_callback_auth();
    EventRecorder info(CSNotificationName::DivururCloudAccountInfoChanged);
    EventRecorder agreement(CSNotificationName::DivururCloudAccountShowAgreement);
    EventRecorder avatars(CSNotificationName::DivururCloudAccountDownloadUserAvatarsInJsonCompleted);
    for (ksy_cb_context callback :
         {callbacks.save_login_data, callbacks.send_device_identifier, callbacks.download_avatar_async,
          callbacks.show_agreement, callbacks.show_verify_email, callbacks.show_login_expired,
          callbacks.show_google_2fa}) {
        ASSERT_NE(callback, nullptr);
        callback(nullptr);
    }
    callbacks.download_user_avatars_in_json_async(nullptr, "[]", nullptr);
    callbacks.download_user_avatars_in_json_async(centre.data, nullptr, nullptr);
    EXPECT_EQ(centre.loginDataSaves, 0);
    EXPECT_TRUE(agreement.events().empty());
    EXPECT_TRUE(info.events().empty());
    EXPECT_TRUE(avatars.events().empty());
    std::lock_guard<std::mutex> lock(centre.mutex);
    EXPECT_TRUE(centre.downloadedJson.empty());
}

struct Announcement {
    ksy_cb_context ksy_callbacks_auth::*callback;
    const char* event;
};

TEST(CloudSignInCallbacksTest, AnnouncementsReachTheWindowsForTheCloudAccountOnly) {
    const std::vector<Announcement> cases = {
        {&ksy_callbacks_auth::show_agreement, CSNotificationName::DivururCloudAccountShowAgreement},
        {&ksy_callbacks_auth::show_verify_email, CSNotificationName::DivururCloudAccountShowVerifyEmail},
        {&ksy_callbacks_auth::show_login_expired, CSNotificationName::DivururCloudAccountShowLoginExpired},
        {&ksy_callbacks_auth::show_google_2fa, CSNotificationName::DivururCloudAccountShowGoogle2FA},
    };
    StandInCloudCenter cloud(0);
    StandInCloudCenter other(3);
    const ksy_callbacks_auth callbacks = ksy_global_callback_auth();
    for (const Announcement& c : cases) {
        EventRecorder events(c.event);
        (callbacks.*c.callback)(cloud.data);
        (callbacks.*c.callback)(other.data);
        EXPECT_EQ(events.events().size(), 1u) << c.event;
    }
    callbacks.save_login_data(cloud.data);
    EXPECT_EQ(cloud.loginDataSaves, 1);
}

TEST(CloudSignInCallbacksTest, EveryAvatarRequestAnnouncesTheAccountOnceThoughTheDownloadFails) {
    StandInCloudCenter centre;
    EventRecorder info(CSNotificationName::DivururCloudAccountInfoChanged);
    const ksy_callbacks_auth callbacks = ksy_global_callback_auth();
    callbacks.download_avatar_async(centre.data);
    callbacks.download_avatar_async(centre.data);
    EXPECT_EQ(info.waitFor(2).size(), 2u);
}

TEST(CloudSignInCallbacksTest, UserAvatarsUseTheirOwnCopyAndAFailureLeavesNoErrorBehind) {
    StandInCloudCenter centre;
    EventRecorder completed(CSNotificationName::DivururCloudAccountDownloadUserAvatarsInJsonCompleted);
    const ksy_callbacks_auth callbacks = ksy_global_callback_auth();
    const std::string json = "[{\"user_id\":\"u2\"},{\"user_id\":\"u3\"}]";
    int callerValue = 0;
    // The library frees its buffer as soon as the callback returned.
    char* buffer = new char[json.size() + 1];
    std::memcpy(buffer, json.c_str(), json.size() + 1);
    callbacks.download_user_avatars_in_json_async(centre.data, buffer, &callerValue);
    std::memset(buffer, 'x', json.size());
    delete[] buffer;

    const std::vector<EventRecorder::Event> events = completed.waitFor(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].subject, &callerValue);
    EXPECT_EQ(events[0].payload, "");
    {
        std::lock_guard<std::mutex> lock(centre.mutex);
        ASSERT_EQ(centre.downloadedJson.size(), 1u);
        EXPECT_EQ(centre.downloadedJson[0], json);
    }
    // The work item removes the failure's entry right after the download returned.
    const std::int32_t code = centre.lastCode.load();
    ASSERT_NE(code, 0);
    std::string title;
    std::string message;
    for (int i = 0; i < 2000 && app()->getErrorCenterFactory()->getShared()->getError(code, title, message); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(app()->getErrorCenterFactory()->getShared()->getError(code, title, message));
}

// ---- The client-project group.

// A form that relates to one object, standing in for an open designer of a project.
class RelatedForm final : public ICSForm {
public:
    explicit RelatedForm(CMBase* object) : m_object(object) {}
    CMForm* getModel() override { return nullptr; }
    CMBase* getObject() override { return m_object; }
    void setObject(CMBase*) override {}
    bool isRelatedTo(CMBase* object) override { return object == m_object; }
    std::int32_t open() override { return 0; }
    std::int32_t close() override { return 0; }
    void performCommand(CMVariantMap*) override {}

private:
    CMBase* m_object;
};

// A library project record with its string handles.
struct Record {
    Record(const std::string& name, const std::string& projectId, const std::string& userId = "u1",
           const std::string& accountId = "acc") {
        ksy_string_set(&user, userId.c_str());
        ksy_string_set(&account, accountId.c_str());
        ksy_string_set(&id, projectId.c_str());
        ksy_string_set(&projectName, name.c_str());
        ksy_string_set(&roleText, "owner");
        record = {nullptr, &user, &account, &id, &projectName, 1, &roleText, nullptr, 4};
    }
    ksy_string user, account, id, projectName, roleText;
    ksy_project record{};
};

class CloudClientProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        logged.clear();
        CSDivururCloudCallbackHandler::setDebugLogHook([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logged.push_back(line);
        });
    }
    void TearDown() override { CSDivururCloudCallbackHandler::setDebugLogHook({}); }

    CMProject* add(const std::string& name, const std::string& projectId, std::int32_t* code = nullptr) {
        Record record(name, projectId);
        void* created = nullptr;
        void* existing = nullptr;
        const std::int32_t result = callbacks.add_project(centre.data, &record.record, &created, &existing);
        if (code != nullptr) *code = result;
        return static_cast<CMProject*>(result == 0 ? created : existing);
    }
    std::vector<CMProject*> projects() {
        std::vector<CMProject*> found;
        for (std::uint64_t i = 0; i < centre.context.getProjects()->count(); ++i)
            found.push_back(static_cast<CMProject*>(centre.context.getProjects()->at(i)));
        return found;
    }

    TempDir home;
    ScopedEnvironment data{"XDG_DATA_HOME", home.path().c_str()};
    StandInCloudCenter centre;
    ksy_callbacks_client_project callbacks = ksy_global_callback_client_project();
    std::mutex logMutex;
    std::vector<std::string> logged;
};

TEST_F(CloudClientProjectTest, AddingMakesACloudProjectAndADuplicateHandsOutTheExistingOne) {
    std::int32_t code = -1;
    CMProject* alpha = add("Alpha", "p1", &code);
    EXPECT_EQ(code, 0);
    ASSERT_NE(alpha, nullptr);
    ASSERT_EQ(projects(), std::vector<CMProject*>{alpha});
    EXPECT_EQ(alpha->kind, CMProject::KindCloud);
    EXPECT_EQ(alpha->name, "Alpha");
    EXPECT_EQ(alpha->cloudProjectId, "p1");
    EXPECT_EQ(alpha->ownerAccountId, "acc");
    EXPECT_EQ(alpha->role, "owner");
    EXPECT_EQ(alpha->memberCount, 4);
    EXPECT_TRUE(alpha->initial);
    EXPECT_FALSE(alpha->otherUser);
    EXPECT_EQ(alpha->getLockOwner(), centre.context.getLockOwner());

    callbacks.rebuild_index(centre.data);
    EXPECT_EQ(add("Alpha", "p9", &code), alpha);
    EXPECT_EQ(code, 5);
    EXPECT_EQ(projects().size(), 1u);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(), "\n[Divurur Cloud] client duplicated project Alpha\n");

    // Records without a valid project id, user id or account id, and missing outputs, are refused.
    Record invalid("Beta", "p2");
    ksy_string_set(&invalid.id, nullptr);
    void* created = nullptr;
    void* existing = nullptr;
    EXPECT_EQ(callbacks.add_project(centre.data, &invalid.record, &created, &existing), 1);
    Record valid("Beta", "p2");
    EXPECT_EQ(callbacks.add_project(centre.data, &valid.record, nullptr, &existing), 1);
    EXPECT_EQ(callbacks.add_project(nullptr, &valid.record, &created, &existing), 1);
    EXPECT_EQ(projects().size(), 1u);

    // After the index is cleared, the name is free again.
    callbacks.clear_index(centre.data);
    EXPECT_EQ(centre.info.findByNameAndAccount("Alpha", "acc"), nullptr);
}

TEST_F(CloudClientProjectTest, ListingAndCopyingUseHandlesThatAreCheckedAgainstTheContext) {
    CMProject* alpha = add("Al\"pha", "p1");
    ASSERT_NE(alpha, nullptr);
    ksy_json list;
    callbacks.list_projects(centre.data, &list);
    const std::string handle = std::to_string(reinterpret_cast<std::uintptr_t>(alpha));
    EXPECT_EQ(list.text, "{\"projects\":[{\"client_obj\":" + handle +
                             ",\"user_id\":\"u1\",\"divurur_id\":\"acc\",\"proj_id\":\"p1\",\"proj_name\":\"Al\\\"pha\","
                             "\"proj_is_initial\":true,\"proj_role\":\"owner\",\"proj_members_count\":4}]}");

    Record copy("", "");
    callbacks.copy_project(centre.data, alpha, &copy.record);
    EXPECT_EQ(copy.record.client_obj, alpha);
    EXPECT_EQ(copy.projectName.text, "Al\"pha");
    EXPECT_EQ(copy.id.text, "p1");
    EXPECT_EQ(copy.record.members_count, 4);

    // A handle that names no project of the context is never followed.
    CMProject stranger;
    Record untouched("keep", "keep");
    callbacks.copy_project(centre.data, &stranger, &untouched.record);
    EXPECT_EQ(untouched.record.client_obj, nullptr);
    EXPECT_EQ(untouched.projectName.text, "keep");
    ksy_string newName;
    ksy_string_set(&newName, "Other");
    EXPECT_EQ(callbacks.set_project_name(centre.data, &stranger, &newName), 1);
    EXPECT_EQ(callbacks.remove_project(centre.data, &stranger), 1);
    Record update("Other", "p1");
    EXPECT_EQ(callbacks.update_project(centre.data, &stranger, &update.record), 1);
    EXPECT_EQ(stranger.name, "");
}

TEST_F(CloudClientProjectTest, UpdatesRenamesAndFieldSetters) {
    CMProject* alpha = add("Alpha", "p1");
    CMProject* beta = add("Beta", "p2");
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(beta, nullptr);
    callbacks.rebuild_index(centre.data);

    // Its own name never finds a duplicate.
    Record same("Alpha", "p1", "u7", "acc2");
    EXPECT_EQ(callbacks.update_project(centre.data, alpha, &same.record), 0);
    EXPECT_EQ(alpha->ownerUserId, "u7");
    EXPECT_TRUE(alpha->otherUser);
    EXPECT_EQ(alpha->ownerAccountId, "acc2");
    // Another project's name and id is a duplicate; nothing changes.
    Record clash("Beta", "p2");
    EXPECT_EQ(callbacks.update_project(centre.data, alpha, &clash.record), 5);
    EXPECT_EQ(alpha->name, "Alpha");

    ksy_string name;
    ksy_string_set(&name, "Gamma");
    EXPECT_EQ(callbacks.set_project_name(centre.data, alpha, &name), 0);
    EXPECT_EQ(alpha->name, "Gamma");
    EXPECT_EQ(alpha->oldName, "Gamma");
    EXPECT_EQ(callbacks.set_project_name(centre.data, alpha, nullptr), 1);
    ksy_string id;
    ksy_string_set(&id, "p42");
    callbacks.set_project_id(centre.data, alpha, &id);
    EXPECT_EQ(alpha->cloudProjectId, "p42");
    callbacks.set_user_id(centre.data, alpha, "u1");
    EXPECT_FALSE(alpha->otherUser);
    callbacks.set_user_id(centre.data, alpha, "u2");
    EXPECT_TRUE(alpha->otherUser);
    callbacks.set_account_id(centre.data, alpha, "acc9");
    EXPECT_EQ(alpha->ownerAccountId, "acc9");
    callbacks.set_members_count(centre.data, alpha, 12);
    EXPECT_EQ(alpha->memberCount, 12);
    EXPECT_EQ(callbacks.can_sync_projects(centre.data), 1);
    EXPECT_EQ(callbacks.can_remove_projects(centre.data), 1);

    EventRecorder members(CSNotificationName::DivururCloudProjectMemberChanged);
    callbacks.members_changed(centre.data, "p42");
    const std::vector<EventRecorder::Event> events = members.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].payload, "p42");
}

TEST_F(CloudClientProjectTest, AProjectAnOpenDesignerRelatesToIsNeitherUpdatedNorRemoved) {
    CMProject* alpha = add("Alpha", "p1");
    ASSERT_NE(alpha, nullptr);
    centre.context.getFormServices()->insertForm(new RelatedForm(alpha), -1);
    Record update("Renamed", "p1");
    EXPECT_EQ(callbacks.update_project(centre.data, alpha, &update.record), 1);
    EXPECT_EQ(callbacks.remove_project(centre.data, alpha), 1);
    EXPECT_EQ(alpha->name, "Alpha");
    EXPECT_EQ(projects().size(), 1u);
    EXPECT_EQ(logged.back(), "\n[Divurur Cloud] client remove project in use Alpha\n");
}

TEST_F(CloudClientProjectTest, RemovingTakesTheProjectOutOfTheContextAndTheIndex) {
    CMProject* alpha = add("Alpha", "p1");
    CMProject* beta = add("Beta", "p2");
    ASSERT_NE(alpha, nullptr);
    callbacks.rebuild_index(centre.data);
    centre.info.setByProjectId("p1", alpha);
    EXPECT_EQ(callbacks.remove_project(centre.data, alpha), 0);
    EXPECT_EQ(projects(), std::vector<CMProject*>{beta});
    EXPECT_EQ(centre.info.findByProjectId("p1"), nullptr);
    EXPECT_EQ(centre.info.findByNameAndAccount("Alpha", "acc"), nullptr);
    EXPECT_EQ(centre.info.findByNameAndAccount("Beta", "acc"), beta);
    EXPECT_EQ(logged.back(), "\n[Divurur Cloud] client remove project Alpha\n");
    // The removed project is no longer a handle the library may use.
    EXPECT_EQ(callbacks.remove_project(centre.data, alpha), 1);
}

// Last in this file: it stops the shared thread centre for the rest of the process.
TEST(CloudSignInCallbacksAfterStopTest, TheTransfersDoNothing) {
    StandInCloudCenter centre;
    EventRecorder info(CSNotificationName::DivururCloudAccountInfoChanged);
    EventRecorder completed(CSNotificationName::DivururCloudAccountDownloadUserAvatarsInJsonCompleted);
    app()->getThreadCenterFactory()->getShared()->stopAllThreads();
    const ksy_callbacks_auth callbacks = ksy_global_callback_auth();
    callbacks.send_device_identifier(centre.data);
    callbacks.download_avatar_async(centre.data);
    callbacks.download_user_avatars_in_json_async(centre.data, "[]", nullptr);
    // A refused work item is dropped at once: nothing can arrive later.
    EXPECT_TRUE(info.events().empty());
    EXPECT_TRUE(completed.events().empty());
    std::lock_guard<std::mutex> lock(centre.mutex);
    EXPECT_TRUE(centre.downloadedJson.empty());
}

}  // namespace
}  // namespace corelline::test
