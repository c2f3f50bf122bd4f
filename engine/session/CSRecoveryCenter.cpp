// The recovery centre and its auto-save threads.
#include "engine/session/CSRecoveryCenter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMAutoSaveJumps.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMDesignForm.h"
#include "engine/model/CMJump.h"
#include "engine/model/CMOptions.h"
#include "engine/model/CMQuery.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/ICSAppPathProvider.h"
#include "engine/runtime/ICSDataConverter.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ICSFileStream.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSyncCondition.h"
#include "engine/runtime/ICSSyncLock.h"
#include "engine/runtime/ICSThreadCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/CSJumpManager.h"
#include "platform/files/SafeSave.h"

namespace {

using Scope = CSPropertyAccessorScope;

constexpr std::int32_t kAutoSaveJumpList = 4;
constexpr const char* kTemporarySuffix = ".tmp";

// The window that reopens the edited object: the query editor, the two body designers, else the designer.
std::int32_t formKindOf(std::int32_t objectType) {
    switch (objectType) {
        case ObjectType::CMQuery:
            return 77;  // "QueryView"
        case ObjectType::CMTypeBody_ORA:
            return 75;  // "TypeBodyDesign_ORA"
        case ObjectType::CMPackageBody_ORA:
            return 66;  // "PackageBodyDesign_ORA"
        default:
            return 25;  // "DesignForm"
    }
}

CMDesignFormRecoverable* recoverableModel(ICSDesignFormRecoverable* form) {
    return form != nullptr ? dynamic_cast<CMDesignFormRecoverable*>(form->getModel()) : nullptr;
}

CMAutoSaveJumpFollowUpInfo* autoSaveInfo(CMJump* jump) {
    return jump != nullptr ? dynamic_cast<CMAutoSaveJumpFollowUpInfo*>(jump->getFollowUpInfo()) : nullptr;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Auto-saved texts may hold passwords written into SQL: the temporary file is there, readable by its owner only,
// before the form writes into it.
void prepareTemporary(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;  // the form's writer reports what is wrong with the place
    ::fchmod(fd, 0600);
    ::close(fd);
}

}  // namespace

// ---- The thread body ----

COAutoSaveThreadable::COAutoSaveThreadable(ICSAppFactory* appFactory, std::uint32_t intervalMilliseconds, Action save,
                                           Action finish)
    : m_appFactory(appFactory),
      m_mutex(appFactory->getSyncLockFactory()->createMutex()),
      m_event(appFactory->getSyncConditionFactory()->create()),
      m_interval(intervalMilliseconds),
      m_save(std::move(save)),
      m_finish(std::move(finish)) {}

COAutoSaveThreadable::~COAutoSaveThreadable() = default;

void COAutoSaveThreadable::run() {
    if (m_save) m_save();
    const auto wait = static_cast<std::int32_t>(std::min<std::uint32_t>(m_interval, INT_MAX));
    while (!m_stop.load()) {
        ICSSyncCondition::Token* token = m_event->lock();
        m_event->waitFor(token, wait);
        m_event->unlock(token);
        if (m_stop.load()) break;
        if (m_save) m_save();
    }
    if (m_finish) m_finish();
}

void COAutoSaveThreadable::stop() {
    CSSyncLockGuard guard(*m_mutex);
    m_stop.store(true);
    ICSSyncCondition::Token* token = m_event->lock();
    m_event->setSignaled(token, true);
    m_event->notifyAll();
    m_event->unlock(token);
}

// ---- The centre ----

CSRecoveryCenter::CSRecoveryCenter(ICSAppFactory* appFactory, CMContext* context)
    : m_appFactory(appFactory), m_context(context), m_mutex(appFactory->getSyncLockFactory()->createMutex()) {}

CSRecoveryCenter::~CSRecoveryCenter() = default;

std::int32_t CSRecoveryCenter::autoSaveInterval() {
    CMOptions* options = m_context != nullptr ? m_context->getCoreOptions() : nullptr;
    if (options == nullptr) return -1;
    Scope read(m_appFactory, options, Scope::Lock::Read);
    if (read.get() == nullptr) return -1;
    const bool enabled = read->getBool(CMOptions::PropAutoSave, -1);
    const std::int32_t seconds = read->getInt(CMOptions::PropAutoSaveInterval, -1);
    return enabled ? seconds : -1;
}

std::string CSRecoveryCenter::autoSaveFolder() {
    std::unique_ptr<ICSAppPathProvider> paths(m_appFactory->getAppPathProviderFactory()->create(m_context));
    const std::string base = paths != nullptr ? paths->obtainPath(kPathRecovery) : std::string();
    if (base.empty()) return {};
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    const std::string folder = files->appendPathComponent(base, "AutoSave");
    // A failure shows in the first pass, whose writes then fail.
    createPrivateFolders(folder);
    ::chmod(folder.c_str(), 0700);
    return folder;
}

std::string CSRecoveryCenter::newAutoSavePath(const std::string& folder, const std::set<std::string>& taken) {
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    std::unique_ptr<ICSDataConverter> converter(m_appFactory->getDataConverterFactory()->create());
    std::string path;
    do {
        path = files->appendPathComponent(folder, converter->newUUID() + ".bak");
    } while (exists(path) || m_pathsInUse.count(path) != 0 || taken.count(path) != 0);
    return path;
}

void CSRecoveryCenter::refreshJump(CMJump* jump, CMObject* object, bool save) {
    if (jump == nullptr || object == nullptr) return;
    std::string name;
    std::string external;
    {
        Scope read(m_appFactory, object, Scope::Lock::Read);
        if (auto* named = dynamic_cast<CMBase*>(object)) name = named->getName();
        if (name.empty()) name = "Untitled";
        if (auto* query = dynamic_cast<CMQuery*>(object); query != nullptr && query->isExternal) {
            name = query->getPath();
            external = query->getPath();
        }
    }
    CMAutoSaveJumpFollowUpInfo* info = autoSaveInfo(jump);
    if (info != nullptr) info->externalQueryPath = external;
    std::unique_ptr<ICSJumpManager> manager(m_appFactory->getJumpManagerFactory()->create(kAutoSaveJumpList, m_context));
    if (manager == nullptr) return;
    std::unique_ptr<CMJump> templateJump(manager->createJump(dynamic_cast<CMBase*>(object), name,
                                                             formKindOf(object->getObjectType()), 0,
                                                             jump->getFollowUpInfo() != nullptr
                                                                 ? jump->getFollowUpInfo()->clone()
                                                                 : nullptr));
    if (templateJump == nullptr) return;
    if (save) {
        manager->updateJump(jump, templateJump.get());
    } else {
        jump->assign(*templateJump);
    }
}

void CSRecoveryCenter::beginAutoSave(ICSDesignFormRecoverable* form) { beginAutoSaveAsync(form, {}); }

void CSRecoveryCenter::beginAutoSaveAsync(ICSDesignFormRecoverable* form, const std::vector<std::string>& keys) {
    CMDesignFormRecoverable* model = recoverableModel(form);
    if (model == nullptr) return;
    // A running auto-save ends first, and its thread is waited for: its finish must not discard the jump and the
    // files that this start takes over when the form goes on with the jump it was reopened from.
    // A jump handed over and then not taken up (auto-save switched off meanwhile, the engine shutting down) is
    // discarded as a normal end would have: no stale entry of a window that is still open is offered after the
    // next start.
    struct HandOver {
        CSRecoveryCenter* center;
        CMJump* jump;
        ~HandOver() {
            if (jump != nullptr) center->discardAutoSave(jump);
        }
    } handedOver{this, endAutoSave(form, true)};
    const std::int32_t seconds = autoSaveInterval();
    if (seconds <= 0) return;
    // Without a profiles folder there is nowhere to save to.
    const std::string folder = autoSaveFolder();
    if (folder.empty()) return;

    CSSyncLockGuard guard(*m_mutex);
    if (m_forms.count(form) != 0) return;
    CMObject* object = model->getEditingObject();
    CMJump* jump = model->recoveryJump();

    CMAutoSaveJumpFollowUpInfo::Locations locations;
    if (jump != nullptr) {
        Scope read(m_appFactory, jump, Scope::Lock::Read);
        if (CMAutoSaveJumpFollowUpInfo* info = autoSaveInfo(jump)) locations = info->getLocations();
    } else {
        // A repeated key keeps the later path; a form that names no key has the one location of the empty key.
        std::set<std::string> taken;
        for (const std::string& key : keys.empty() ? std::vector<std::string>{""} : keys) {
            const std::string path = newAutoSavePath(folder, taken);
            taken.insert(path);
            locations[key] = path;
        }
    }

    std::unique_ptr<ICSJumpManager> manager(m_appFactory->getJumpManagerFactory()->create(kAutoSaveJumpList, m_context));
    if (manager == nullptr) return;
    bool madeJump = false;
    if (!locations.empty()) {
        if (jump == nullptr) {
            jump = manager->createJump(nullptr, "", 0, 0, new CMAutoSaveJumpFollowUpInfo);
            if (jump == nullptr) return;
            manager->addJump(jump);
            madeJump = true;
            refreshJump(jump, object, false);
        }
        if (CMAutoSaveJumpFollowUpInfo* info = autoSaveInfo(jump)) {
            Scope write(m_appFactory, info, Scope::Lock::Write);
            info->setLocations(locations);
            info->setOwningJump(jump);
        }
    } else if (jump == nullptr) {
        return;
    }

    auto handOver = std::make_shared<std::atomic<bool>>(false);
    auto* threadable = new COAutoSaveThreadable(
        m_appFactory, static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t(seconds) * 1000u, UINT32_MAX)),
        [this, form, jump] { autoSavePass(form, jump); },
        [this, jump, handOver] { finishAutoSave(jump, handOver->load()); });
    // The thread owns its body and deletes it with itself.
    ICSThread* thread = m_appFactory->getThreadFactory()->create(threadable, 1);
    if (thread == nullptr) {
        delete threadable;
        if (madeJump) manager->removeJump(jump);
        return;
    }
    ICSThreadCenter* threads = m_appFactory->getThreadCenterFactory()->getShared();
    if (!threads->addThread(thread)) {
        // The engine is shutting down.
        if (madeJump) manager->removeJump(jump);
        delete thread;
        return;
    }
    if (jump == handedOver.jump) handedOver.jump = nullptr;
    AutoSaveEntry& entry = m_forms[form];
    entry.thread = thread;
    entry.jump = jump;
    entry.handOver = handOver;
    for (const auto& [key, path] : locations) {
        entry.paths.push_back(path);
        m_pathsInUse.insert(path);
    }
    try {
        thread->start();
    } catch (const std::system_error&) {
        threads->removeThread(thread);
        delete thread;
        for (const std::string& path : entry.paths) m_pathsInUse.erase(path);
        m_forms.erase(form);
        if (madeJump) manager->removeJump(jump);
    }
}

