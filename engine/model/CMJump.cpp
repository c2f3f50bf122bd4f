// Jump records: typed access, reset, equality, assignment and cloning of a jump and its follow-up records.
#include "engine/model/CMJump.h"

#include <typeinfo>

#include "engine/formats/COJson.h"

CMJump::CMJump() : CMStruct(ObjectType::CMJump), holderPath_(new CMHolderPath) {}

CMJump::~CMJump() {
    delete holderPath_;
    delete formObject_;
    delete followUp_;
}

std::vector<CMObject*> CMJump::getSubObjects() const {
    std::vector<CMObject*> objects;
    if (holderPath_ != nullptr) objects.push_back(holderPath_);
    if (followUp_ != nullptr) objects.push_back(followUp_);
    return objects;
}

bool* CMJump::getBoolRef(int propertyId, int) { return propertyId == PropSelectHolder ? &selectHolder : nullptr; }

std::string* CMJump::getStringRef(int propertyId, int) { return propertyId == PropName ? &name : nullptr; }

std::int32_t* CMJump::getIntRef(int propertyId, int) {
    switch (propertyId) {
        case PropFormType:
            return &formType;
        case PropFormObjectType:
            return &formObjectType;
        case PropWindowLevel:
            return &windowLevel;
        default:
            return nullptr;
    }
}

CMObject** CMJump::getObjectRef(int propertyId, int) {
    switch (propertyId) {
        case PropHolderPath:
            return &holderPath_;
        case PropFollowUp:
            return &followUp_;
        default:
            return nullptr;
    }
}

CMHolderPath* CMJump::getHolderPath() const { return dynamic_cast<CMHolderPath*>(holderPath_); }

CMJumpFollowUpInfo* CMJump::getFollowUpInfo() const { return dynamic_cast<CMJumpFollowUpInfo*>(followUp_); }

void CMJump::setHolderPath(CMHolderPath* path) {
    if (path == holderPath_) return;
    delete holderPath_;
    holderPath_ = path;
}

void CMJump::setFormObjectJson(COJson* json) {
    if (json == formObject_) return;
    delete formObject_;
    formObject_ = json;
}

void CMJump::setFollowUpInfo(CMJumpFollowUpInfo* followUp) {
    if (followUp == followUp_) return;
    delete followUp_;
    followUp_ = followUp;
}

std::string CMJump::formObjectText() const { return formObject_ != nullptr ? formObject_->toString() : std::string(); }

void CMJump::reset() {
    name.clear();
    selectHolder = false;
    if (CMHolderPath* path = getHolderPath()) path->reset();
    formType = 0;
    formObjectType = ObjectType::CMJump;
    setFormObjectJson(nullptr);
    setFollowUpInfo(nullptr);
    windowLevel = 0;
}

bool CMJump::isEqual(const CMJump& other) const {
    if (name != other.name || selectHolder != other.selectHolder || formType != other.formType ||
        formObjectType != other.formObjectType || windowLevel != other.windowLevel) {
        return false;
    }
    const CMHolderPath* path = getHolderPath();
    const CMHolderPath* otherPath = other.getHolderPath();
    if ((path == nullptr) != (otherPath == nullptr) || (path != nullptr && !path->isEqual(*otherPath))) return false;
    if ((formObject_ == nullptr) != (other.formObject_ == nullptr) || formObjectText() != other.formObjectText()) {
        return false;
    }
    const CMJumpFollowUpInfo* followUp = getFollowUpInfo();
    const CMJumpFollowUpInfo* otherFollowUp = other.getFollowUpInfo();
    if ((followUp == nullptr) != (otherFollowUp == nullptr)) return false;
    return followUp == nullptr || followUp->isSameAs(*otherFollowUp);
}

void CMJump::assign(const CMJump& other) {
    if (&other == this) return;
    name = other.name;
    selectHolder = other.selectHolder;
    formType = other.formType;
    formObjectType = other.formObjectType;
    windowLevel = other.windowLevel;

    const CMHolderPath* otherPath = other.getHolderPath();
    if (otherPath == nullptr) {
        setHolderPath(nullptr);
    } else if (CMHolderPath* path = getHolderPath()) {
        path->assign(*otherPath);
    } else {
        setHolderPath(otherPath->clone());
    }

    // A document of its own, parsed from the other's text, so the two jumps never share values.
    setFormObjectJson(other.formObject_ != nullptr ? new COJson(other.formObjectText()) : nullptr);

    const CMJumpFollowUpInfo* otherFollowUp = other.getFollowUpInfo();
    CMJumpFollowUpInfo* followUp = getFollowUpInfo();
    if (otherFollowUp == nullptr) {
        setFollowUpInfo(nullptr);
    } else if (followUp != nullptr && followUp->getObjectType() == otherFollowUp->getObjectType()) {
        followUp->assignFrom(*otherFollowUp);
    } else {
        // A record of another class cannot take the other's values in place.
        setFollowUpInfo(otherFollowUp->clone());
    }
}

