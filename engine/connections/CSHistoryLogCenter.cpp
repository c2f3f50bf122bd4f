// The history log centre.
#include "engine/connections/CSHistoryLogCenter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/model/CMHistoryLogItem.h"
#include "engine/model/CMServerSettings.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/CSErrorReport.h"
#include "engine/runtime/CSNames.h"
#include "engine/runtime/DateTimeFormat.h"
#include "engine/runtime/ICSAppPathProvider.h"
#include "engine/runtime/ICSDateTimeService.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/PasswordMask.h"

namespace {

std::string settingsKindWord(std::int32_t settingsType) {
    switch (settingsType) {
        case ObjectType::CMServerSettings_MARIADB: return "MARIADB";
        case ObjectType::CMServerSettings_MONGODB: return "MONGODB";
        case ObjectType::CMServerSettings_MYSQL: return "MYSQL";
        case ObjectType::CMServerSettings_ORA: return "ORA";
        case ObjectType::CMServerSettings_PGSQL: return "PGSQL";
        case ObjectType::CMServerSettings_SQLITE: return "SQLITE";
        case ObjectType::CMServerSettings_MSSQL: return "MSSQL";
        default: return {};
    }
}

std::int32_t tunnelSettingsType(CMConnSession* session) {
    CMServerSettings* settings = session->getServerSettings();
    return settings != nullptr ? settings->getObjectType() : 0;
}

std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Writes the whole buffer; on a failure the file is cut back to where it was, so no half record stays. errno
// tells the failure.
bool appendWhole(int fd, const std::string& bytes) {
    const off_t before = ::lseek(fd, 0, SEEK_END);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int saved = n == 0 ? ENOSPC : errno;
            if (before >= 0 && ::ftruncate(fd, before) != 0) {
                // The cut failed as well; the failure of the write is what the caller reports.
            }
            errno = saved;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}


int openForAppend(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) ::fchmod(fd, 0600);
    return fd;
}

}  // namespace

std::string historySessionIdText(CMConnSession* session) {
    if (session == nullptr) return {};
    const std::int32_t type = session->getObjectType();
    const bool mysql = type == ObjectType::CMConnSession_MYSQL ||
                       (type == ObjectType::CMConnSessionHTTP &&
                        tunnelSettingsType(session) == ObjectType::CMServerSettings_MYSQL);
    if (!mysql) return std::to_string(session->backendProcessId);
    long long digits = session->backendProcessId % 1000000;
    if (digits < 0) digits = -digits;
    char text[8];
    std::snprintf(text, sizeof text, "%06lld", digits);
    return text;
}

std::string historyConnectionTypeText(CMConnSession* session) {
    if (session == nullptr) return {};
    switch (session->getObjectType()) {
        case ObjectType::CMConnSession_MARIADB: return "MARIADB";
        case ObjectType::CMConnSession_MSSQL: return "MSSQL";
        case ObjectType::CMConnSession_MYSQL: return "MYSQL";
        case ObjectType::CMConnSession_ORA: return "ORA";
        case ObjectType::CMConnSession_PGSQL: return "PGSQL";
        case ObjectType::CMConnSession_SQLITE: return "SQLITE";
        case ObjectType::CMConnSessionHTTP: return settingsKindWord(tunnelSettingsType(session)) + " HTTP";
        default: return {};
    }
}

CSHistoryLogCenter::CSHistoryLogCenter(ICSAppFactory* appFactory, CMContext* context)
    : m_appFactory(appFactory), m_context(context) {
    m_clock.localNow = [appFactory] {
        std::unique_ptr<ICSDateTimeService> service(appFactory->getDateTimeServiceFactory()->create());
        return service->nowLocal();
    };
    m_clock.monotonic = [appFactory] {
        std::unique_ptr<ICSDateTimeService> service(appFactory->getDateTimeServiceFactory()->create());
        return service->nowMonotonic();
    };
}

CSHistoryLogCenter::~CSHistoryLogCenter() { closeAll(); }

void CSHistoryLogCenter::setClock(Clock clock) {
    std::lock_guard guard(m_lock);
    m_clock = std::move(clock);
}

void CSHistoryLogCenter::closeAll() {
    std::lock_guard guard(m_lock);
    for (auto& [path, file] : m_files) {
        if (file.fd >= 0) ::close(file.fd);
        file.fd = -1;
    }
    for (auto& [id, session] : m_sessions) {
        if (session.fd >= 0) ::close(session.fd);
        session.fd = -1;
    }
}

