// A shared library opened at run time, every symbol bound at once and made globally visible, counted by its loads:
// what the loaders of the ODBC driver manager and of the SQLite client library share.
#pragma once

#include <string>

class CORuntimeLibrary {
public:
    // Opens the library, or counts one more load when it is open already (whatever the path); `opened` tells
    // whether this call opened it. False, with the loader's error text in `error`, when it cannot be opened.
    bool load(const char* path, bool& opened, std::string& error);
    // Counts one load less and closes the library when none is left (also when none was counted).
    void unload();
    // The symbol's address as the entry's type; null when the library does not export it.
    template <class Entry>
    bool resolve(Entry& entry, const char* name) const {
        entry = reinterpret_cast<Entry>(symbol(name));
        return entry != nullptr;
    }
    bool isLoaded() const { return m_handle != nullptr; }
    int loadCount() const { return m_count; }

private:
    void* symbol(const char* name) const;

    void* m_handle = nullptr;
    int m_count = 0;
};