CMJump* CMJump::clone() const {
    auto* jump = new CMJump;
    jump->assign(*this);
    return jump;
}

std::string* CMProfileJumpFollowUpInfo::getStringRef(int propertyId, int) {
    return propertyId == PropFilePath ? &filePath : nullptr;
}

bool CMProfileJumpFollowUpInfo::isSameAs(const CMJumpFollowUpInfo& other) const {
    const auto* profile = dynamic_cast<const CMProfileJumpFollowUpInfo*>(&other);
    return profile != nullptr && profile->filePath == filePath;
}

void CMProfileJumpFollowUpInfo::assignFrom(const CMJumpFollowUpInfo& other) {
    if (const auto* profile = dynamic_cast<const CMProfileJumpFollowUpInfo*>(&other)) filePath = profile->filePath;
}

CMJumpFollowUpInfo* CMProfileJumpFollowUpInfo::clone() const {
    auto* copy = new CMProfileJumpFollowUpInfo;
    copy->filePath = filePath;
    return copy;
}

std::string* CMAutoSaveJumpFollowUpInfo::getStringRef(int propertyId, int) {
    return propertyId == PropExternalQueryPath ? &externalQueryPath : nullptr;
}

bool* CMAutoSaveJumpFollowUpInfo::getBoolRef(int propertyId, int) {
    return propertyId == PropComplete ? &complete : nullptr;
}

CMObject** CMAutoSaveJumpFollowUpInfo::getObjectRef(int propertyId, int) {
    return propertyId == PropOwningJump ? &owningJump_ : nullptr;
}

CMJump* CMAutoSaveJumpFollowUpInfo::getOwningJump() const { return dynamic_cast<CMJump*>(owningJump_); }

bool CMAutoSaveJumpFollowUpInfo::isSameAs(const CMJumpFollowUpInfo& other) const {
    const auto* autoSave = dynamic_cast<const CMAutoSaveJumpFollowUpInfo*>(&other);
    // std::map keeps its pairs in key order, so equal maps compare equal pair by pair.
    // The completion flag and the owning jump are state, not identity: a copy of a jump equals its original.
    return autoSave != nullptr && autoSave->externalQueryPath == externalQueryPath && autoSave->locations_ == locations_;
}

void CMAutoSaveJumpFollowUpInfo::assignFrom(const CMJumpFollowUpInfo& other) {
    if (const auto* autoSave = dynamic_cast<const CMAutoSaveJumpFollowUpInfo*>(&other)) {
        externalQueryPath = autoSave->externalQueryPath;
        complete = autoSave->complete;
        owningJump_ = autoSave->owningJump_;
        locations_ = autoSave->locations_;
    }
}

CMJumpFollowUpInfo* CMAutoSaveJumpFollowUpInfo::clone() const {
    auto* copy = new CMAutoSaveJumpFollowUpInfo;
    copy->assignFrom(*this);
    return copy;
}

bool CMJump::ownsObjects(int propertyId) const { return propertyId == PropHolderPath || propertyId == PropFollowUp; }

std::string* CMQueryJumpFollowUpInfo::getStringRef(int propertyId, int) {
    return propertyId == PropQuery ? &query : nullptr;
}

bool* CMQueryJumpFollowUpInfo::getBoolRef(int propertyId, int) {
    return propertyId == PropFromSearch ? &fromSearch : nullptr;
}

bool CMQueryJumpFollowUpInfo::isSameAs(const CMJumpFollowUpInfo& other) const {
    const auto* query2 = dynamic_cast<const CMQueryJumpFollowUpInfo*>(&other);
    return query2 != nullptr && typeid(other) == typeid(*this) && query2->query == query &&
           query2->fromSearch == fromSearch;
}

void CMQueryJumpFollowUpInfo::assignFrom(const CMJumpFollowUpInfo& other) {
    if (const auto* source = dynamic_cast<const CMQueryJumpFollowUpInfo*>(&other)) {
        query = source->query;
        fromSearch = source->fromSearch;
    }
}

CMJumpFollowUpInfo* CMQueryJumpFollowUpInfo::clone() const {
    auto* copy = new CMQueryJumpFollowUpInfo;
    copy->assignFrom(*this);
    return copy;
}

