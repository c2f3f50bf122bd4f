// The settings of the document-database tools' dump, and the dump form's model that owns them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/model/CMForm.h"
#include "engine/runtime/CMObject.h"

class CMBase;

// A dump's settings: the profile, the object the tool was started on, the tool options and where the object
// lives. Read and written by property id in member order (0 to 20).
class CMMongoDump : public CMObject, public ICOCopy {
public:
    CMMongoDump();
    CMMongoDump& operator=(const CMMongoDump&) = delete;

    // A new record with every member copied; the source object is shared, not copied.
    CMMongoDump* copy() const override;

    std::string profileName;         // 0
    CMBase* sourceObject = nullptr;  // 1, not owned
    std::string furtherText;         // 2
    std::array<bool, 7> flags{};     // 3 to 9
    std::int32_t optionValue = 0;    // 10
    bool lastFlag = false;           // 11
    std::string profileFilePath;     // 12
    std::string projectIdentifier;   // 13
    std::int32_t serverKind = 0;     // 14: the database-kind code
    std::string projectName;         // 15
    std::string connectionName;      // 16
    std::string databaseName;        // 17
    std::string collectionName;      // 18
    std::string creationTime;        // 19
    std::string modificationTime;    // 20

protected:
    CMMongoDump(const CMMongoDump& other) = default;
};

// The dump form's model: it owns one settings record, made empty with the form and deleted with it.
class CMMongoDumpForm : public CMForm {
public:
    CMMongoDumpForm();
    ~CMMongoDumpForm() override;
    CMMongoDumpForm(const CMMongoDumpForm&) = delete;
    CMMongoDumpForm& operator=(const CMMongoDumpForm&) = delete;

    CMMongoDump* getMongoDump() const { return dump_.get(); }

private:
    std::unique_ptr<CMMongoDump> dump_;
};
