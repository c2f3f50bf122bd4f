// The controller's door to the query tab's and the model designer's engine forms: runs, result edits and pages,
// the query's holder, the tab's callbacks and outside files. Each call is forwarded to the form when it has the
// interface needed; nothing is guarded here.
#include <utility>

#include "bridge/CCDivurur.h"
#include "engine/model/CMDataset.h"
#include "engine/model/CMForm.h"
#include "engine/model/ICSModelDesignForm.h"
#include "engine/model/CMHolder.h"
#include "engine/session/CSQueryDesignForm.h"
#include "engine/sqlexec/ICSExecuteQueryDesignForm.h"

namespace {

ICSQueryDesignForm* asQueryForm(ICSForm* form) { return dynamic_cast<ICSQueryDesignForm*>(form); }
ICSExecuteQueryDesignForm* asExecutionForm(ICSForm* form) { return dynamic_cast<ICSExecuteQueryDesignForm*>(form); }
CMDataset* asDataset(CMObject* object) { return dynamic_cast<CMDataset*>(object); }

}  // namespace

void CCDivurur::queryFormRun(ICSForm* form) {
    if (ICSExecuteQueryDesignForm* execution = asExecutionForm(form)) execution->run();
}

void CCDivurur::queryFormExplain(ICSForm* form) {
    if (ICSExecuteQueryDesignForm* execution = asExecutionForm(form)) execution->explain();
}

void CCDivurur::queryFormStop(ICSForm* form) {
    if (ICSExecuteQueryDesignForm* execution = asExecutionForm(form)) execution->stop();
}

void CCDivurur::queryFormAddRow(ICSForm* form, CMObject* dataset) {
    if (ICSQueryDesignForm* query = asQueryForm(form)) query->addRow(asDataset(dataset));
}

void CCDivurur::queryFormDeleteRow(ICSForm* form, CMObject* dataset, std::int32_t row) {
    if (ICSQueryDesignForm* query = asQueryForm(form)) query->deleteRow(asDataset(dataset), row);
}

void CCDivurur::queryFormUpdateCell(ICSForm* form, CMObject* dataset, std::int32_t column, std::int32_t row,
                                    const void* bytes, std::uint64_t length) {
    if (ICSQueryDesignForm* query = asQueryForm(form)) {
        query->updateValue(asDataset(dataset), column, row, static_cast<const char*>(bytes),
                           static_cast<std::int64_t>(length));
    }
}

void CCDivurur::queryFormCancelCell(ICSForm* form, CMObject* dataset, std::int32_t column, std::int32_t row) {
    if (ICSQueryDesignForm* query = asQueryForm(form)) query->cancelCell(asDataset(dataset), column, row);
}

void CCDivurur::queryFormCancelAll(ICSForm* form, CMObject* dataset) {
    if (ICSQueryDesignForm* query = asQueryForm(form)) query->cancelAll(asDataset(dataset));
}

bool CCDivurur::queryFormPostAll(ICSForm* form, CMObject* dataset) {
    ICSQueryDesignForm* query = asQueryForm(form);
    if (query == nullptr) return false;
    const std::int32_t code = query->postAll(asDataset(dataset));
    notifyError(code, form->getModel());
    return code == 0;
}

void CCDivurur::queryFormFirstPage(ICSForm* form, CMObject* dataset) {
    if (ICSQueryDesignForm* query = asQueryForm(form)) query->firstPage(asDataset(dataset));
}

void CCDivurur::queryFormPreviousPage(ICSForm* form, CMObject* dataset) {
    if (ICSQueryDesignForm* query = asQueryForm(form)) query->previousPage(asDataset(dataset));
}

void CCDivurur::queryFormNextPage(ICSForm* form, CMObject* dataset) {
    if (ICSQueryDesignForm* query = asQueryForm(form)) query->nextPage(asDataset(dataset));
}

void CCDivurur::queryFormLastPage(ICSForm* form, CMObject* dataset) {
    if (ICSQueryDesignForm* query = asQueryForm(form)) query->lastPage(asDataset(dataset));
}

void CCDivurur::queryFormSetPageNumber(ICSForm* form, CMObject* dataset, std::int32_t page) {
    if (ICSQueryDesignForm* query = asQueryForm(form)) query->goToPage(asDataset(dataset), page);
}

void CCDivurur::queryFormSetPageLimit(ICSForm* form, CMObject* dataset, std::int64_t rowsPerPage) {
    if (ICSQueryDesignForm* query = asQueryForm(form)) query->setLimit(asDataset(dataset), rowsPerPage);
}

void CCDivurur::queryFormSetHolder(ICSForm* form, CMObject* holder) {
    if (ICSQueryDesignForm* query = asQueryForm(form)) query->setSaveHolder(dynamic_cast<CMHolder*>(holder));
}

void CCDivurur::queryFormSetParameterCallback(ICSForm* form, QueryParameterCallback callback) {
    if (ICSQueryDesignForm* query = asQueryForm(form)) query->setParameterValuesCallback(std::move(callback));
}

void CCDivurur::queryFormSetFileCallbacks(ICSForm* form, QueryFileCallback saveToFile, QueryFileCallback loadFromFile) {
    ICSQueryDesignForm* query = asQueryForm(form);
    if (query == nullptr) return;
    query->setSaveCallback(std::move(saveToFile));
    query->setLoadCallback(std::move(loadFromFile));
}

void CCDivurur::queryFormOpenExternalFile(ICSForm* form, const std::string& path) {
    if (ICSQueryDesignForm* query = asQueryForm(form)) notifyError(query->openExternalFile(path), form->getModel());
}

void CCDivurur::modelFormOpenExternalFile(ICSForm* form, const std::string& path) {
    if (auto* model = dynamic_cast<ICSModelDesignForm*>(form)) notifyError(model->openExternalFile(path), form->getModel());
}

void CCDivurur::modelFormSetSaveCallback(ICSForm* form, ModelSaveCallback callback) {
    if (auto* model = dynamic_cast<ICSModelDesignForm*>(form)) model->setSaveModelCallback(std::move(callback));
}