std::int32_t* CMFindInDBJumpFollowUpInfo::getIntRef(int propertyId, int) {
    return propertyId == PropPropertyType ? &propertyType : nullptr;
}

std::string* CMFindInDBJumpFollowUpInfo::getStringRef(int propertyId, int) {
    return propertyId == PropFieldName ? &fieldName : nullptr;
}

bool CMFindInDBJumpFollowUpInfo::isSameAs(const CMJumpFollowUpInfo& other) const {
    const auto* found = dynamic_cast<const CMFindInDBJumpFollowUpInfo*>(&other);
    return found != nullptr && typeid(other) == typeid(*this) && found->propertyType == propertyType &&
           found->fieldName == fieldName;
}

void CMFindInDBJumpFollowUpInfo::assignFrom(const CMJumpFollowUpInfo& other) {
    if (const auto* source = dynamic_cast<const CMFindInDBJumpFollowUpInfo*>(&other)) {
        propertyType = source->propertyType;
        fieldName = source->fieldName;
    }
}

CMJumpFollowUpInfo* CMFindInDBJumpFollowUpInfo::clone() const {
    auto* copy = new CMFindInDBJumpFollowUpInfo;
    copy->assignFrom(*this);
    return copy;
}

CMDataTransferJumpFollowUpInfo::CMDataTransferJumpFollowUpInfo()
    : CMJumpFollowUpInfo(ObjectType::CMDataTransferJumpFollowUpInfo), objects(new COList<CMObject*>) {}

CMDataTransferJumpFollowUpInfo::~CMDataTransferJumpFollowUpInfo() {
    objects->clear();  // the listed objects belong to the model tree
    delete objects;
}

CMObject** CMDataTransferJumpFollowUpInfo::getObjectRef(int propertyId, int) {
    switch (propertyId) {
        case PropSourceServer:
            return &sourceServer;
        case PropSourceCatalog:
            return &sourceCatalog;
        case PropSourceSchema:
            return &sourceSchema;
        case PropTargetServer:
            return &targetServer;
        case PropTargetCatalog:
            return &targetCatalog;
        case PropTargetSchema:
            return &targetSchema;
        default:
            return nullptr;
    }
}

std::int32_t* CMDataTransferJumpFollowUpInfo::getIntRef(int propertyId, int) {
    return propertyId == PropObjectType ? &objectType : nullptr;
}

bool* CMDataTransferJumpFollowUpInfo::getBoolRef(int propertyId, int) {
    return propertyId == PropIsCopyData ? &isCopyData : nullptr;
}

COList<CMObject*>* CMDataTransferJumpFollowUpInfo::getObjectListRef(int propertyId, int) {
    return propertyId == PropObjects ? objects : nullptr;
}

bool CMDataTransferJumpFollowUpInfo::isSameAs(const CMJumpFollowUpInfo& other) const {
    const auto* transfer = dynamic_cast<const CMDataTransferJumpFollowUpInfo*>(&other);
    if (transfer == nullptr || typeid(other) != typeid(*this)) return false;
    if (transfer->sourceServer != sourceServer || transfer->sourceCatalog != sourceCatalog ||
        transfer->sourceSchema != sourceSchema || transfer->targetServer != targetServer ||
        transfer->targetCatalog != targetCatalog || transfer->targetSchema != targetSchema ||
        transfer->objectType != objectType || transfer->isCopyData != isCopyData ||
        transfer->objects->count() != objects->count()) {
        return false;
    }
    for (std::uint64_t i = 0; i < objects->count(); ++i) {
        if (transfer->objects->at(i) != objects->at(i)) return false;
    }
    return true;
}

void CMDataTransferJumpFollowUpInfo::assignFrom(const CMJumpFollowUpInfo& other) {
    const auto* source = dynamic_cast<const CMDataTransferJumpFollowUpInfo*>(&other);
    if (source == nullptr || source == this) return;
    sourceServer = source->sourceServer;
    sourceCatalog = source->sourceCatalog;
    sourceSchema = source->sourceSchema;
    targetServer = source->targetServer;
    targetCatalog = source->targetCatalog;
    targetSchema = source->targetSchema;
    objectType = source->objectType;
    objects->clear();
    for (std::uint64_t i = 0; i < source->objects->count(); ++i) objects->add(source->objects->at(i));
    isCopyData = source->isCopyData;
}

CMJumpFollowUpInfo* CMDataTransferJumpFollowUpInfo::clone() const {
    auto* copy = new CMDataTransferJumpFollowUpInfo;
    copy->assignFrom(*this);
    return copy;
}
