// The saver of PostgreSQL functions and procedures edited as one definition text. Before any statement of a save
// runs, the new definition is created once under a unique temporary name inside a transaction that is always rolled
// back: a definition the server rejects never costs the routine that is already there, and nothing of the trial
// remains on the server either way, nor does it meet another user's trial.
#pragma once

#include <cstdint>
#include <string>

#include "engine/designforms/save/CSObjectSaveInRemote.h"

class CMFunction_PGSQL;

class CSFunctionSaveInRemote_PGSQL : public CSObjectSaveInRemote {
public:
    // The stem of the trial routine's name; a unique suffix follows it.
    static constexpr char kTrialNameStem[] = "_divurur_temp_stored_proc";

    using CSObjectSaveInRemote::CSObjectSaveInRemote;

    // The routine's name may be changed inside the definition text: a name that differs (ignoring case) from the
    // object's current name previews a CREATE under the new name; forceCreate previews one named "Untitled".
    std::int32_t obtainSQLPreview(CMDesignForm* model, bool forceCreate, std::string& name,
                                  std::string& text) override;
    std::int32_t _execute(CMDesignForm* model, CMBase* object, CMSQLs& sqls, std::int32_t& state) override;

    // The definition with the last occurrence of the routine's name before the header's offset replaced by the
    // trial name (inserted at the offset when the name is empty); unchanged when a non-empty name is not found.
    static std::string trialDefinition(const std::string& definition, const std::string& name,
                                       std::size_t nameEnd, const std::string& trialName);
    // A trial name no other session uses: the stem and a unique suffix, within the server's 63-byte limit.
    static std::string uniqueTrialName();

protected:
    // Creates the definition under a trial name in a transaction that is rolled back; 0 when the server accepted
    // it (or the text is not a routine definition the parser reads), else the server's failure.
    std::int32_t tryDefinition(ICSConnRDBMS* connection, CMFunction_PGSQL* function);
};
