// The routine designer's form: a design form that edits a PostgreSQL function or procedure as one definition text.
// It writes the starting text of a new routine with its placeholders marked, builds a text from the creation
// wizard's input, takes the routine's name and parameters from the text before a save or a preview, and keeps the
// text in the auto-saved recovery item.
#pragma once

#include <cstdint>
#include <string>

#include "engine/designforms/CSDesignFormRecoverable.h"
#include "engine/model/ICSFunctionDesignForm.h"
#include "engine/session/CSDesignForm.h"

class CMDesignFormRecoverable;
class CMFunction_PGSQL;
class CMVariantMap;
class ICSSQLHelper;


class CSFunctionDesignForm : public ICSFunctionDesignForm, public CSDesignForm, public CSDesignFormRecoverable {
public:
    // The form owns the model (object type 100).
    CSFunctionDesignForm(ICSAppFactory* appFactory, CMContext* context, CMDesignFormRecoverable* model);

    void generateDefaultSQL() override { _generateDefaultSQL(); }
    std::int32_t finishSave() override { return 0; }
    void _generateDefaultSQL() override {}

    // The command "CreateWizardInput" builds the text from the wizard's input; other commands are ignored.
    void performCommand(CMVariantMap* command) override;
    // The name is taken from the text first (a renamed routine is saved as a new one); then the design form's save.
    std::int32_t save(bool saveAsNew, std::int32_t* status, std::int32_t* refreshResult) override;
    // A new routine begins auto-saving once the form is open, an existing one once it is fetched.
    std::int32_t open() override;
    std::int32_t fetch() override;
    std::int32_t close() override;
    std::int32_t prepareNew(CMBase* parent, std::int32_t objectType) override;

protected:
    // The routine the form edits, or null.
    CMFunction_PGSQL* editingFunction();
};

class CSFunctionDesignForm_PGSQL final : public CSFunctionDesignForm {
public:
    using CSFunctionDesignForm::CSFunctionDesignForm;

    // The form of the routine designer over a new recoverable model.
    static ICSDesignForm* make(ICSAppFactory* appFactory, CMContext* context);

    std::int32_t applyDefinitionName(bool& saveAsNew) override;
    void _generateDefaultSQL() override;
    void _generateSQLFromWizardInput(CMVariantMap* input) override;

    // Replaces the routine's parameter list with the parameters its definition declares (OUT parameters left
    // out), each with its type as a quoted schema and type name. 0, or the number of the reported error.
    std::int32_t rebuildParametersFromDefinition(CMFunction_PGSQL* function);
    std::int32_t obtainChangesSQL(bool saveAsNew, std::string name, std::string& sql) override;

    void _applyRestoredText(const std::string& key, const std::string& text) override;
    std::string _obtainRecoveryText(const std::string& key) override;

    // The type of a parameter declared with the type text, as "schema"."type" (array brackets after the quotes):
    // built-in types of pg_catalog under the names the server keeps them by.
    static std::string qualifiedArgumentType(const std::string& typeText, int serverVersion, ICSSQLHelper* helper);
    // The name under which pg_catalog keeps a built-in type written with its standard name ("integer" gives int4;
    // float by its precision); other names unchanged.
    static std::string catalogTypeName(const std::string& name, std::int64_t precision);
    // The value a generated body returns for a result type.
    static std::string sampleReturnValue(const std::string& returnType);

private:
    int serverVersionOf(CMBase* object);
};
