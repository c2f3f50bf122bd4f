// PostgreSQL databases.
#include "engine/model/CMCatalog_PGSQL.h"

#include "engine/model/CMSchema_PGSQL.h"
#include "engine/runtime/DatabaseTypes.h"
#include "engine/runtime/ObjectTypes.h"

CMCatalog_PGSQL::CMCatalog_PGSQL() : CMCatalog(ObjectType::CMCatalog_PGSQL) {}

CMCatalog_PGSQL::~CMCatalog_PGSQL() {
    deleteChildHoldersOfType<CMSchema_PGSQL>();
    deleteListElementsInOrder(casts_, foreignServers_, languages_);
}

std::vector<CMObject*> CMCatalog_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects = CMCatalog::getSubObjects();
    appendSubObjects(subObjects, *casts_, *foreignServers_, *languages_);
    return subObjects;
}

CMCatalog_PGSQL* CMCatalog_PGSQL::copy() const {
    auto* copied = new CMCatalog_PGSQL;
    copied->name = name;
    copied->oldName = oldName;
    copied->setParent(getParent());
    copied->owner = owner;
    copied->encodingName = encodingName;
    copied->encoding = encoding;
    copied->templateName = templateName;
    copied->tablespace = tablespace;
    copied->path = path;
    copied->collation = collation;
    copied->characterClassification = characterClassification;
    copied->connectionLimit = connectionLimit;
    copied->allowsConnections = allowsConnections;
    copied->isTemplate = isTemplate;
    copied->comment = comment;
    return copied;
}

std::int32_t CMCatalog_PGSQL::getServerType() const { return DatabaseType::PostgreSQL; }

COObjectListView* CMCatalog_PGSQL::getObjectList(std::int32_t objectType) const {
    switch (objectType) {
        case ObjectType::CMCast_PGSQL:
            return casts_.get();
        case ObjectType::CMForeignServer_PGSQL:
            return foreignServers_.get();
        case ObjectType::CMLanguage_PGSQL:
            return languages_.get();
        case ObjectType::CMQueryExportProfile:
            return queryExportProfileListView();
        case ObjectType::CMQuery:
            return queryListView();
        case ObjectType::CMSchema_PGSQL:
            return &holderList();
        default:
            return nullptr;
    }
}

bool CMCatalog_PGSQL::isSystemItem() const { return isSystemDatabaseName(name) || isSystemItemByOID(this, oid); }

void CMCatalog_PGSQL::addSchema(CMSchema_PGSQL* schema) { addObject(schema); }

void CMCatalog_PGSQL::insertSchema(CMSchema_PGSQL* schema, int index) { insertObject(schema, index); }

void CMCatalog_PGSQL::removeSchema(CMSchema_PGSQL* schema) { removeObject(schema); }

void CMCatalog_PGSQL::addCast(CMCast_PGSQL* cast) { attachAndInsert<CMCast_PGSQL>(*casts_, this, cast, -1); }

void CMCatalog_PGSQL::addForeignServer(CMForeignServer_PGSQL* foreignServer) {
    attachAndInsert<CMForeignServer_PGSQL>(*foreignServers_, this, foreignServer, -1);
}

void CMCatalog_PGSQL::addLanguage(CMLanguage_PGSQL* language) {
    attachAndInsert<CMLanguage_PGSQL>(*languages_, this, language, -1);
}

void CMCatalog_PGSQL::removeCast(CMCast_PGSQL* cast) { casts_->remove(cast); }

void CMCatalog_PGSQL::removeForeignServer(CMForeignServer_PGSQL* foreignServer) {
    foreignServers_->remove(foreignServer);
}

void CMCatalog_PGSQL::removeLanguage(CMLanguage_PGSQL* language) { languages_->remove(language); }

CMSchema_PGSQL* CMCatalog_PGSQL::findSchema(const std::string& uniqueIdentifier) const {
    return findObjectOfClass<CMSchema_PGSQL>(*this, ObjectType::CMSchema_PGSQL, uniqueIdentifier);
}

CMCast_PGSQL* CMCatalog_PGSQL::findCast(const std::string& uniqueIdentifier) const {
    return findObjectOfClass<CMCast_PGSQL>(*this, ObjectType::CMCast_PGSQL, uniqueIdentifier);
}

CMForeignServer_PGSQL* CMCatalog_PGSQL::findForeignServer(const std::string& uniqueIdentifier) const {
    return findObjectOfClass<CMForeignServer_PGSQL>(*this, ObjectType::CMForeignServer_PGSQL, uniqueIdentifier);
}

CMLanguage_PGSQL* CMCatalog_PGSQL::findLanguage(const std::string& uniqueIdentifier) const {
    return findObjectOfClass<CMLanguage_PGSQL>(*this, ObjectType::CMLanguage_PGSQL, uniqueIdentifier);
}
