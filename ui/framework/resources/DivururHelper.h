// Translations between the three code spaces in which windows name kinds of things: object-type codes (the
// engine's model classes), database-kind codes (1 MySQL, 2 PostgreSQL, 3 Oracle, 4 SQLite, 5 SQL Server,
// 6 MariaDB, 8 MongoDB) and node-type codes (1 to 75, the nodes of the connection tree and the object list),
// with the small facts windows ask of a kind. Every member is a pure function of its arguments, except the
// two validity questions that read a server object. -99 is "none" for object-type codes and property ids.
#pragma once

#include <cstdint>
#include <string>

class CMServer;

namespace framework {

class DivururHelper {
public:
    DivururHelper() = delete;

    static constexpr int kNone = -99;

    // Node type of an object-type code; 5 (table) for codes no node lists.
    static std::int64_t nodeTypeForObjectType(int objectType);
    // The database kind owning the code; 0 for codes shared by every kind and for unknown codes.
    static int connTypeForObjectType(int objectType);
    static int objectTypeIntForNodeType(std::int64_t nodeType, int connType, int serverVersion);
    static int serverObjectTypeForConnType(int connType);
    static int defaultConnType() { return 2; }
    static int plistEntryConnTypeEnumForConnType(int connType);
    static int lexerLanguage(int connType);
    static std::int64_t suggestedHolderNodeTypeForNodeType(std::int64_t nodeType, int connType);
    static bool isValidCombinationForNodeType(std::int64_t nodeType, int parentType, int connType);
    // Whether such a node can exist on the server (YES for a null server). When the answer is NO and the rule
    // has a reason, its localized text is written to *reason (when reason is not null); otherwise *reason is
    // left as it was.
    static bool isValidNodeTypeForNodeType(std::int64_t nodeType, const CMServer* server, std::string* reason);
    static bool isValidNodeTypeForNodeType(std::int64_t nodeType, const CMServer* server);
    // The same rules over a kind and version given directly.
    static bool isValidNodeTypeForServer(std::int64_t nodeType, int connType, int serverVersion, std::string* reason);
    static bool shouldIgnoreObjectType(int objectType, bool isMainOutlineView);
    static bool shouldIgnoreObjectType(int objectType) { return shouldIgnoreObjectType(objectType, false); }
    static bool supportRename(int objectType);
    static bool supportDropCascade(int objectType);
    static int underlyingObjectTypeForProfileType(int profileType, int connType);
    static int objectTypeIgnoringSubtype(int objectType);

    // Property ids of the model classes (-99 when the code has none).
    static int childPropertyEnumForObjectType(int holderType);
    static int childVGroupPropertyEnumForObjectType(int objectType, int parentType);
    static int nameEnumForObjectType(int objectType, bool useDisplayName);
    static int filePathEnumForObjectType(int objectType);
    static int objectEnumForObjectType(int objectType, int parentType);
    static int vgroupEnumForObjectType(int objectType, int parentType);

    // The server's database kind and version as the validity rules read them: the kind from the server's own
    // object-type code, the version clamped into the signed 32-bit range (never wrapped to a negative one).
    static int objectServerType(const CMServer& server);
    static int objectServerVersion(const CMServer& server);
};

}  // namespace framework
