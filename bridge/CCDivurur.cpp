// The controller's bridge to the export form.
#include "bridge/CCDivurur.h"

#include <utility>

namespace {

ICSExportForm* exportForm(ICSForm* form) { return dynamic_cast<ICSExportForm*>(form); }

}  // namespace

ICSFlowController* CCDivurur::exportFormFlowController(CCDivurur*, ICSForm* form) {
    ICSExportForm* exporter = exportForm(form);
    return exporter != nullptr ? exporter->getFlowController() : nullptr;
}

CMObject* CCDivurur::exportFormTarget(CCDivurur*, ICSForm* form) {
    ICSExportForm* exporter = exportForm(form);
    return exporter != nullptr ? exporter->getExportModel() : nullptr;
}

void CCDivurur::exportFormSetObjectType(CCDivurur*, ICSForm* form, std::uint32_t objectType) {
    if (ICSExportForm* exporter = exportForm(form)) {
        exporter->prepare(objectType);
    }
}

void CCDivurur::exportFormSetPrepareCallback(CCDivurur*, ICSForm* form, CSExportPrepareCallback callback) {
    if (ICSExportForm* exporter = exportForm(form)) {
        exporter->setPrepareCallback(std::move(callback));
    }
}

void CCDivurur::exportFormVerifyFileFormatSupport(CCDivurur*, ICSForm* form) {
    if (ICSExportForm* exporter = exportForm(form)) {
        exporter->verifyFileFormatSupport();
    }
}

void CCDivurur::exportFormUpdateProperty(CCDivurur*, ICSForm* form, std::uint32_t propertyId) {
    if (ICSExportForm* exporter = exportForm(form)) {
        exporter->updateProperty(propertyId);
    }
}

bool CCDivurur::exportFormCheckProperty(CCDivurur*, ICSForm* form, std::uint32_t propertyId) {
    ICSExportForm* exporter = exportForm(form);
    return exporter != nullptr && exporter->checkProperty(propertyId);
}

bool CCDivurur::exportFormCheckItems(CCDivurur*, ICSForm* form, std::uint32_t kind) {
    ICSExportForm* exporter = exportForm(form);
    return exporter != nullptr && exporter->checkItems(kind);
}
