// Materialized views.
#include "engine/model/CMMaterializedView_PGSQL.h"

#include "engine/runtime/ObjectTypes.h"

CMMaterializedView_PGSQL::CMMaterializedView_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMMaterializedView_PGSQL) {}

CMMaterializedView_PGSQL::~CMMaterializedView_PGSQL() = default;

std::vector<CMObject*> CMMaterializedView_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects;
    appendSubObjects(subObjects, *indexes_);
    return subObjects;
}

CMMaterializedView_PGSQL* CMMaterializedView_PGSQL::copy() const {
    auto* copied = new CMMaterializedView_PGSQL(*this);
    copied->columnCache.clear();
    copyListElements(*indexes_, *copied->indexes_, copied);
    return copied;
}

bool CMMaterializedView_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }

void CMMaterializedView_PGSQL::insertIndex(CMIndex_PGSQL* index, int position) {
    attachAndInsert<CMIndex_PGSQL>(*indexes_, this, index, position);
}

void CMMaterializedView_PGSQL::removeIndex(CMIndex_PGSQL* index) { indexes_->remove(index); }

CMIndex_PGSQL* CMMaterializedView_PGSQL::removeIndexAt(int position) { return takeListElementAt(*indexes_, position); }

void CMMaterializedView_PGSQL::clearIndexes() { indexes_->clear(); }
