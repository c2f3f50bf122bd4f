// Foreign servers.
#include "engine/model/CMForeignServer_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMForeignServer_PGSQL::CMForeignServer_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMForeignServer_PGSQL) {}

CMForeignServer_PGSQL::~CMForeignServer_PGSQL() { deleteListElementsInOrder(options_, userMappings_); }

CMForeignServer_PGSQL* CMForeignServer_PGSQL::copy() const {
    auto* copied = new CMForeignServer_PGSQL(*this);
    copied->optionsText.clear();
    for (const CMForeignServerOption_PGSQL* option : *options_) {
        copied->addOption(option->copy());
    }
    copyListElements(*userMappings_, *copied->userMappings_, copied);
    return copied;
}

std::vector<CMObject*> CMForeignServer_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects;
    appendSubObjects(subObjects, *options_, *userMappings_);
    return subObjects;
}

bool CMForeignServer_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }

void CMForeignServer_PGSQL::setHost(const std::string& value) {
    host_ = value;
    mirrorOptionEntry(*this, *options_, "host", value);
}

void CMForeignServer_PGSQL::setPort(const std::string& value) {
    port_ = value;
    mirrorOptionEntry(*this, *options_, "port", value);
}

void CMForeignServer_PGSQL::setDbName(const std::string& value) {
    dbName_ = value;
    mirrorOptionEntry(*this, *options_, "dbname", value);
}

CMForeignServerOption_PGSQL* CMForeignServer_PGSQL::addOption(CMForeignServerOption_PGSQL* option) {
    return addOptionEntry(*options_, this, option);
}

void CMForeignServer_PGSQL::insertOption(CMForeignServerOption_PGSQL* option, int index) {
    if (option != nullptr) {
        attachAndInsert<CMForeignServerOption_PGSQL>(*options_, this, option, index);
    }
}

void CMForeignServer_PGSQL::addUserMapping(CMForeignServerUserMapping_PGSQL* mapping) {
    insertUserMapping(mapping, -1);
}

void CMForeignServer_PGSQL::insertUserMapping(CMForeignServerUserMapping_PGSQL* mapping, int index) {
    if (mapping != nullptr) {
        attachAndInsert<CMForeignServerUserMapping_PGSQL>(*userMappings_, this, mapping, index);
    }
}

void CMForeignServer_PGSQL::removeOption(CMForeignServerOption_PGSQL* option) { options_->remove(option); }

CMForeignServerOption_PGSQL* CMForeignServer_PGSQL::removeOptionAt(int index) {
    return takeListElementAt(*options_, index);
}

void CMForeignServer_PGSQL::removeUserMapping(CMForeignServerUserMapping_PGSQL* mapping) {
    userMappings_->remove(mapping);
}

CMForeignServerUserMapping_PGSQL* CMForeignServer_PGSQL::removeUserMappingAt(int index) {
    return takeListElementAt(*userMappings_, index);
}

void CMForeignServer_PGSQL::clearOptions() { options_->clear(); }

void CMForeignServer_PGSQL::clearUserMappings() { userMappings_->clear(); }
