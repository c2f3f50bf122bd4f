// The database-independent part of the object dependency service (running one usage statement on a session of the
// object's database) and the readers of PostgreSQL access-control lists that the privilege fetchers share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/fetchers/ICSObjectDependencyService.h"

class CSObjectDependencyService : public ICSObjectDependencyService {
public:
    explicit CSObjectDependencyService(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

protected:
    // Runs the statement on a session of the object's database and hands back its result with every row fetched.
    // The result is the caller's whatever the code; a failed statement may leave it null.
    std::int32_t _executeQuery(CMBase* object, const std::string& sql, CMSQLResult** result);
    // The same with the statement written for the server's version once the session is there (the server model may
    // not know its version yet while the session does).
    std::int32_t _executeQuery(CMBase* object, const std::function<std::string(std::int64_t version)>& statementFor,
                               CMSQLResult** result);

    ICSAppFactory* m_appFactory;  // not owned
};

// One item of an access-control list.
struct STACLEntry {
    std::string grantor;     // empty when the item names none
    std::string grantee;     // "public" for PUBLIC; empty when the item is filtered out
    std::string privileges;  // the letters as the server wrote them, each possibly followed by "*"
    bool isGroup = false;    // PUBLIC, and items whose grantee begins with "group "

    friend bool operator==(const STACLEntry&, const STACLEntry&) = default;
};

// The items of an ACL array text ("{...}"), split at the commas outside double-quoted elements. `wantGroups` and
// `wantAll` only matter below 8.1, where group items begin with "group ": wantAll keeps every grantee, wantGroups
// only the groups, neither only the users (the grantee of an item that is not kept is empty).
std::vector<STACLEntry> parseACL(const std::string& text, std::int64_t serverVersion, bool wantGroups, bool wantAll);
STACLEntry parseACLItem(const std::string& item, std::int64_t serverVersion, bool wantGroups, bool wantAll);
// The privilege code of an ACL letter (case-sensitive); 0 for a letter that names none.
std::int32_t privilegeFromACLLetter(char letter);
// The privilege-list property id of a grantee's model (group 149, privilege collection 333, role 395, user 532) for
// an object-kind name ("catalog", "table" ...; case-sensitive), or -1.
std::int32_t privilegeListPropertyId(std::int32_t granteeType, const std::string& kindName);
