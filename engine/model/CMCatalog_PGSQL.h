// CMCatalog_PGSQL: one database of a PostgreSQL server. Its child holders are its schemas; it owns the
// database-wide objects that live outside schemas (casts, foreign servers, procedural languages) and keeps the
// database's own properties (owner, encoding, locale, limits, template flags).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMCatalog.h"
#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMOwnedList.h"

class CMSchema_PGSQL;

// One row of the database's type cache: what the type pickers need of a pg_type row.
struct CMTypeCacheEntry_PGSQL {
    std::uint32_t oid = 0;
    std::string typname;
    std::string nspname;
    std::string typtype;
};

// One row of the database's operator-family cache.
struct CMOperatorFamilyCacheEntry_PGSQL {
    std::int32_t indexMethod = 0;  // index-method code (CMIndexMethod_PGSQL)
    std::string name;
};

class CMCatalog_PGSQL : public CMCatalog, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,                      // string
        PropOldName = 1,                   // string
        PropDisplayName = 2,               // string, read only
        PropOwner = 3,                     // string
        PropTablespace = 4,                // string
        PropPath = 5,                      // string
        PropEncoding = 6,                  // int
        PropEncodingName = 7,              // string
        PropConnectionLimit = 8,           // int
        PropComment = 10,                  // string
        PropOid = 11,                      // unsigned
        PropIsSystemItem = 12,             // bool, read only
        PropCollation = 13,                // string
        PropCharacterClassification = 14,  // string
        PropAllowsConnections = 15,        // bool
        PropIsTemplate = 16,               // bool
        PropTemplate = 17,                 // string
        PropCasts = 19,                    // object list of CMCast_PGSQL (insert appends)
        PropForeignServers = 20,           // object list of CMForeignServer_PGSQL (insert appends)
        PropLanguages = 21,                // object list of CMLanguage_PGSQL (insert appends)
        PropQueries = 22,                  // object list of CMQuery
        PropSchemas = 23,                  // object list of CMSchema_PGSQL (insert appends)
        PropQueryGroups = 24,              // object list of CMVirtualGroup
        PropQueryExportProfiles = 25,      // object list of CMQueryExportProfile
    };

    CMCatalog_PGSQL();
    // Deletes the schemas, the casts, the foreign servers and the languages, each once, then the generic part.
    ~CMCatalog_PGSQL() override;

    // The schemas, then the casts, the foreign servers and the languages.
    std::vector<CMObject*> getSubObjects() const override;
    // A database definition without contents: names, parent link and the database's properties; the OID stays
    // unknown and no schema, cast, foreign server, language, query or group is copied.
    CMCatalog_PGSQL* copy() const override;
    std::int32_t getServerType() const override;
    // 20 casts, 131 foreign servers, 256 languages, 367 query-export profiles, 377 saved queries, 406 schemas;
    // null for any other code (query groups included).
    COObjectListView* getObjectList(std::int32_t objectType) const override;
    // "template0" (ignoring ASCII case) always is; any other database by the OID rule.
    bool isSystemItem() const override;

    // The schemas are the child holders.
    COReadableList<CMHolder*>* getSchemas() const { return getObjects(); }
    void addSchema(CMSchema_PGSQL* schema);
    // Negative index, or one at or beyond the count: append; otherwise before that position.
    void insertSchema(CMSchema_PGSQL* schema, int index);
    void removeSchema(CMSchema_PGSQL* schema);

    COObjectList<CMCast_PGSQL>* getCasts() const { return casts_.get(); }
    COObjectList<CMForeignServer_PGSQL>* getForeignServers() const { return foreignServers_.get(); }
    COObjectList<CMLanguage_PGSQL>* getLanguages() const { return languages_.get(); }

    // Each makes the database the object's parent and appends it; the database owns it. No duplicate check.
    void addCast(CMCast_PGSQL* cast);
    void addForeignServer(CMForeignServer_PGSQL* foreignServer);
    void addLanguage(CMLanguage_PGSQL* language);
    // Each takes the first occurrence out without deleting it or touching its parent link; the caller owns it.
    void removeCast(CMCast_PGSQL* cast);
    void removeForeignServer(CMForeignServer_PGSQL* foreignServer);
    void removeLanguage(CMLanguage_PGSQL* language);

    // The object whose unique identifier equals the text byte for byte (the name; a cast's own identifier).
    CMSchema_PGSQL* findSchema(const std::string& uniqueIdentifier) const;
    CMCast_PGSQL* findCast(const std::string& uniqueIdentifier) const;
    CMForeignServer_PGSQL* findForeignServer(const std::string& uniqueIdentifier) const;
    CMLanguage_PGSQL* findLanguage(const std::string& uniqueIdentifier) const;

    std::string owner;
    // The default tablespace.
    std::string tablespace;
    // LOCATION.
    std::string path;
    std::int32_t encoding = 0;
    std::string encodingName;
    std::int32_t connectionLimit = 0;
    std::string comment;
    // Unknown until fetched.
    std::uint32_t oid = 0xFFFFFFFF;
    // LC_COLLATE and LC_CTYPE.
    std::string collation;
    std::string characterClassification;
    bool allowsConnections = true;
    bool isTemplate = false;
    // The template database named in CREATE DATABASE.
    std::string templateName;

    // Catalog lists the pick lists read once per database and keep until they fetch again; empty when made, never
    // copied. Read and written only under the database's lock.
    std::vector<std::pair<std::string, std::string>> collationCache;  // collation name, schema name
    std::vector<std::string> foreignDataWrapperCache;
    std::vector<CMTypeCacheEntry_PGSQL> typeCache;
    std::vector<CMOperatorFamilyCacheEntry_PGSQL> operatorFamilyCache;

private:
    CMOwnedList<CMCast_PGSQL> casts_;
    CMOwnedList<CMForeignServer_PGSQL> foreignServers_;
    CMOwnedList<CMLanguage_PGSQL> languages_;
};
