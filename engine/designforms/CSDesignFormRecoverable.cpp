// The recovery part of design forms.
#include "engine/designforms/CSDesignFormRecoverable.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/model/CMDesignForm.h"
#include "engine/model/CMJump.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/runtime/ICSFileStream.h"

namespace {

// A name beside the item's file that no other writer of this process or another one uses.
std::string temporarySibling(const std::string& path) {
    static std::atomic<std::uint64_t> counter{0};
    return path + ".saving-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

std::string systemErrorText(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// Flushes the file's bytes to the disk, so that the rename never publishes a file whose content is still in flight.
bool syncFile(const std::string& path, std::string* message) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        if (message != nullptr) *message = systemErrorText("Could not write the recovery item", error);
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace

CSDesignFormRecoverable::CSDesignFormRecoverable(ICSAppFactory* appFactory, CMContext* context,
                                                 CMDesignFormRecoverable* model)
    : m_recoverableContext(context), m_recoverableAppFactory(appFactory), m_recoverableModel(model) {}

ICSRecoveryCenter* CSDesignFormRecoverable::center() {
    if (m_recoverableAppFactory == nullptr) return nullptr;
    return m_recoverableAppFactory->getRecoveryCenterFactory()->getShared(m_recoverableContext);
}

void CSDesignFormRecoverable::setRecoveryLoadHandler(CSRecoveryItemHandler handler) {
    if (m_recoverableModel != nullptr) m_recoverableModel->recoverCallback_ = std::move(handler);
}

void CSDesignFormRecoverable::setRecoverySaveHandler(CSRecoveryItemHandler handler) {
    if (m_recoverableModel != nullptr) m_recoverableModel->saveCallback_ = std::move(handler);
}

void CSDesignFormRecoverable::setRecoveryJump(CMObject* jump) {
    if (m_recoverableModel != nullptr) m_recoverableModel->recoveryJump_ = dynamic_cast<CMJump*>(jump);
}

void CSDesignFormRecoverable::beginAutoSaveAsync() { beginAutoSaveAsync(std::vector<std::string>{}); }

void CSDesignFormRecoverable::beginAutoSaveAsync(const std::vector<std::string>& itemKeys) {
    if (m_recoverableModel == nullptr) return;
    if (ICSRecoveryCenter* recovery = center()) recovery->beginAutoSaveAsync(this, itemKeys);
}

void CSDesignFormRecoverable::autoSaveNow() {
    if (m_recoverableModel == nullptr) return;
    if (ICSRecoveryCenter* recovery = center()) recovery->autoSaveNow(this);
}

void CSDesignFormRecoverable::endAutoSave() {
    if (m_recoverableModel == nullptr) return;
    if (ICSRecoveryCenter* recovery = center()) recovery->endAutoSave(this);
}

bool CSDesignFormRecoverable::recoverItems(bool* attempted, std::string* message) {
    if (attempted != nullptr) *attempted = false;
    ICSRecoveryCenter* recovery = center();
    if (recovery == nullptr) return true;
    return recovery->recover(this, attempted, message);
}

std::int32_t CSDesignFormRecoverable::recover(bool countItems) { return recover(std::vector<std::string>{}, countItems); }

std::int32_t CSDesignFormRecoverable::recover(const std::vector<std::string>& itemKeys, bool countItems) {
    if (m_recoverableModel != nullptr && countItems) {
        m_recoverableModel->recoveryKeyCount_ = itemKeys.empty() ? 1 : static_cast<std::int32_t>(itemKeys.size());
    }
    bool attempted = false;
    std::string message;
    if (recoverItems(&attempted, &message) || !attempted) {
        beginAutoSaveAsync(itemKeys);
        return 0;
    }
    return m_recoverableAppFactory->getErrorCenterFactory()->getShared()->addError(
        "", message.empty() ? "Failed to recover" : message);
}

void CSDesignFormRecoverable::takeErrorText(std::uint32_t number, std::string* message) {
    std::string code;
    std::string text;
    m_recoverableAppFactory->getErrorCenterFactory()->getShared()->takeError(static_cast<std::int32_t>(number), code,
                                                                             text);
    if (message != nullptr) *message = text;
}

bool CSDesignFormRecoverable::loadRecoveryItem(const std::string& key, const std::string& path, std::string* message) {
    if (m_recoverableModel == nullptr) return false;
    if (m_recoverableModel->recoverCallback_) {
        std::string reason;
        const bool loaded = m_recoverableModel->recoverCallback_(key, path, reason);
        if (!loaded && message != nullptr) *message = reason;
        return loaded;
    }
    // Only a regular file is an item: the file stream's read throws on a folder.
    std::error_code kindError;
    if (std::filesystem::exists(path, kindError) && !std::filesystem::is_regular_file(path, kindError)) {
        if (message != nullptr) *message = "Could not read the recovery item: " + path + " is not a file";
        return false;
    }
    std::unique_ptr<ICSFileStream> stream(m_recoverableAppFactory->getFileStreamFactory()->create());
    std::string text;
    std::uint32_t failure = stream->open(path, ICSFileStream::kOpenRead, true);
    if (failure == 0) failure = stream->readAll(text);
    const std::uint32_t closing = stream->isOpen() ? stream->close() : 0;
    if (failure == 0) failure = closing;
    if (failure != 0) {
        takeErrorText(failure, message);
        return false;
    }
    _applyRestoredText(key, text);
    return true;
}

bool CSDesignFormRecoverable::saveRecoveryItem(const std::string& key, const std::string& path, std::string* message) {
    if (m_recoverableModel == nullptr) return false;
    if (m_recoverableModel->saveCallback_ && m_recoverableModel->recoveryKeyCount_ <= 0) {
        std::string reason;
        const bool saved = m_recoverableModel->saveCallback_(key, path, reason);
        if (!saved && message != nullptr) *message = reason;
        return saved;
    }
    // Items may hold passwords in SQL text: the file is made readable by its owner only before anything is written
    // to it, and replaces the previous item only once it is complete.
    const std::string temporary = temporarySibling(path);
    bool saved = false;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (message != nullptr) *message = systemErrorText("Could not write the recovery item", errno);
    } else {
        ::close(fd);
        std::unique_ptr<ICSFileStream> stream(m_recoverableAppFactory->getFileStreamFactory()->create());
        const std::string text = _obtainRecoveryText(key);
        std::uint32_t failure = stream->open(temporary, ICSFileStream::kOpenWrite, true);
        if (failure == 0) failure = stream->write(text.data(), static_cast<std::int64_t>(text.size()));
        if (failure == 0) failure = stream->flush();
        const std::uint32_t closing = stream->isOpen() ? stream->close() : 0;
        if (failure == 0) failure = closing;
        stream.reset();
        if (failure != 0) {
            takeErrorText(failure, message);
        } else if (syncFile(temporary, message)) {
            std::error_code error;
            std::filesystem::rename(temporary, path, error);
            if (error) {
                if (message != nullptr) *message = "Could not write the recovery item: " + error.message();
            } else {
                saved = true;
            }
        }
        if (!saved) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
        }
    }
    m_recoverableModel->recoveryKeyCount_ -= 1;
    return saved;
}
