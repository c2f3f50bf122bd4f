// The services of views and materialized views.
#include "engine/session/services/CSView_PGSQL.h"

#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/model/tools/CMFindInDBForm.h"

void CSView_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* view = dynamic_cast<CMView_PGSQL*>(object);
    if (view == nullptr) return;
    for (std::string* text : {&view->name, &view->oldName, &view->comment, &view->checkOption, &view->definition,
                              &view->owner, &view->acl, &view->schemaName}) {
        text->clear();
    }
    view->isSecurityBarrier = false;
    view->oid = 0;
}

CMFindInDBResult* CSView_PGSQL::findInObject(CMObject* object, const std::string& searchTerm, std::int32_t mode,
                                             bool caseSensitive) {
    auto* view = dynamic_cast<CMView_PGSQL*>(object);
    if (view == nullptr) return nullptr;
    CMFindInDBResult* result = beginResult(view, view->getName(), 23);
    matchOne(view, view->getName(), searchTerm, mode, caseSensitive, false, 24, result);
    matchOne(view, view->definition, searchTerm, mode, caseSensitive, true, 25, result);
    matchOne(view, view->comment, searchTerm, mode, caseSensitive, true, 26, result);
    return finishResult(result);
}

void CSMaterializedView_PGSQL::prepareNewObject(CMBase* object, std::int64_t /*serverVersion*/) {
    auto* view = dynamic_cast<CMMaterializedView_PGSQL*>(object);
    if (view == nullptr) return;
    for (std::string* text : {&view->name, &view->oldName, &view->comment, &view->definition, &view->fillFactor,
                              &view->tablespace, &view->owner, &view->acl}) {
        text->clear();
    }
    view->isWithData = true;
    view->oid = 0;
}

CMFindInDBResult* CSMaterializedView_PGSQL::findInObject(CMObject* object, const std::string& searchTerm,
                                                         std::int32_t mode, bool caseSensitive) {
    auto* view = dynamic_cast<CMMaterializedView_PGSQL*>(object);
    if (view == nullptr) return nullptr;
    CMFindInDBResult* result = beginResult(view, view->getName(), 51);
    matchOne(view, view->getName(), searchTerm, mode, caseSensitive, false, 52, result);
    matchOne(view, view->definition, searchTerm, mode, caseSensitive, true, 53, result);
    matchOne(view, view->comment, searchTerm, mode, caseSensitive, true, 54, result);
    return finishResult(result);
}