void CSRecoveryCenter::autoSavePass(ICSDesignFormRecoverable* form, CMJump* jump) {
    CMDesignFormRecoverable* model = recoverableModel(form);
    CMAutoSaveJumpFollowUpInfo* info = autoSaveInfo(jump);
    if (model == nullptr || info == nullptr) return;
    std::unique_ptr<ICSFileStream> stream(m_appFactory->getFileStreamFactory()->create());
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    ICSErrorCenter* errors = m_appFactory->getErrorCenterFactory()->getShared();
    // The pass's own failures are its outcome; none stays behind in the error centre.
    auto settle = [errors](std::uint32_t code) {
        if (code != 0) errors->removeError(static_cast<std::int32_t>(code));
        return code == 0;
    };
    CMObject* object = model->getEditingObject();
    bool ok = true;
    {
        // Held for the whole pass: a pass of autoSaveNow and one of the thread never interleave.
        Scope write(m_appFactory, info, Scope::Lock::Write);
        info->complete = false;
        refreshJump(jump, object, true);
        const CMAutoSaveJumpFollowUpInfo::Locations locations = info->getLocations();
        for (const auto& [key, path] : locations) {
            const std::string temporary = path + kTemporarySuffix;
            prepareTemporary(temporary);
            std::string message;
            if (form->saveRecoveryItem(key, temporary, &message)) {
                ::chmod(temporary.c_str(), 0600);
                const bool opened = settle(stream->open(temporary, ICSFileStream::kOpenAppend, true));
                if (stream->isOpen()) settle(stream->close());
                ok = ok && opened;
            } else {
                ok = false;
            }
        }
        if (ok) {
            info->complete = true;
            refreshJump(jump, object, true);
            for (const auto& [key, path] : locations) {
                const std::string temporary = path + kTemporarySuffix;
                if (!exists(temporary)) continue;
                if (exists(path)) settle(files->deleteFile(path));
                ok = settle(files->moveFile(temporary, path)) && ok;
            }
        }
    }
    post(CSNotificationName::RecoveryCenterAutoSaved, form, ok);
}

