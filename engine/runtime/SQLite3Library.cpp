// Opening the SQLite client library and resolving its entry points.
#include "engine/runtime/SQLite3Library.h"

#include "engine/runtime/CORuntimeLibrary.h"

#include <cstdio>

namespace {

// Loaded once on the main thread at start-up; afterwards only read.
CORuntimeLibrary g_library;
STSQLite3EntryPoints g_entryPoints;

template <class Entry>
bool resolve(Entry& entry, const char* name) {
    return g_library.resolve(entry, name);
}

template <class Entry>
void resolveOptional(Entry& entry, const char* name) {
    if (!resolve(entry, name)) std::printf("%s is not supported\n", name);
}

}  // namespace

const STSQLite3EntryPoints& sqlite3EntryPoints() { return g_entryPoints; }

bool loadSQLite3Library(const char* path) {
    bool opened = false;
    std::string error;
    if (!g_library.load(path, opened, error)) return false;
    if (!opened) return true;
    STSQLite3EntryPoints& e = g_entryPoints;
    resolve(e.sqlite3_open_v2, "sqlite3_open_v2");
    resolve(e.sqlite3_step, "sqlite3_step");
    resolve(e.sqlite3_errcode, "sqlite3_errcode");
    resolve(e.sqlite3_errmsg, "sqlite3_errmsg");
    resolve(e.sqlite3_errstr, "sqlite3_errstr");
    resolve(e.sqlite3_prepare_v2, "sqlite3_prepare_v2");
    resolve(e.sqlite3_close, "sqlite3_close");
    resolve(e.sqlite3_table_column_metadata, "sqlite3_table_column_metadata");
    resolve(e.sqlite3_column_count, "sqlite3_column_count");
    resolve(e.sqlite3_column_type, "sqlite3_column_type");
    resolve(e.sqlite3_column_blob, "sqlite3_column_blob");
    resolve(e.sqlite3_column_text, "sqlite3_column_text");
    resolve(e.sqlite3_column_bytes, "sqlite3_column_bytes");
    resolve(e.sqlite3_column_database_name, "sqlite3_column_database_name");
    resolve(e.sqlite3_column_table_name, "sqlite3_column_table_name");
    resolve(e.sqlite3_column_name, "sqlite3_column_name");
    resolve(e.sqlite3_column_decltype, "sqlite3_column_decltype");
    resolve(e.sqlite3_finalize, "sqlite3_finalize");
    resolve(e.sqlite3_libversion_number, "sqlite3_libversion_number");
    resolve(e.sqlite3_libversion, "sqlite3_libversion");
    resolve(e.sqlite3_exec, "sqlite3_exec");
    resolve(e.sqlite3_bind_text, "sqlite3_bind_text");
    resolve(e.sqlite3_bind_int, "sqlite3_bind_int");
    resolve(e.sqlite3_clear_bindings, "sqlite3_clear_bindings");
    resolve(e.sqlite3_reset, "sqlite3_reset");
    resolve(e.sqlite3_interrupt, "sqlite3_interrupt");
    resolve(e.sqlite3_last_insert_rowid, "sqlite3_last_insert_rowid");
    resolve(e.sqlite3_changes, "sqlite3_changes");
    resolve(e.sqlite3_enable_load_extension, "sqlite3_enable_load_extension");
    resolveOptional(e.sqlite3_key_v2, "sqlite3_key_v2");
    resolveOptional(e.sqlite3_rekey_v2, "sqlite3_rekey_v2");
    resolveOptional(e.sqlite3_user_authenticate, "sqlite3_user_authenticate");
    resolveOptional(e.sqlite3_user_add, "sqlite3_user_add");
    resolveOptional(e.sqlite3_user_change, "sqlite3_user_change");
    resolveOptional(e.sqlite3_user_delete, "sqlite3_user_delete");
    std::fflush(stdout);
    return true;
}

bool isSQLite3LibraryLoaded() { return g_library.isLoaded(); }

int sqlite3LibraryLoadCount() { return g_library.loadCount(); }
