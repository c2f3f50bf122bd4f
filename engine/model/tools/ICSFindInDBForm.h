// The engine form of the find-in-database window, as the controller reaches it. The find tool implements it.
#pragma once

#include <cstdint>
#include <set>

#include "engine/model/ICSForm.h"

class ICSFlowController;

class ICSFindInDBForm : public virtual ICSForm {
public:
    // Stays the form's.
    virtual ICSFlowController* getFlowController() = 0;
    // The ids of the search options of a database kind.
    virtual std::set<std::int32_t> supportedOptionIds(std::int32_t databaseKind) = 0;
    // Opens the object found, or its data, at that place of the result tree through a jump.
    virtual void openResult(std::int32_t groupIndex, std::int32_t itemIndex) = 0;
};