void CSRecoveryCenter::finishAutoSave(CMJump* jump, bool handOver) {
    if (jump == nullptr) return;
    CSSyncLockGuard guard(*m_mutex);
    const std::vector<std::string> paths = locationPaths(jump);
    if (!handOver) discardAutoSave(jump);
    for (const std::string& path : paths) m_pathsInUse.erase(path);
}

void CSRecoveryCenter::autoSaveNow(ICSDesignFormRecoverable* form) {
    if (recoverableModel(form) == nullptr) return;
    CSSyncLockGuard guard(*m_mutex);
    auto found = m_forms.find(form);
    if (found != m_forms.end() && found->second.jump != nullptr) autoSavePass(form, found->second.jump);
}

void CSRecoveryCenter::endAutoSave(ICSDesignFormRecoverable* form) { endAutoSave(form, false); }

CMJump* CSRecoveryCenter::endAutoSave(ICSDesignFormRecoverable* form, bool handOver) {
    ICSThread* thread = nullptr;
    CMJump* handedOver = nullptr;
    {
        CSSyncLockGuard guard(*m_mutex);
        auto found = m_forms.find(form);
        if (found == m_forms.end()) return nullptr;
        thread = found->second.thread;
        // Only a form that goes on with the very jump of its running auto-save takes its files over.
        CMDesignFormRecoverable* model = handOver ? recoverableModel(form) : nullptr;
        if (model != nullptr && model->recoveryJump() == found->second.jump) {
            found->second.handOver->store(true);
            handedOver = found->second.jump;
        }
        m_forms.erase(found);
    }
    // The finish takes the centre's mutex: it is released before the thread is stopped and waited for.
    thread->stop();
    thread->wait();
    m_appFactory->getThreadCenterFactory()->getShared()->waitAndDeleteAttachedAsync(thread);
    return handedOver;
}

