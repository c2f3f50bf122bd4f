// The SQLite client library, opened at run time from a path the user may set: its entry points in one process-wide
// table. Include only where SQLite is called: it brings the SQLite header.
#pragma once

#include <sqlite3.h>

// The encryption and user functions of a SQLite build with encryption support; an ordinary build has none.
using CSSQLite3KeyV2 = int (*)(sqlite3*, const char*, const void*, int);
using CSSQLite3UserAuthenticate = int (*)(sqlite3*, const char*, const char*, int);
using CSSQLite3UserAdd = int (*)(sqlite3*, const char*, const char*, int, int);
using CSSQLite3UserDelete = int (*)(sqlite3*, const char*);

struct STSQLite3EntryPoints {
    decltype(&::sqlite3_open_v2) sqlite3_open_v2 = nullptr;
    decltype(&::sqlite3_step) sqlite3_step = nullptr;
    decltype(&::sqlite3_errcode) sqlite3_errcode = nullptr;
    decltype(&::sqlite3_errmsg) sqlite3_errmsg = nullptr;
    decltype(&::sqlite3_errstr) sqlite3_errstr = nullptr;
    decltype(&::sqlite3_prepare_v2) sqlite3_prepare_v2 = nullptr;
    decltype(&::sqlite3_close) sqlite3_close = nullptr;
    decltype(&::sqlite3_table_column_metadata) sqlite3_table_column_metadata = nullptr;
    decltype(&::sqlite3_column_count) sqlite3_column_count = nullptr;
    decltype(&::sqlite3_column_type) sqlite3_column_type = nullptr;
    decltype(&::sqlite3_column_blob) sqlite3_column_blob = nullptr;
    decltype(&::sqlite3_column_text) sqlite3_column_text = nullptr;
    decltype(&::sqlite3_column_bytes) sqlite3_column_bytes = nullptr;
    decltype(&::sqlite3_column_database_name) sqlite3_column_database_name = nullptr;
    decltype(&::sqlite3_column_table_name) sqlite3_column_table_name = nullptr;
    decltype(&::sqlite3_column_name) sqlite3_column_name = nullptr;
    decltype(&::sqlite3_column_decltype) sqlite3_column_decltype = nullptr;
    decltype(&::sqlite3_finalize) sqlite3_finalize = nullptr;
    decltype(&::sqlite3_libversion_number) sqlite3_libversion_number = nullptr;
    decltype(&::sqlite3_libversion) sqlite3_libversion = nullptr;
    decltype(&::sqlite3_exec) sqlite3_exec = nullptr;
    decltype(&::sqlite3_bind_text) sqlite3_bind_text = nullptr;
    decltype(&::sqlite3_bind_int) sqlite3_bind_int = nullptr;
    decltype(&::sqlite3_clear_bindings) sqlite3_clear_bindings = nullptr;
    decltype(&::sqlite3_reset) sqlite3_reset = nullptr;
    decltype(&::sqlite3_interrupt) sqlite3_interrupt = nullptr;
    decltype(&::sqlite3_last_insert_rowid) sqlite3_last_insert_rowid = nullptr;
    decltype(&::sqlite3_changes) sqlite3_changes = nullptr;
    decltype(&::sqlite3_enable_load_extension) sqlite3_enable_load_extension = nullptr;
    CSSQLite3KeyV2 sqlite3_key_v2 = nullptr;
    CSSQLite3KeyV2 sqlite3_rekey_v2 = nullptr;
    CSSQLite3UserAuthenticate sqlite3_user_authenticate = nullptr;
    CSSQLite3UserAdd sqlite3_user_add = nullptr;
    CSSQLite3UserAdd sqlite3_user_change = nullptr;
    CSSQLite3UserDelete sqlite3_user_delete = nullptr;
};

const STSQLite3EntryPoints& sqlite3EntryPoints();

// Loads the library (or counts one more load, whatever the path); false, silently, when it cannot be opened. Each
// of the six optional functions the library lacks is announced with a line "<name> is not supported".
bool loadSQLite3Library(const char* path);
bool isSQLite3LibraryLoaded();
int sqlite3LibraryLoadCount();
// The preference naming the library, and its default on this system.
inline constexpr const char* kSQLite3LibraryPreference = "Env.SQLite3DylibPath";
inline constexpr const char* kSQLite3DefaultLibrary = "libsqlite3.so.0";
