// A fixed table of stored words by integer code, looked up both ways; the parse side ignores ASCII case. Shared by
// the engine's name tables (object types, form kinds, database kinds ...).
#pragma once

#include <cstddef>
#include <map>
#include <string>

class WordTable {
public:
    struct Entry {
        int code;
        const char* word;
    };

    // Entries with an empty word name nothing; when a word occurs under several codes it parses to the lowest.
    WordTable(const Entry* entries, std::size_t count);

    // The word of the code, or empty.
    std::string name(int code) const;
    // The code of the word ignoring ASCII case, or the fallback.
    int parse(const std::string& word, int fallback) const;

private:
    std::map<int, std::string> words_;
    std::map<std::string, int> codes_;  // keyed by the lower-cased word
};
