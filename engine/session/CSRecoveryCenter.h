// The recovery centre: auto-save threads that keep the unsaved texts of open recoverable forms in files of the
// "AutoSave" folder, each form recorded as a jump of the context's auto-save list (stored in the "autosaves"
// section), and the reload of those texts when a form is reopened from such a jump after a crash.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/designforms/CSDesignFormRecoverable.h"
#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/ICSThread.h"

class CMContext;
class CMJump;
class CMObject;
class ICSSyncCondition;
class ICSSyncLock;

// The body of an auto-save thread: one save at once, then one per interval until stopped, then the finish.
class COAutoSaveThreadable final : public ICOThreadable {
public:
    using Action = std::function<void()>;

    COAutoSaveThreadable(ICSAppFactory* appFactory, std::uint32_t intervalMilliseconds, Action save, Action finish);
    ~COAutoSaveThreadable() override;
    COAutoSaveThreadable(const COAutoSaveThreadable&) = delete;
    COAutoSaveThreadable& operator=(const COAutoSaveThreadable&) = delete;

    void run() override;
    // Sets the stop flag and wakes the wait; a stop that comes before the body waits is kept by the event, so the
    // body never sleeps a whole interval after it. A save in progress ends first.
    void stop() override;
    void resume() override {}
    void pause() override {}

private:
    ICSAppFactory* m_appFactory;  // not owned
    std::unique_ptr<ICSSyncLock> m_mutex;
    std::unique_ptr<ICSSyncCondition> m_event;
    std::uint32_t m_interval;
    std::atomic<bool> m_stop{false};
    Action m_save;
    Action m_finish;
};

class CSRecoveryCenter final : public ICSRecoveryCenter {
public:
    CSRecoveryCenter(ICSAppFactory* appFactory, CMContext* context);
    // Threads still running belong to the thread centre, which stops them before the services go.
    ~CSRecoveryCenter() override;
    CSRecoveryCenter(const CSRecoveryCenter&) = delete;
    CSRecoveryCenter& operator=(const CSRecoveryCenter&) = delete;

    void beginAutoSave(ICSDesignFormRecoverable* form) override;
    // An auto-save already running for the form ends first, and its thread is waited for. Nothing starts when the
    // form's model is not recoverable, when auto-save is off, or when there is no profiles folder to save into.
    void beginAutoSaveAsync(ICSDesignFormRecoverable* form, const std::vector<std::string>& locationKeys) override;
    void autoSaveNow(ICSDesignFormRecoverable* form) override;
    // Waits for the pass in progress and the finish, so the form may go away as soon as this returns.
    void endAutoSave(ICSDesignFormRecoverable* form) override;
    bool recover(ICSDesignFormRecoverable* form, bool* hasJump, std::string* message) override;
    void discardAutoSave(CMJump* jump) override;
    void discardAllAutoSaves() override;

    // Seconds between passes from the context's options; -1 when auto-save is off.
    std::int32_t autoSaveInterval();

private:
    struct AutoSaveEntry {
        ICSThread* thread = nullptr;  // registered with the thread centre, which deletes it
        std::vector<std::string> paths;
        CMJump* jump = nullptr;  // owned by the auto-save list
        // Set when the form begins again with the same jump: the finish then leaves the jump and its files.
        std::shared_ptr<std::atomic<bool>> handOver;
    };

    // The "AutoSave" folder under the profiles folder, made readable by its owner only; empty without a profiles
    // folder.
    std::string autoSaveFolder();
    // A free file path in the folder, none of those in use or taken (under the centre's mutex).
    std::string newAutoSavePath(const std::string& folder, const std::set<std::string>& taken);
    // Gives the jump the name, form kind and holder path of the edited object; stores its entry when save is set.
    void refreshJump(CMJump* jump, CMObject* object, bool save);
    void autoSavePass(ICSDesignFormRecoverable* form, CMJump* jump);
    void finishAutoSave(CMJump* jump, bool handOver);
    // Ends the form's auto-save and waits for its thread. With handOver, a form that goes on with the jump of its
    // running auto-save keeps the jump and its files: that jump is returned (else null).
    CMJump* endAutoSave(ICSDesignFormRecoverable* form, bool handOver);
    // The non-empty location paths of an auto-save jump, read under the jump's lock.
    std::vector<std::string> locationPaths(CMJump* jump);
    // Deletes each path and its temporary twin; missing files are no failure.
    void removeFiles(const std::vector<std::string>& paths);
    void post(const char* name, ICSDesignFormRecoverable* form, bool outcome);

    ICSAppFactory* m_appFactory;  // not owned
    CMContext* m_context;         // not owned
    std::map<ICSDesignFormRecoverable*, AutoSaveEntry> m_forms;
    std::set<std::string> m_pathsInUse;
    std::unique_ptr<ICSSyncLock> m_mutex;
};

// Makes the one centre on the first request that names a context and keeps it until the factory goes.
class CSRecoveryCenterFactory final : public ICSRecoveryCenterFactory {
public:
    explicit CSRecoveryCenterFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ~CSRecoveryCenterFactory() override;

    // Null while no request has named a context.
    ICSRecoveryCenter* getShared(CMContext* context) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
    std::mutex m_mutex;
    std::unique_ptr<CSRecoveryCenter> m_center;
};
