// The routine designer's form as its prepare form and the controller reach it.
#pragma once

#include <cstdint>

class CMVariantMap;

class ICSFunctionDesignForm {
public:
    virtual ~ICSFunctionDesignForm() = default;
    // Writes the starting definition of a new routine.
    virtual void generateDefaultSQL() = 0;
    // Takes the routine's name from its text; may set the save-as-new flag. 0, or the number of the reported error.
    virtual std::int32_t applyDefinitionName(bool& saveAsNew) = 0;
    virtual std::int32_t finishSave() = 0;
    virtual void _generateDefaultSQL() = 0;
    virtual void _generateSQLFromWizardInput(CMVariantMap* input) = 0;
};
