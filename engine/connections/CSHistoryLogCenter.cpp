// The recording history-log centre.
#include "engine/connections/ICSHistoryLogCenter.h"

#include <algorithm>

std::int32_t CSHistoryLogRecorder::newLogId() {
    std::lock_guard guard(m_lock);
    return ++m_lastLogId;
}

void* CSHistoryLogRecorder::openEntry(std::int32_t logId, CMConnSession*, const std::string&,
                                      const std::string& statement) {
    std::lock_guard guard(m_lock);
    if (m_entries.size() == kKeptEntries) m_entries.pop_front();
    Entry entry;
    entry.logId = logId;
    entry.statement = statement;
    m_entries.emplace_back(++m_lastHandle, entry);
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_lastHandle));
}

namespace {
template <class Entries>
auto findEntry(Entries& entries, void* handle) {
    const auto wanted = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
    return std::find_if(entries.begin(), entries.end(), [wanted](const auto& kept) { return kept.first == wanted; });
}
}  // namespace

void CSHistoryLogRecorder::recordError(std::int32_t, void* entry, CMConnSession*, const std::string&,
                                       const std::string& message) {
    std::lock_guard guard(m_lock);
    auto found = findEntry(m_entries, entry);
    if (found != m_entries.end()) found->second.error = message;
}

void CSHistoryLogRecorder::closeEntry(std::int32_t, void* entry) {
    std::lock_guard guard(m_lock);
    auto found = findEntry(m_entries, entry);
    if (found != m_entries.end()) found->second.closed = true;
}

std::vector<CSHistoryLogRecorder::Entry> CSHistoryLogRecorder::entries() {
    std::lock_guard guard(m_lock);
    std::vector<Entry> copy;
    for (const auto& kept : m_entries) copy.push_back(kept.second);
    return copy;
}

void CSHistoryLogRecorder::clear() {
    std::lock_guard guard(m_lock);
    m_entries.clear();
}

ICSHistoryLogCenter* CSHistoryLogCenterFactory::getCenter(CMObject*) {
    return m_center.get([] { return new CSHistoryLogRecorder; });
}
