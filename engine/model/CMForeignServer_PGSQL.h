// CMForeignServer_PGSQL: one foreign server of a database, with its options and its user mappings. Host, port and
// database name are kept both as fields and as the options "host", "port" and "dbname"; the setters of the fields
// keep those options in step (one way: editing an option leaves the field as it was).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMDatabaseEntity_PGSQL.h"
#include "engine/model/CMForeignServerOption_PGSQL.h"
#include "engine/model/CMForeignServerUserMapping_PGSQL.h"
#include "engine/model/CMOwnedList.h"

class CMForeignServer_PGSQL : public CMDatabaseEntity_PGSQL, public ICMSystemItemCandidate {
public:
    enum Property : int {
        PropName = 0,            // string
        PropOldName = 1,         // string
        PropDisplayName = 2,     // string, read only
        PropOid = 3,             // unsigned
        PropIsSystemItem = 4,    // bool, read only
        PropOwner = 5,           // string
        PropAcl = 6,             // string
        PropComment = 7,         // string
        PropWrapper = 8,         // string
        PropHost = 9,            // string, mirrored by the option "host"
        PropPort = 10,           // string, mirrored by the option "port"
        PropDbName = 11,         // string, mirrored by the option "dbname"
        PropOptions = 12,        // object list of CMForeignServerOption_PGSQL
        PropOptionsText = 13,    // string
        PropServerType = 14,     // string
        PropServerVersion = 15,  // string
        PropUserMappings = 16,   // object list of CMForeignServerUserMapping_PGSQL
    };

    using OptionList = COObjectList<CMForeignServerOption_PGSQL>;
    using UserMappingList = COObjectList<CMForeignServerUserMapping_PGSQL>;

    CMForeignServer_PGSQL();
    ~CMForeignServer_PGSQL() override;

    // Names, parent link, OID, every field except the options text, the option entries (through addOption) and a
    // copy of every user mapping with the copy as parent. The options text stays empty: the option entries carry
    // the same names and values.
    CMForeignServer_PGSQL* copy() const override;
    // The options, then the user mappings.
    std::vector<CMObject*> getSubObjects() const override;
    // The OID rule.
    bool isSystemItem() const override;

    std::string getHost() const { return host_; }
    std::string getPort() const { return port_; }
    std::string getDbName() const { return dbName_; }
    // Store the field and give every option of the matching name ("host", "port", "dbname") the value; when the
    // list has none, a new option entry of that name and value is added.
    void setHost(const std::string& value);
    void setPort(const std::string& value);
    void setDbName(const std::string& value);

    // The server owns both lists and their elements.
    OptionList* getOptions() const { return options_.get(); }
    UserMappingList* getUserMappings() const { return userMappings_.get(); }

    // The merge rule of the option lists (addOptionEntry): the server takes the entry over in every case, and an
    // entry merged into a listed one of the same name is deleted. Answers the listed entry holding the option.
    CMForeignServerOption_PGSQL* addOption(CMForeignServerOption_PGSQL* option);
    // Makes the server the entry's parent and puts it before the position without merging (a negative position,
    // or one at or beyond the count, appends).
    void insertOption(CMForeignServerOption_PGSQL* option, int index);
    void addUserMapping(CMForeignServerUserMapping_PGSQL* mapping);
    void insertUserMapping(CMForeignServerUserMapping_PGSQL* mapping, int index);
    // Take the first occurrence, or the element at a position inside the list, out without deleting it; the
    // caller owns it from then on. A position outside the list changes nothing and answers null.
    void removeOption(CMForeignServerOption_PGSQL* option);
    CMForeignServerOption_PGSQL* removeOptionAt(int index);
    void removeUserMapping(CMForeignServerUserMapping_PGSQL* mapping);
    CMForeignServerUserMapping_PGSQL* removeUserMappingAt(int index);
    // Empty the lists without deleting their elements; the caller deletes them.
    void clearOptions();
    void clearUserMappings();

    // Unknown until fetched.
    std::uint32_t oid = 0xFFFFFFFF;
    std::string owner;
    std::string acl;
    std::string comment;
    // The foreign-data wrapper.
    std::string wrapper;
    // The OPTIONS array text as the catalog returned it.
    std::string optionsText;
    std::string serverType;
    std::string serverVersion;

protected:
    CMForeignServer_PGSQL(const CMForeignServer_PGSQL& other) = default;

private:
    std::string host_;
    std::string port_;
    std::string dbName_;
    CMOwnedList<CMForeignServerOption_PGSQL> options_;
    CMOwnedList<CMForeignServerUserMapping_PGSQL> userMappings_;
};
