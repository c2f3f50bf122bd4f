// The identifier cache centre.
#include "engine/accessors/CSIdentifierCacheCenter.h"

#include <unistd.h>

#include <cstdlib>
#include <set>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMHolder.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema.h"
#include "engine/model/CMServer.h"
#include "engine/model/CMServerSettings.h"
#include "engine/runtime/HolderChildLists.h"
#include "engine/runtime/ICSAppPathProvider.h"
#include "engine/runtime/ICSFileService.h"
#include "engine/runtime/ICSNotificationCenter.h"
#include "engine/runtime/ICSSQLHelper.h"
#include "engine/runtime/ICSSyncLockCenter.h"
#include "engine/runtime/ICSThreadCenter.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/runtime/SQLite3Library.h"

namespace {

const STSQLite3EntryPoints& api() { return sqlite3EntryPoints(); }

// A prepared statement finalized when it goes.
class Statement {
public:
    Statement(sqlite3* connection, const std::string& sql) {
        if (api().sqlite3_prepare_v2(connection, sql.c_str(), -1, &m_statement, nullptr) != SQLITE_OK) {
            api().sqlite3_finalize(m_statement);
            m_statement = nullptr;
        }
    }
    ~Statement() {
        if (m_statement != nullptr) api().sqlite3_finalize(m_statement);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return m_statement != nullptr; }
    void bind(int index, const std::string& text) {
        api().sqlite3_bind_text(m_statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    int step() { return api().sqlite3_step(m_statement); }
    void rewind() {
        api().sqlite3_clear_bindings(m_statement);
        api().sqlite3_reset(m_statement);
    }
    // A column as text; NULL reads as empty (`isNull` tells it apart).
    std::string text(int column, bool* isNull = nullptr) {
        const unsigned char* value = api().sqlite3_column_text(m_statement, column);
        if (isNull != nullptr) *isNull = value == nullptr;
        return value != nullptr ? reinterpret_cast<const char*>(value) : "";
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// A decimal number, or -1 unless the whole text is one.
std::int64_t wholeNumber(const std::string& text) {
    if (text.empty()) return -1;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return end != nullptr && *end == '\0' ? value : -1;
}

std::uint64_t lockKey(sqlite3* connection) { return reinterpret_cast<std::uintptr_t>(connection); }

constexpr const char* kCreateStatements[] = {
    "CREATE TABLE IdentifierCache (CatalogName TEXT COLLATE NOCASE, SchemaName TEXT COLLATE NOCASE, "
    "ObjectHolderName TEXT COLLATE NOCASE, ObjectName TEXT, ObjectInfo TEXT, ObjectType TEXT)",
    "CREATE TABLE CacheUpdateInfo (CatalogName TEXT COLLATE NOCASE, SchemaName TEXT COLLATE NOCASE, "
    "UpdateTime INTEGER, PRIMARY KEY (CatalogName, SchemaName))",
    "CREATE INDEX IDX ON IdentifierCache (CatalogName, SchemaName, ObjectHolderName, ObjectType)",
};

std::string nameOf(ICSAppFactory* appFactory, CMBase* object) {
    if (object == nullptr) return {};
    CSPropertyAccessorScope lock(appFactory, object, CSPropertyAccessorScope::Lock::Read);
    return object->name;
}

// The names of the holder's list of children of the list type, read under the holder's read lock.
std::vector<std::string> listNames(ICSAppFactory* appFactory, CMObject* holder, std::int32_t listType) {
    std::vector<std::string> names;
    const int property = relatedObjectType(listType, holder->getObjectType());
    if (property < 0) return names;
    CSPropertyAccessorScope accessor(appFactory, holder, CSPropertyAccessorScope::Lock::Read);
    const std::int32_t count = accessor->getCount(property);
    for (std::int32_t i = 0; i < count; ++i) {
        if (auto* child = dynamic_cast<CMBase*>(accessor->getObject(property, i))) names.push_back(child->name);
    }
    return names;
}

}  // namespace

CSIdentifierCacheCenter::CSIdentifierCacheCenter(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

CSIdentifierCacheCenter::~CSIdentifierCacheCenter() = default;

std::string CSIdentifierCacheCenter::objectTypeWord(std::int32_t objectType) {
    // Every "_<kind>" of the class-like name goes: "Table_PGSQL" gives "Table".
    std::string word = objectTypeName(objectType);
    for (const char* kind : {"_MYSQL", "_PGSQL", "_ORA", "_SQLITE", "_MSSQL", "_MARIADB", "_MONGODB"}) {
        const std::string suffix = kind;
        for (std::size_t at = word.find(suffix); at != std::string::npos; at = word.find(suffix, at)) {
            word.erase(at, suffix.size());
        }
    }
    return word == "TableField" ? "Field" : word;
}

std::int32_t CSIdentifierCacheCenter::kindOfWord(const std::string& word) {
    for (std::int32_t kind = 10; kind <= 19; ++kind) {
        const std::string candidate = wordOfKind(kind);
        if (!candidate.empty() && candidate == word) return kind;
    }
    return 0;
}

std::string CSIdentifierCacheCenter::wordOfKind(std::int32_t kind) {
    static const char* const kWords[] = {"Catalog", "Schema", "", "Field", "Table", "View", "Function", "Aggregate",
                                         "", "MaterializedView"};
    return kind >= 10 && kind <= 19 ? kWords[kind - 10] : "";
}

bool CSIdentifierCacheCenter::isTableOrViewListType(std::int32_t code) {
    static const std::set<std::int32_t> kCodes = {469, 470, 471, 472, 476, 481, 482, 540, 541, 542, 543, 544, 545, 546};
    return kCodes.count(code) != 0;
}

bool CSIdentifierCacheCenter::isCatalogOrSchemaListType(std::int32_t code) {
    static const std::set<std::int32_t> kCodes = {21, 22, 402, 403, 404, 405, 406, 407, 408};
    return kCodes.count(code) != 0;
}

std::string CSIdentifierCacheCenter::cachePath(CMServer* server) {
    if (server == nullptr) return {};
    std::string folder;
    if (CMServerSettings* settings = server->getServerSettings()) folder = settings->getSavePath();
    if (folder.empty()) {
        if (ICSAppPathProvider* paths = m_appFactory->getAppPathProviderFactory()->getSharedDefault()) {
            folder = paths->obtainPath(kPathObjectSettings, server);
        }
    }
    return folder.empty() ? std::string() : folder + "/id_cache.db";
}

bool CSIdentifierCacheCenter::exec(sqlite3* connection, const char* sql) {
    return api().sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int CSIdentifierCacheCenter::readCacheVersion(sqlite3* connection) {
    Statement query(connection, "SELECT Version FROM CacheInfo LIMIT 1");
    if (!query || query.step() != SQLITE_ROW) return -1;
    bool isNull = false;
    const std::string value = query.text(0, &isNull);
    return isNull ? -1 : static_cast<int>(wholeNumber(value));
}

bool CSIdentifierCacheCenter::quickCheck(sqlite3* connection) {
    Statement check(connection, "PRAGMA quick_check");
    return check && check.step() == SQLITE_ROW && check.text(0) == "ok";
}

void CSIdentifierCacheCenter::createTables(sqlite3* connection) {
    const std::string info = "CREATE TABLE CacheInfo AS SELECT " + std::to_string(kFormatVersion) + " Version";
    if (!exec(connection, info.c_str())) return;
    for (const char* sql : kCreateStatements) {
        if (!exec(connection, sql)) return;
    }
}

void CSIdentifierCacheCenter::dropAllTables(sqlite3* connection) {
    std::vector<std::string> tables;
    {
        Statement names(connection, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (names && names.step() == SQLITE_ROW) tables.push_back(names.text(0));
    }
    for (const std::string& table : tables) {
        std::string quoted = "\"";
        for (char c : table) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        exec(connection, ("DROP TABLE " + quoted + "\"").c_str());
    }
    exec(connection, "VACUUM");
}

sqlite3* CSIdentifierCacheCenter::createDatabase(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
        const std::string folder = path.substr(0, slash);
        if (!files->isDirectory(folder)) files->createDirectory(folder);
    }
    sqlite3* connection = nullptr;
    if (api().sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        api().sqlite3_close(connection);
        return nullptr;
    }
    createTables(connection);
    return connection;
}

sqlite3* CSIdentifierCacheCenter::prepareWriter(const std::string& path, sqlite3* connection) {
    exec(connection, "PRAGMA journal_mode=WAL");
    exec(connection, "PRAGMA synchronous=NORMAL");
    if (readCacheVersion(connection) == kFormatVersion && quickCheck(connection)) {
        exec(connection, "VACUUM");
        return connection;
    }
    dropAllTables(connection);
    createTables(connection);
    exec(connection, "VACUUM");
    if (readCacheVersion(connection) == kFormatVersion) return connection;
    // Not a database at all: its tables cannot be dropped, so the file itself is replaced by an empty cache.
    api().sqlite3_close(connection);
    for (const char* suffix : {"", "-wal", "-shm"}) ::unlink((path + suffix).c_str());
    connection = createDatabase(path);
    if (connection != nullptr) {
        exec(connection, "PRAGMA journal_mode=WAL");
        exec(connection, "PRAGMA synchronous=NORMAL");
    }
    return connection;
}

sqlite3* CSIdentifierCacheCenter::openDatabase(const std::string& path, bool forWriting) {
    if (path.empty() || !isSQLite3LibraryLoaded()) return nullptr;
    sqlite3* connection = nullptr;
    {
        std::lock_guard guard(m_handleLock);
        auto openWriter = [this, &path]() -> sqlite3* {
            auto found = m_writeHandles.find(path);
            if (found != m_writeHandles.end() && found->second != nullptr) return found->second;
            sqlite3* writer = nullptr;
            if (api().sqlite3_open_v2(path.c_str(), &writer, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
                api().sqlite3_close(writer);
                writer = createDatabase(path);
            }
            if (writer != nullptr) writer = prepareWriter(path, writer);
            m_writeHandles[path] = writer;
            return writer;
        };
        if (forWriting) {
            connection = openWriter();
        } else {
            auto found = m_readHandles.find(path);
            if (found != m_readHandles.end() && found->second != nullptr) return found->second;
            auto openReader = [&path]() -> sqlite3* {
                sqlite3* reader = nullptr;
                if (api().sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
                    api().sqlite3_close(reader);
                    return nullptr;
                }
                return reader;
            };
            connection = openReader();
            if (connection != nullptr &&
                (readCacheVersion(connection) != kFormatVersion || !quickCheck(connection))) {
                // The writer rebuilds the file; the reader then opens what it left.
                api().sqlite3_close(connection);
                connection = openWriter() != nullptr ? openReader() : nullptr;
            }
            m_readHandles[path] = connection;
            return connection;
        }
    }
    if (connection != nullptr) m_appFactory->getSyncLockCenterFactory()->getShared()->lockWrite(lockKey(connection));
    return connection;
}

void CSIdentifierCacheCenter::releaseWrite(sqlite3* connection) {
    if (connection != nullptr) m_appFactory->getSyncLockCenterFactory()->getShared()->unlockWrite(lockKey(connection));
}

void CSIdentifierCacheCenter::closeAllDatabases() {
    std::lock_guard guard(m_handleLock);
    for (auto* handles : {&m_writeHandles, &m_readHandles}) {
        for (auto& [path, connection] : *handles) {
            if (connection != nullptr) api().sqlite3_close(connection);
        }
        handles->clear();
    }
}

std::int32_t CSIdentifierCacheCenter::findIdentifiers(CMHolder* holder, const std::string& parent,
                                                      const std::string& grandparent, std::uint32_t mask,
                                                      Callback callback) {
    CMServer* server = findAncestorOfType<CMServer>(holder);
    CMCatalog* catalog = findAncestorOfType<CMCatalog>(holder);
    auto* schema = dynamic_cast<CMSchema*>(holder);
    sqlite3* connection = openDatabase(cachePath(server), false);
    if (connection == nullptr) return -1;

    static const std::int32_t kOrder[] = {kIdentifierAggregate, kIdentifierCatalog, kIdentifierField,
                                          kIdentifierFunction,  kIdentifierSchema,  kIdentifierTable,
                                          kIdentifierView,      kIdentifierMaterializedView};
    std::vector<std::string> conditions;
    for (std::int32_t kind : kOrder) {
        const bool wanted = mask != 0 ? (mask & (1u << kind)) != 0 : !parent.empty();
        if (!wanted) continue;
        std::string condition = "ObjectType = '" + wordOfKind(kind) + "'";
        if (!parent.empty()) {
            if (kind == kIdentifierSchema) {
                condition += " AND CatalogName = ?1";
            } else if (kind == kIdentifierField) {
                condition += " AND ObjectHolderName = ?1";
                if (!grandparent.empty()) condition += " AND SchemaName = ?2";
            } else {
                condition += " AND SchemaName = ?1";
                if (!grandparent.empty()) condition += " AND CatalogName = ?2";
            }
        }
        conditions.push_back(" (" + condition + ")");
    }
    std::string filter;
    if (mask != 0 || !parent.empty()) {
        filter = "(";
        for (std::size_t i = 0; i < conditions.size(); ++i) filter += (i == 0 ? "" : " OR") + conditions[i];
        filter += ")";
    }
    if (catalog != nullptr) {
        if (!filter.empty()) filter += " AND ";
        const bool withCatalogs = mask == 0 || (mask & (1u << kIdentifierCatalog)) != 0;
        filter += withCatalogs ? "(CatalogName = ?3 OR ObjectType = 'Catalog')" : "CatalogName = ?3";
    }
    if (schema != nullptr) {
        if (!filter.empty()) filter += " AND ";
        const bool withSchemas = mask == 0 || (mask & (1u << kIdentifierSchema)) != 0;
        filter += withSchemas ? "(SchemaName = ?4 OR ObjectType = 'Schema')" : "SchemaName = ?4";
    }
    std::string sql =
        "SELECT DISTINCT CatalogName, SchemaName, ObjectHolderName, ObjectName, ObjectInfo, ObjectType FROM "
        "IdentifierCache";
    if (!filter.empty()) sql += " WHERE " + filter;
    Statement query(connection, sql);
    if (!query) return 0;
    const std::string catalogName = nameOf(m_appFactory, catalog);
    const std::string schemaName = nameOf(m_appFactory, schema);
    if (sql.find("?1") != std::string::npos) query.bind(1, parent);
    if (sql.find("?2") != std::string::npos) query.bind(2, grandparent);
    if (sql.find("?3") != std::string::npos) query.bind(3, catalogName);
    if (sql.find("?4") != std::string::npos) query.bind(4, schemaName);

    const std::int32_t serverKind = server->getServerType();
    ICSSQLHelper* helper = m_appFactory->getSQLHelperFactory()->sharedSQLHelper(serverKind);
    const int version = static_cast<int>(server->getServerVersion());
    std::int32_t rows = 0;
    while (query.step() == SQLITE_ROW) {
        const std::string rowCatalog = query.text(0);
        const std::string rowSchema = query.text(1);
        const std::string rowHolder = query.text(2);
        const std::string name = query.text(3);
        const std::string info = query.text(4);
        const std::int32_t kind = kindOfWord(query.text(5));
        std::string quoted = name;
        // A document database has no quoting helper here: its names are used as they are.
        if (helper != nullptr && serverKind != 8) quoted = helper->quoteIdentifierIfNeeded(name, version);
        if (callback) {
            STIdentifier identifier{name.c_str(),       quoted.c_str(),    info.c_str(), rowCatalog.c_str(),
                                    rowSchema.c_str(), rowHolder.c_str(), kind};
            callback(identifier);
        }
        ++rows;
    }
    return rows;
}

std::int64_t CSIdentifierCacheCenter::lastUpdateTime(CMHolder* holder) {
    std::string catalog = nameOf(m_appFactory, findAncestorOfType<CMCatalog>(holder));
    std::string schema = nameOf(m_appFactory, findAncestorOfType<CMSchema>(holder));
    sqlite3* connection = openDatabase(cachePath(findAncestorOfType<CMServer>(holder)), false);
    if (connection == nullptr) return -1;
    Statement query(connection, "SELECT UpdateTime FROM CacheUpdateInfo WHERE CatalogName = ?1 AND SchemaName = ?2 "
                                "LIMIT 1");
    if (!query) return -1;
    for (;;) {
        query.bind(1, catalog);
        query.bind(2, schema);
        if (query.step() == SQLITE_ROW) {
            bool isNull = false;
            const std::string value = query.text(0, &isNull);
            return isNull ? -1 : wholeNumber(value);
        }
        query.rewind();
        if (!schema.empty()) {
            schema.clear();
        } else if (!catalog.empty()) {
            catalog.clear();
        } else {
            return -1;
        }
    }
}

void CSIdentifierCacheCenter::clearCache(CMObject* object) {
    const std::string path = cachePath(findAncestorOfType<CMServer>(dynamic_cast<CMBase*>(object)));
    if (path.empty()) return;
    std::unique_ptr<ICSFileService> files(m_appFactory->getFileServiceFactory()->create());
    if (!files->fileExists(path)) return;
    sqlite3* connection = openDatabase(path, true);
    if (connection == nullptr) return;
    if (exec(connection, "BEGIN TRANSACTION")) {
        if (exec(connection, "DELETE FROM IdentifierCache") && exec(connection, "DELETE FROM CacheUpdateInfo")) {
            exec(connection, "COMMIT TRANSACTION");
        } else {
            exec(connection, "ROLLBACK TRANSACTION");
        }
    }
    exec(connection, "PRAGMA wal_checkpoint(TRUNCATE)");
    exec(connection, "VACUUM");
    releaseWrite(connection);
}

void CSIdentifierCacheCenter::clearAllCaches(CMContext* context) {
    if (context == nullptr) return;
    std::vector<CMProject*> projects;
    {
        CSPropertyAccessorScope lock(m_appFactory, context, CSPropertyAccessorScope::Lock::Read);
        COList<CMProject*>* list = context->getProjects();
        for (std::uint64_t i = 0; list != nullptr && i < list->count(); ++i) projects.push_back(list->at(i));
        projects.push_back(context->getLocalProject());
    }
    for (CMProject* project : projects) {
        if (project == nullptr) continue;
        std::vector<CMHolder*> servers;
        {
            CSPropertyAccessorScope lock(m_appFactory, project, CSPropertyAccessorScope::Lock::Read);
            auto* holders = project->getHolders();
            for (std::uint64_t i = 0; holders != nullptr && i < holders->count(); ++i) servers.push_back(holders->at(i));
        }
        for (CMHolder* server : servers) clearCache(server);
    }
}

void CSIdentifierCacheCenter::replaceIdentifiers(CMServer* server, const std::string& catalog,
                                                 const std::string& schema, const std::string& holder,
                                                 const std::string& objectType, const std::vector<std::string>& names,
                                                 const std::vector<std::string>& infos) {
    if (names.empty()) return;
    replaceInFile(cachePath(server), catalog, schema, holder, objectType, names, infos);
}

void CSIdentifierCacheCenter::replaceInFile(const std::string& path, const std::string& catalog,
                                            const std::string& schema, const std::string& holder,
                                            const std::string& objectType, const std::vector<std::string>& names,
                                            const std::vector<std::string>& infos) {
    if (names.empty()) return;
    sqlite3* connection = openDatabase(path, true);
    if (connection == nullptr) return;
    if (!exec(connection, "BEGIN TRANSACTION")) {
        releaseWrite(connection);
        return;
    }
    bool ok = false;
    {
        Statement remove(connection,
                         "DELETE FROM IdentifierCache WHERE CatalogName=?1 AND SchemaName=?2 AND ObjectHolderName=?3 "
                         "AND ObjectType=?4");
        if (remove) {
            remove.bind(1, catalog);
            remove.bind(2, schema);
            remove.bind(3, holder);
            remove.bind(4, objectType);
            ok = remove.step() == SQLITE_DONE;
        }
    }
    if (ok) {
        Statement insert(connection, "INSERT INTO IdentifierCache VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        ok = static_cast<bool>(insert);
        for (std::size_t i = 0; ok && i < names.size(); ++i) {
            insert.bind(1, catalog);
            insert.bind(2, schema);
            insert.bind(3, holder);
            insert.bind(4, names[i]);
            insert.bind(5, i < infos.size() ? infos[i] : std::string());
            insert.bind(6, objectType);
            ok = insert.step() == SQLITE_DONE;
            insert.rewind();
        }
    }
    exec(connection, ok ? "COMMIT TRANSACTION" : "ROLLBACK TRANSACTION");
    releaseWrite(connection);
}

void CSIdentifierCacheCenter::markCacheUpdated(CMServer* server, const std::string& catalog,
                                               const std::string& schema, std::int64_t time) {
    sqlite3* connection = openDatabase(cachePath(server), true);
    if (connection == nullptr) return;
    {
        Statement stamp(connection, "REPLACE INTO CacheUpdateInfo VALUES (?1, ?2, ?3)");
        if (stamp) {
            stamp.bind(1, catalog);
            stamp.bind(2, schema);
            // Seconds past 2038 stay whole: the decimal text is stored as the column's 64-bit integer.
            stamp.bind(3, std::to_string(time));
            stamp.step();
        }
    }
    releaseWrite(connection);
}

void CSIdentifierCacheCenter::startObserving() {
    ICSNotificationCenter* centre = m_appFactory->getNotificationCenterFactory()->getShared();
    std::lock_guard guard(m_observerLock);
    for (const char* name : {CSNotificationName::ServerObjectListFetched, CSNotificationName::CatalogObjectListFetched,
                             CSNotificationName::SchemaObjectListFetched}) {
        m_observers.emplace_back(centre->addObserver(
            name, nullptr, [this](std::string event, void* subject, void* userInfo) {
                onObjectFetched(event, subject, userInfo);
            }));
    }
}

void CSIdentifierCacheCenter::stopObserving() {
    std::lock_guard guard(m_observerLock);
    m_observers.clear();
}

void CSIdentifierCacheCenter::onObjectFetched(const std::string&, void* subject, void* userInfo) {
    if (subject == nullptr || userInfo == nullptr) return;
    MirrorTask task;
    task.listType = *static_cast<const std::int32_t*>(userInfo);
    auto* object = dynamic_cast<CMBase*>(static_cast<CMObject*>(subject));
    if (object == nullptr) return;
    auto* holder = dynamic_cast<CMHolder*>(object);
    if (isTableOrViewListType(task.listType)) {
        task.holder = holder == nullptr ? nameOf(m_appFactory, object) : std::string();
    } else if (isCatalogOrSchemaListType(task.listType) && holder != nullptr) {
        task.holderList = true;
    } else {
        return;
    }
    // Everything the mirror needs is copied here, on the posting thread: the task never touches the model.
    task.path = cachePath(findAncestorOfType<CMServer>(object));
    if (task.path.empty()) return;
    task.catalog = nameOf(m_appFactory, findAncestorOfType<CMCatalog>(object));
    task.schema = nameOf(m_appFactory, findAncestorOfType<CMSchema>(object));
    task.names = listNames(m_appFactory, object, task.listType);
    if (task.holderList && dynamic_cast<CMCatalog*>(object) == nullptr) task.catalog.clear();
    m_appFactory->getThreadCenterFactory()->getShared()->startThread(
        [this, task = std::move(task)](std::atomic<bool>*) { runMirror(task); });
}

void CSIdentifierCacheCenter::runMirror(const MirrorTask& task) {
    if (task.holderList) {
        mirrorHolderList(task);
        return;
    }
    replaceInFile(task.path, task.catalog, task.schema, task.holder, objectTypeWord(task.listType), task.names,
                  std::vector<std::string>(task.names.size()));
}

void CSIdentifierCacheCenter::mirrorHolderList(const MirrorTask& task) {
    sqlite3* connection = openDatabase(task.path, true);
    if (connection == nullptr) return;
    std::set<std::string> fresh(task.names.begin(), task.names.end());
    const bool databases = task.listType == 21 || task.listType == 22;
    const std::string word = objectTypeWord(task.listType);
    bool ok = exec(connection, "BEGIN TRANSACTION");
    std::vector<std::string> vanished;
    if (ok) {
        Statement cached(connection, databases ? "SELECT CatalogName FROM IdentifierCache WHERE ObjectType = "
                                                 "'Catalog' GROUP BY CatalogName"
                                               : "SELECT SchemaName FROM IdentifierCache WHERE CatalogName = ?1 "
                                                 "AND ObjectType = 'Schema' GROUP BY SchemaName");
        ok = static_cast<bool>(cached);
        if (ok && !databases) cached.bind(1, task.catalog);
        while (ok && cached.step() == SQLITE_ROW) {
            bool isNull = false;
            const std::string name = cached.text(0, &isNull);
            if (isNull) continue;
            if (fresh.erase(name) == 0) vanished.push_back(name);
        }
    }
    if (ok && !vanished.empty()) {
        Statement remove(connection, databases ? "DELETE FROM IdentifierCache WHERE CatalogName = ?1"
                                               : "DELETE FROM IdentifierCache WHERE CatalogName = ?1 AND SchemaName = ?2");
        ok = static_cast<bool>(remove);
        for (std::size_t i = 0; ok && i < vanished.size(); ++i) {
            remove.bind(1, databases ? vanished[i] : task.catalog);
            if (!databases) remove.bind(2, vanished[i]);
            ok = remove.step() == SQLITE_DONE;
            remove.rewind();
        }
    }
    if (ok && !fresh.empty()) {
        Statement insert(connection, databases ? "INSERT INTO IdentifierCache VALUES (?1, '', '', ?2, '', ?3)"
                                               : "INSERT INTO IdentifierCache VALUES (?1, ?2, '', ?2, '', ?3)");
        ok = static_cast<bool>(insert);
        for (auto name = fresh.begin(); ok && name != fresh.end(); ++name) {
            insert.bind(1, databases ? *name : task.catalog);
            insert.bind(2, *name);
            insert.bind(3, word);
            ok = insert.step() == SQLITE_DONE;
            insert.rewind();
        }
    }
    exec(connection, ok ? "COMMIT TRANSACTION" : "ROLLBACK TRANSACTION");
    releaseWrite(connection);
}
