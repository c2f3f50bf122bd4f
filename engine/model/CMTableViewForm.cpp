// The data tab's form model.
#include "engine/model/CMTableViewForm.h"

#include "engine/model/CMDataViewConditions.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMForeignKeyPath.h"
#include "engine/model/CMSQLResult.h"
#include "engine/runtime/CMConnSession.h"
#include "engine/runtime/ObjectTypes.h"

CMTableViewForm::CMTableViewForm()
    : CMForm(ObjectType::CMTableViewForm), sorts_(std::make_unique<CMSorts>()), filters_(std::make_unique<CMFilters>()) {}

CMTableViewForm::~CMTableViewForm() {
    // Nested lookup forms may hold sessions of their own: they go first, while the closers still stand.
    foreignKeyForms_.clear();
    if (session != nullptr && sessionCloser) sessionCloser(session);
    session = nullptr;
}

void CMTableViewForm::setForeignKeyPath(CMForeignKeyPath* path) { foreignKeyPath_.reset(path); }

CMReferenceTableViewForm* CMTableViewForm::foreignKeyFormAt(std::int32_t column) const {
    const auto found = foreignKeyForms_.find(column);
    return found != foreignKeyForms_.end() ? found->second.get() : nullptr;
}

void CMTableViewForm::setForeignKeyForm(std::int32_t column, CMReferenceTableViewForm* entry) {
    foreignKeyForms_[column].reset(entry);
}

void CMTableViewForm::clearForeignKeyForms() { foreignKeyForms_.clear(); }

CMDataset* CMTableViewForm::dataset() const { return result != nullptr ? result->dataset : nullptr; }

std::uint64_t CMTableViewForm::receivedRows() const {
    return result != nullptr ? static_cast<std::uint64_t>(result->fetchedRows()) : 0;
}

bool CMTableViewForm::sessionAutoCommit() const { return session == nullptr || session->autoCommit; }

bool CMTableViewForm::sessionInTransaction() const { return session != nullptr && session->inTransaction.load(); }
