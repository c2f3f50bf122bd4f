// CMJump: a saved pointer to a window the user can reopen (a designer, a table opened for data, a query, a model, a
// report, a tool window): where its object lives, which form kind opens it, the object itself as JSON and what the
// window does next. Also the two follow-up records of profiles and auto-saves.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/model/CMHolderPath.h"
#include "engine/model/CMJumpFollowUpInfo.h"
#include "engine/model/CMStruct.h"
#include "engine/runtime/COList.h"
#include "engine/runtime/ObjectTypes.h"

class COJson;

class CMJump : public CMStruct {
public:
    enum Property : int {
        PropName = 0,            // string
        PropSelectHolder = 1,    // bool: select the holder in the tree when reopening
        PropHolderPath = 2,      // object: CMHolderPath, owned
        PropFormType = 3,        // int: the form kind that opens the window
        PropFormObjectType = 4,  // int: the code of the form object; 249 (a jump itself) when there is none
        PropWindowLevel = 6,     // int
        PropFollowUp = 7,        // object: CMJumpFollowUpInfo, owned, may be null
    };

    CMJump();
    ~CMJump() override;
    CMJump(const CMJump&) = delete;
    CMJump& operator=(const CMJump&) = delete;

    std::vector<CMObject*> getSubObjects() const override;
    bool* getBoolRef(int propertyId, int index) override;
    std::string* getStringRef(int propertyId, int index) override;
    std::int32_t* getIntRef(int propertyId, int index) override;
    // The holder path and the follow-up; the jump owns what they point to.
    CMObject** getObjectRef(int propertyId, int index) override;
    bool ownsObjects(int propertyId) const override;

    // Back to a new jump's state: the holder path is emptied in place, the form object and follow-up deleted.
    virtual void reset();
    // Every member equal; form objects compare by their serialized text, follow-ups by their own isSameAs.
    virtual bool isEqual(const CMJump& other) const;
    // Copies every member: paths and follow-ups are assigned in place, cloned or deleted to match the other's.
    virtual void assign(const CMJump& other);
    // A new jump equal to this one, owned by the caller.
    virtual CMJump* clone() const;

    // Each setter deletes the member it replaces and takes ownership of the new one (which may be null).
    void setHolderPath(CMHolderPath* path);
    void setFormObjectJson(COJson* json);
    void setFollowUpInfo(CMJumpFollowUpInfo* followUp);

    CMHolderPath* getHolderPath() const;
    COJson* getFormObjectJson() const { return formObject_; }
    CMJumpFollowUpInfo* getFollowUpInfo() const;
    // The form object's compact text; empty when there is none.
    std::string formObjectText() const;

    std::string name;
    bool selectHolder = false;
    std::int32_t formType = 0;
    std::int32_t formObjectType = ObjectType::CMJump;
    std::int32_t windowLevel = 0;

private:
    CMObject* holderPath_;  // a CMHolderPath; owned
    COJson* formObject_ = nullptr;
    CMObject* followUp_ = nullptr;  // a CMJumpFollowUpInfo; owned
};

// The profile, query or model file that the reopened window loads.
class CMProfileJumpFollowUpInfo : public CMJumpFollowUpInfo {
public:
    enum Property : int { PropFilePath = 0 };

    CMProfileJumpFollowUpInfo() : CMJumpFollowUpInfo(ObjectType::CMProfileJumpFollowUpInfo) {}

    std::string* getStringRef(int propertyId, int index) override;
    bool isSameAs(const CMJumpFollowUpInfo& other) const override;
    void assignFrom(const CMJumpFollowUpInfo& other) override;
    CMJumpFollowUpInfo* clone() const override;

    std::string filePath;
};

// Where the recovery centre saved the texts of a window, and whether the save finished.
class CMAutoSaveJumpFollowUpInfo : public CMJumpFollowUpInfo {
public:
    enum Property : int { PropExternalQueryPath = 0, PropComplete = 2, PropOwningJump = 3 };
    // Key (which text of the window) to the file it was saved in, in key order.
    using Locations = std::map<std::string, std::string>;

    CMAutoSaveJumpFollowUpInfo() : CMJumpFollowUpInfo(ObjectType::CMAutoSaveJumpFollowUpInfo) {}

