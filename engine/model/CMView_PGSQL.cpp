// Views.
#include "engine/model/CMView_PGSQL.h"

#include <algorithm>

#include "engine/runtime/ObjectTypes.h"

CMView_PGSQL::CMView_PGSQL() : CMDatabaseEntity_PGSQL(ObjectType::CMView_PGSQL) {}

CMView_PGSQL::~CMView_PGSQL() = default;

std::vector<CMObject*> CMView_PGSQL::getSubObjects() const {
    std::vector<CMObject*> subObjects;
    appendSubObjects(subObjects, *rules_);
    return subObjects;
}

CMView_PGSQL* CMView_PGSQL::copy() const {
    auto* copied = new CMView_PGSQL(*this);
    copied->columnCache.clear();
    for (CMRule_PGSQL* rule : *rules_) {
        copied->addRule(rule->copy());
    }
    return copied;
}

bool CMView_PGSQL::isSystemItem() const { return isSystemItemByOID(this, oid); }

void CMView_PGSQL::addRule(CMRule_PGSQL* rule) { insertRule(rule, -1); }

void CMView_PGSQL::insertRule(CMRule_PGSQL* rule, int index) {
    rule->tableName = name;
    attachAndInsert<CMRule_PGSQL>(*rules_, this, rule, index);
}

void CMView_PGSQL::removeRule(CMRule_PGSQL* rule) {
    const auto& rules = rules_->items();
    if (std::find(rules.begin(), rules.end(), rule) != rules.end()) {
        rule->tableName.clear();
        rules_->remove(rule);
    }
}

CMRule_PGSQL* CMView_PGSQL::removeRuleAt(int index) {
    CMRule_PGSQL* rule = takeListElementAt(*rules_, index);
    if (rule != nullptr) {
        rule->tableName.clear();
    }
    return rule;
}