std::uint32_t CSHistoryLogCenter::fileError(const std::string& code, const std::string& message, int error) {
    return reportEngineError(m_appFactory, code, message + " - " + std::strerror(error));
}

std::uint32_t CSHistoryLogCenter::ensureFolder(const std::string& path) {
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    const std::string folder = files->parentPath(path);
    if (folder.empty() || files->isDirectory(folder)) return 0;
    return files->createDirectory(folder);
}

std::uint32_t CSHistoryLogCenter::emptyFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return fileError("9001", "Cannot open file.\n" + path, errno);
    ::fchmod(fd, 0600);
    ::close(fd);
    return 0;
}

std::int32_t CSHistoryLogCenter::openQueryLog() {
    std::string folder;
    if (ICSAppPathProviderFactory* paths = m_appFactory->getAppPathProviderFactory()) {
        ICSAppPathProvider* provider = m_context != nullptr ? paths->getShared(m_context) : paths->getSharedDefault();
        if (provider != nullptr) folder = provider->obtainPath(kPathLogs);
    }
    // Without a log folder the entries are still kept; nothing is written to a file in the working folder.
    if (folder.empty()) {
        std::lock_guard guard(m_lock);
        const std::int32_t id = m_nextLogId++;
        m_keepIds.insert(id);
        return id;
    }
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    return openLog(files->appendPathComponent(folder, "QueryExec.log"), true, true);
}

std::int32_t CSHistoryLogCenter::openLog(const std::string& path, bool keep, bool truncate) {
    std::lock_guard guard(m_lock);
    const std::int32_t id = m_nextLogId;
    if (m_files.find(path) == m_files.end()) {
        m_files[path] = LogFile{};
        discardEngineError(m_appFactory, ensureFolder(path));
        std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
        if (truncate && files->fileExists(path)) discardEngineError(m_appFactory, emptyFile(path));
    }
    ++m_files[path].references;
    m_logIds[id] = path;
    if (keep) m_keepIds.insert(id);
    ++m_nextLogId;
    return id;
}

void CSHistoryLogCenter::closeLog(std::int32_t logId) {
    std::lock_guard guard(m_lock);
    auto found = m_logIds.find(logId);
    if (found != m_logIds.end()) {
        auto file = m_files.find(found->second);
        if (file != m_files.end() && --file->second.references <= 0) {
            if (file->second.fd >= 0) ::close(file->second.fd);
            m_files.erase(file);
        }
        m_logIds.erase(found);
    }
    m_keepIds.erase(logId);
}

CMHistoryLogItem* CSHistoryLogCenter::keptEntry(std::uint64_t number) const {
    const std::uint64_t first = m_itemCount - m_items.size();
    if (number < first || number >= m_itemCount) return nullptr;
    return m_items[static_cast<std::size_t>(number - first)].get();
}

std::string CSHistoryLogCenter::formatEntry(const CMHistoryLogItem& item) {
    return "[" + item.date + " " + item.time + "][" + item.serverName + "][" + item.sessionId + "][" +
           item.connectionType + "][" + item.extra + "]\n" + item.text;
}

std::string CSHistoryLogCenter::formatFiltered(const CMHistoryLogItem& item, const std::set<int>& fields) {
    auto has = [&fields](int field) { return fields.count(field) != 0; };
    std::string line;
    if (has(0) || has(1)) {
        line += "[";
        if (has(0)) line += item.date;
        if (has(0) && has(1)) line += " ";
        if (has(1)) line += item.time;
        line += "]";
    }
    if (has(2)) line += "[" + item.serverName + "]";
    if (has(3)) line += "[" + item.sessionId + "]";
    if (has(4)) line += "[" + item.connectionType + "]";
    if (has(5)) line += "[" + item.extra + "]";
    if (!line.empty()) line += "\n";
    line += item.text;
    if (has(6) && !item.isError) {
        if (!line.empty()) line += "\n";
        if (item.startTime >= item.endTime) {
            line += "Time: executing...";
        } else {
            const std::int64_t milliseconds = (item.endTime - item.startTime) / 1000000;
            char text[64];
            std::snprintf(text, sizeof text, "Time: %.3fs", static_cast<double>(milliseconds) * 0.001);
            line += text;
        }
    }
    return line;
}

