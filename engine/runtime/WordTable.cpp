// Two-way lookup of stored words by code.
#include "engine/runtime/WordTable.h"

#include "engine/runtime/StringTransform.h"

WordTable::WordTable(const Entry* entries, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& entry = entries[i];
        if (!entry.word || !*entry.word) {
            continue;
        }
        words_.emplace(entry.code, entry.word);
        const std::string key = toLowerString(entry.word);
        const auto found = codes_.find(key);
        if (found == codes_.end()) {
            codes_.emplace(key, entry.code);
        } else if (entry.code < found->second) {
            found->second = entry.code;
        }
    }
}

std::string WordTable::name(int code) const {
    const auto found = words_.find(code);
    return found == words_.end() ? std::string() : found->second;
}

int WordTable::parse(const std::string& word, int fallback) const {
    // Engine strings compare through their NUL-terminated contents.
    const auto found = codes_.find(toLowerString(word.c_str()));
    return found == codes_.end() ? fallback : found->second;
}
