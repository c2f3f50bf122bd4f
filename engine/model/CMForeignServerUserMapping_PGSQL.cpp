// User mappings of foreign servers.
#include "engine/model/CMForeignServerUserMapping_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMForeignServerUserMapping_PGSQL::CMForeignServerUserMapping_PGSQL()
    : CMDatabaseEntity_PGSQL(ObjectType::CMForeignServerUserMapping_PGSQL) {}

CMForeignServerUserMapping_PGSQL::~CMForeignServerUserMapping_PGSQL() { options_.deleteElements(); }

CMForeignServerUserMapping_PGSQL* CMForeignServerUserMapping_PGSQL::copy() const {
    auto* copied = new CMForeignServerUserMapping_PGSQL(*this);
    for (const CMForeignServerUserMappingOption_PGSQL* option : *options_) {
        copied->addOption(option->copy());
    }
    return copied;
}

std::vector<CMObject*> CMForeignServerUserMapping_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects;
    appendSubObjects(subObjects, *options_);
    return subObjects;
}

void CMForeignServerUserMapping_PGSQL::setUser(const std::string& value) {
    user_ = value;
    mirrorOptionEntry(*this, *options_, "user", value);
}

void CMForeignServerUserMapping_PGSQL::setPassword(const std::string& value) {
    password_ = value;
    mirrorOptionEntry(*this, *options_, "password", value);
}

CMForeignServerUserMappingOption_PGSQL* CMForeignServerUserMapping_PGSQL::addOption(
    CMForeignServerUserMappingOption_PGSQL* option) {
    return addOptionEntry(*options_, this, option);
}

void CMForeignServerUserMapping_PGSQL::insertOption(CMForeignServerUserMappingOption_PGSQL* option, int index) {
    if (option != nullptr) {
        attachAndInsert<CMForeignServerUserMappingOption_PGSQL>(*options_, this, option, index);
    }
}

void CMForeignServerUserMapping_PGSQL::removeOption(CMForeignServerUserMappingOption_PGSQL* option) {
    options_->remove(option);
}

CMForeignServerUserMappingOption_PGSQL* CMForeignServerUserMapping_PGSQL::removeOptionAt(int index) {
    return takeListElementAt(*options_, index);
}

void CMForeignServerUserMapping_PGSQL::clearOptions() { options_->clear(); }