std::uint32_t CSHistoryLogCenter::writeEntry(std::int32_t logId, const std::string& text) {
    auto id = m_logIds.find(logId);
    if (id == m_logIds.end()) return 0;
    auto file = m_files.find(id->second);
    if (file == m_files.end()) return 0;
    if (file->second.fd < 0) {
        file->second.fd = openForAppend(id->second);
        if (file->second.fd < 0) return fileError("9001", "Cannot open file.\n" + id->second, errno);
    }
    if (!appendWhole(file->second.fd, text + "\n\n")) {
        return fileError("9008", "No characters were written.\n" + id->second, errno);
    }
    return 0;
}

void CSHistoryLogCenter::trim() {
    while (m_items.size() > kMaxItems) {
        const std::uint64_t number = m_itemCount - m_items.size();
        const bool isError = m_items.front()->isError;
        // The partners first: erasing their links may take the node that ends this entry's range.
        std::vector<std::uint64_t> partners;
        auto range = m_links.equal_range(number);
        for (auto link = range.first; link != range.second; ++link) partners.push_back(link->second);
        for (std::uint64_t partner : partners) {
            if (!isError) {
                m_links.erase(partner);
                continue;
            }
            auto back = m_links.equal_range(partner);
            for (auto it = back.first; it != back.second; ++it) {
                if (it->second == number) {
                    m_links.erase(it);
                    break;
                }
            }
        }
        m_links.erase(number);
        m_items.pop_front();
    }
}

void CSHistoryLogCenter::post() {
    if (ICSNotificationCenterFactory* factory = m_appFactory->getNotificationCenterFactory()) {
        if (ICSNotificationCenter* centre = factory->getShared()) {
            centre->postNotification(CSNotificationName::HistoryLogItemAdded, nullptr, nullptr);
        }
    }
}

std::int64_t CSHistoryLogCenter::addEntry(std::int32_t logId, std::unique_ptr<CMHistoryLogItem> item,
                                          std::int64_t related) {
    std::int64_t number = kNoEntry;
    {
        std::lock_guard guard(m_lock);
        std::string text;
        if (m_keepIds.count(logId) != 0) {
            const STDateTime now = m_clock.localNow();
            item->date = formatDateTime(now, "%Y-%m-%d");
            item->time = formatDateTime(now, "%H:%M:%S");
            item->startTime = item->endTime = m_clock.monotonic();
            text = formatEntry(*item);
            number = static_cast<std::int64_t>(m_itemCount);
            const bool linked = item->isError && related >= 0 && keptEntry(static_cast<std::uint64_t>(related));
            m_items.push_back(std::move(item));
            ++m_itemCount;
            if (linked) {
                m_links.emplace(static_cast<std::uint64_t>(number), static_cast<std::uint64_t>(related));
                m_links.emplace(static_cast<std::uint64_t>(related), static_cast<std::uint64_t>(number));
            }
            trim();
        } else {
            text = item->text;
        }
        // A failed write of the log file costs the file its record, never the entry.
        discardEngineError(m_appFactory, writeEntry(logId, text));
    }
    if (number != kNoEntry) post();
    return number;
}

std::int64_t CSHistoryLogCenter::logStatement(std::int32_t logId, CMConnSession* session, const std::string& extra,
                                              const std::string& text) {
    auto item = std::make_unique<CMHistoryLogItem>();
    if (session != nullptr) {
        item->serverName = session->serverName;
        item->sessionId = historySessionIdText(session);
        item->connectionType = historyConnectionTypeText(session);
    }
    item->extra = extra;
    item->text = maskPasswords(text);
    return addEntry(logId, std::move(item), kNoEntry);
}

std::int64_t CSHistoryLogCenter::logError(std::int32_t logId, std::int64_t related, CMConnSession* session,
                                          const std::string& extra, const std::string& text) {
    auto item = std::make_unique<CMHistoryLogItem>();
    item->isError = true;
    item->serverName = session != nullptr ? session->serverName : std::string();
    item->sessionId = historySessionIdText(session);
    item->connectionType = historyConnectionTypeText(session);
    item->extra = extra;
    item->text = maskPasswords(text);
    return addEntry(logId, std::move(item), related);
}

void CSHistoryLogCenter::finishStatement(std::int32_t, std::int64_t entry) {
    {
        std::lock_guard guard(m_lock);
        CMHistoryLogItem* item = entry >= 0 ? keptEntry(static_cast<std::uint64_t>(entry)) : nullptr;
        if (item == nullptr) return;
        item->endTime = m_clock.monotonic();
    }
    post();
}

