// The engine controller: the windows reach engine operations through its methods. The export wizard reaches the
// operations of its engine form through the methods below; each takes the controller (which it does not need), the
// window's form and at most one further argument, and does nothing, or answers null or false, for a null form or
// one that is not an export form.
#pragma once

#include <cstdint>

#include "engine/model/ICSExportForm.h"

class CCDivurur {
public:
    static ICSFlowController* exportFormFlowController(CCDivurur* controller, ICSForm* form);
    static CMObject* exportFormTarget(CCDivurur* controller, ICSForm* form);
    static void exportFormSetObjectType(CCDivurur* controller, ICSForm* form, std::uint32_t objectType);
    static void exportFormSetPrepareCallback(CCDivurur* controller, ICSForm* form, CSExportPrepareCallback callback);
    static void exportFormVerifyFileFormatSupport(CCDivurur* controller, ICSForm* form);
    static void exportFormUpdateProperty(CCDivurur* controller, ICSForm* form, std::uint32_t propertyId);
    static bool exportFormCheckProperty(CCDivurur* controller, ICSForm* form, std::uint32_t propertyId);
    static bool exportFormCheckItems(CCDivurur* controller, ICSForm* form, std::uint32_t kind);
};