bool CSRecoveryCenter::recover(ICSDesignFormRecoverable* form, bool* hasJump, std::string* message) {
    CMDesignFormRecoverable* model = recoverableModel(form);
    if (model == nullptr) return false;
    CMJump* jump = model->recoveryJump();
    if (hasJump != nullptr) *hasJump = jump != nullptr;
    CMAutoSaveJumpFollowUpInfo* info = autoSaveInfo(jump);
    if (info == nullptr) return false;
    CMAutoSaveJumpFollowUpInfo::Locations locations;
    bool complete = false;
    {
        Scope read(m_appFactory, info, Scope::Lock::Read);
        locations = info->getLocations();
        complete = info->complete;
    }
    // A complete entry whose temporary files are still there crashed before moving them: they are the newer texts.
    bool ok = true;
    for (const auto& [key, path] : locations) {
        std::string source = path;
        if (complete && exists(path + kTemporarySuffix)) source = path + kTemporarySuffix;
        ok = form->loadRecoveryItem(key, source, message);
        if (!ok) break;
    }
    post(CSNotificationName::RecoveryCenterRecovered, form, ok);
    return ok;
}

std::vector<std::string> CSRecoveryCenter::locationPaths(CMJump* jump) {
    std::vector<std::string> paths;
    Scope read(m_appFactory, jump, Scope::Lock::Read);
    if (CMAutoSaveJumpFollowUpInfo* info = autoSaveInfo(jump)) {
        for (const auto& [key, path] : info->getLocations()) {
            if (!path.empty()) paths.push_back(path);
        }
    }
    return paths;
}

void CSRecoveryCenter::removeFiles(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        ::unlink(path.c_str());
        // The temporary twin, and what a writer ended in the middle of its write left beside it.
        const std::filesystem::path file(path);
        const std::string prefix = file.filename().string() + ".";
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
            const std::string name = entry.path().filename().string();
            if (name.compare(0, prefix.size(), prefix) == 0) ::unlink(entry.path().c_str());
        }
    }
}

void CSRecoveryCenter::discardAutoSave(CMJump* jump) {
    if (jump == nullptr) return;
    removeFiles(locationPaths(jump));
    std::unique_ptr<ICSJumpManager> manager(m_appFactory->getJumpManagerFactory()->create(kAutoSaveJumpList, m_context));
    if (manager != nullptr) manager->removeJump(jump);
}

void CSRecoveryCenter::discardAllAutoSaves() {
    CMAutoSaveJumps* list = m_context != nullptr ? m_context->getAutoSaveJumps() : nullptr;
    if (list == nullptr) return;
    std::vector<std::string> paths;
    {
        Scope read(m_appFactory, list, Scope::Lock::Read);
        for (CMJump* jump : list->getJumps()->items()) {
            const std::vector<std::string> more = locationPaths(jump);
            paths.insert(paths.end(), more.begin(), more.end());
        }
    }
    // The list's read lock is released first: emptying the list takes its write lock.
    removeFiles(paths);
    std::unique_ptr<ICSJumpManager> manager(m_appFactory->getJumpManagerFactory()->create(kAutoSaveJumpList, m_context));
    if (manager != nullptr) manager->removeAllJumps();
}

void CSRecoveryCenter::post(const char* name, ICSDesignFormRecoverable* form, bool outcome) {
    // The outcome lives while the observers run, on this thread.
    m_appFactory->getNotificationCenterFactory()->getShared()->postNotification(name, static_cast<ICSForm*>(form),
                                                                             &outcome);
}

// ---- The factory ----

CSRecoveryCenterFactory::~CSRecoveryCenterFactory() = default;

ICSRecoveryCenter* CSRecoveryCenterFactory::getShared(CMContext* context) {
    std::lock_guard lock(m_mutex);
    if (m_center == nullptr && context != nullptr) m_center = std::make_unique<CSRecoveryCenter>(m_appFactory, context);
    return m_center.get();
}