std::vector<std::string> CSHistoryLogCenter::readLines(std::uint64_t startNumber, const STHistoryLogFilter* filter,
                                                       std::uint64_t* totalCount) {
    std::lock_guard guard(m_lock);
    std::vector<std::string> lines;
    const std::uint64_t first = m_itemCount - m_items.size();
    // A start number outside the kept entries reads everything kept.
    std::size_t index = 0;
    if (startNumber >= first && startNumber <= m_itemCount) index = static_cast<std::size_t>(startNumber - first);
    const std::string needle = filter != nullptr ? lowerAscii(filter->text) : std::string();
    for (; index < m_items.size(); ++index) {
        const CMHistoryLogItem& item = *m_items[index];
        if (filter == nullptr) {
            lines.push_back(formatEntry(item));
            continue;
        }
        const std::uint64_t number = first + index;
        auto links = m_links.equal_range(number);
        if (filter->errorsOnly && !item.isError) {
            bool failed = false;
            for (auto link = links.first; link != links.second && !failed; ++link) {
                const CMHistoryLogItem* other = keptEntry(link->second);
                failed = other != nullptr && other->isError;
            }
            if (!failed) continue;
        }
        std::string line = formatFiltered(item, filter->fields);
        if (needle.empty()) {
            lines.push_back(std::move(line));
            continue;
        }
        bool matches = lowerAscii(line).find(needle) != std::string::npos;
        for (auto link = links.first; link != links.second && !matches; ++link) {
            if (const CMHistoryLogItem* other = keptEntry(link->second)) {
                matches = lowerAscii(formatFiltered(*other, filter->fields)).find(needle) != std::string::npos;
            }
        }
        if (matches) lines.push_back(std::move(line));
    }
    if (totalCount != nullptr) *totalCount = m_itemCount;
    return lines;
}

std::uint32_t CSHistoryLogCenter::acquireLogSession(const std::string& path, bool truncate,
                                                    std::int32_t* sessionId) {
    if (sessionId != nullptr) *sessionId = -1;
    std::lock_guard guard(m_lock);
    if (m_heldPaths.count(path) != 0) {
        return reportEngineError(m_appFactory, "", "Log session for " + path + " is already acquired.");
    }
    if (std::uint32_t error = ensureFolder(path)) return error;
    if (truncate) {
        if (std::uint32_t error = emptyFile(path)) return error;
    }
    const std::int32_t id = m_nextSessionId++;
    m_sessions[id] = LogSession{path, -1};
    m_heldPaths.insert(path);
    if (sessionId != nullptr) *sessionId = id;
    return 0;
}

std::uint32_t CSHistoryLogCenter::writeLogSession(std::int32_t sessionId, const std::string& text, bool withTime) {
    std::lock_guard guard(m_lock);
    auto found = m_sessions.find(sessionId);
    if (sessionId == -1 || found == m_sessions.end()) return 0;
    std::string line;
    if (text.empty()) {
        line = "\n";
    } else {
        if (withTime) line = "[" + formatDateTimeDefault(m_clock.localNow()) + "] ";
        line += text + "\n";
    }
    LogSession& session = found->second;
    if (session.fd < 0) {
        session.fd = openForAppend(session.path);
        if (session.fd < 0) return fileError("9001", "Cannot open file.\n" + session.path, errno);
    }
    if (!appendWhole(session.fd, line)) return fileError("9008", "No characters were written.\n" + session.path, errno);
    return 0;
}

void CSHistoryLogCenter::releaseLogSession(std::int32_t sessionId) {
    std::lock_guard guard(m_lock);
    auto found = m_sessions.find(sessionId);
    if (sessionId == -1 || found == m_sessions.end()) return;
    m_heldPaths.erase(found->second.path);
    if (found->second.fd >= 0) ::close(found->second.fd);
    m_sessions.erase(found);
}

CSHistoryLogCenterFactory::~CSHistoryLogCenterFactory() {
    if (ICSHistoryLogCenter* centre = m_center.peek()) centre->closeAll();
}

ICSHistoryLogCenter* CSHistoryLogCenterFactory::create(CMContext* context) {
    auto* centre = new CSHistoryLogCenter(m_appFactory, context);
    centre->initialize();
    return centre;
}

ICSHistoryLogCenter* CSHistoryLogCenterFactory::sharedCenter(CMContext* context) {
    return m_center.get([this, context] { return create(context); });
}