    std::string* getStringRef(int propertyId, int index) override;
    bool* getBoolRef(int propertyId, int index) override;
    CMObject** getObjectRef(int propertyId, int index) override;
    bool isSameAs(const CMJumpFollowUpInfo& other) const override;
    void assignFrom(const CMJumpFollowUpInfo& other) override;
    CMJumpFollowUpInfo* clone() const override;

    void setLocations(const Locations& locations) { locations_ = locations; }
    const Locations& getLocations() const { return locations_; }
    CMJump* getOwningJump() const;
    void setOwningJump(CMJump* jump) { owningJump_ = jump; }

    std::string externalQueryPath;
    bool complete = false;

private:
    Locations locations_;
    CMObject* owningJump_ = nullptr;  // the jump that holds this record; not owned
};

// A new query window with this text, ready to fetch (find-in-database data matches, the deployment form, the table
// viewer).
class CMQueryJumpFollowUpInfo : public CMJumpFollowUpInfo {
public:
    enum Property : int { PropQuery = 0, PropFromSearch = 1 };

    CMQueryJumpFollowUpInfo() : CMJumpFollowUpInfo(ObjectType::CMQueryJumpFollowUpInfo) {}

    std::string* getStringRef(int propertyId, int index) override;
    bool* getBoolRef(int propertyId, int index) override;
    bool isSameAs(const CMJumpFollowUpInfo& other) const override;
    void assignFrom(const CMJumpFollowUpInfo& other) override;
    CMJumpFollowUpInfo* clone() const override;

    std::string query;
    bool fromSearch = false;  // set by the find-in-database data jump only
};

// The designer opens on the property and sub-object a structure search matched.
class CMFindInDBJumpFollowUpInfo : public CMJumpFollowUpInfo {
public:
    enum Property : int { PropPropertyType = 0, PropFieldName = 1 };

    CMFindInDBJumpFollowUpInfo() : CMJumpFollowUpInfo(ObjectType::CMFindInDBJumpFollowUpInfo) {}

    std::int32_t* getIntRef(int propertyId, int index) override;
    std::string* getStringRef(int propertyId, int index) override;
    bool isSameAs(const CMJumpFollowUpInfo& other) const override;
    void assignFrom(const CMJumpFollowUpInfo& other) override;
    CMJumpFollowUpInfo* clone() const override;

    std::int32_t propertyType = 0;
    std::string fieldName;  // empty for a match of the whole object
};

// The data-transfer window opens for objects pasted into another holder. The six holders and the listed objects
// belong to the model tree and must outlive this record, which owns only its list.
class CMDataTransferJumpFollowUpInfo : public CMJumpFollowUpInfo {
public:
    enum Property : int {
        PropSourceServer = 0,
        PropSourceCatalog = 1,
        PropSourceSchema = 2,
        PropTargetServer = 3,
        PropTargetCatalog = 4,
        PropTargetSchema = 5,
        PropObjectType = 6,
        PropObjects = 7,
        PropIsCopyData = 8,
    };

    CMDataTransferJumpFollowUpInfo();
    ~CMDataTransferJumpFollowUpInfo() override;
    CMDataTransferJumpFollowUpInfo(const CMDataTransferJumpFollowUpInfo&) = delete;
    CMDataTransferJumpFollowUpInfo& operator=(const CMDataTransferJumpFollowUpInfo&) = delete;

    CMObject** getObjectRef(int propertyId, int index) override;
    std::int32_t* getIntRef(int propertyId, int index) override;
    bool* getBoolRef(int propertyId, int index) override;
    COList<CMObject*>* getObjectListRef(int propertyId, int index);
    // Identical holders and objects at every position, equal type and flag.
    bool isSameAs(const CMJumpFollowUpInfo& other) const override;
    void assignFrom(const CMJumpFollowUpInfo& other) override;
    CMJumpFollowUpInfo* clone() const override;

    CMObject* sourceServer = nullptr;
    CMObject* sourceCatalog = nullptr;
    CMObject* sourceSchema = nullptr;
    CMObject* targetServer = nullptr;
    CMObject* targetCatalog = nullptr;
    CMObject* targetSchema = nullptr;
    std::int32_t objectType = ObjectType::Unknown;
    COList<CMObject*>* objects;  // owned; its elements are not
    bool isCopyData = false;
};
