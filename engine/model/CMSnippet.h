// CMSnippet: a named piece of SQL the user keeps for insertion into the SQL editor, with placeholder ranges (byte
// ranges of its UTF-8 text the editor marks for overwriting). A user snippet lives in a file of its project's
// snippet folder; a preset snippet (non-empty preset id) lives in memory only and has no path.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMFile.h"
#include "engine/runtime/COList.h"

class CMRange;

class CMSnippet : public CMStoredFile {
public:
    explicit CMSnippet(std::string presetId = {});
    // Deletes the placeholder ranges.
    ~CMSnippet() override;
    CMSnippet(const CMSnippet&) = delete;
    CMSnippet& operator=(const CMSnippet&) = delete;

    // Placeholders are not sub-objects.
    std::vector<CMObject*> getSubObjects() const override { return {}; }
    // A user snippet (empty preset id) with the same parent, name, path, kind, label, comment, text and copies of
    // the ranges in order.
    CMSnippet* copy() const override;
    std::int32_t getServerType() const override { return connType; }

    const std::string& getPresetId() const { return presetId_; }
    bool isPreset() const { return !presetId_.empty(); }

    COList<CMRange*>& getPlaceholders() { return placeholders_; }
    const COList<CMRange*>& getPlaceholders() const { return placeholders_; }
    // A negative index appends; the snippet owns the range.
    void insertPlaceholder(CMRange* range, std::int32_t index);
    // Deletes every range.
    void clearPlaceholders();
    // Takes every range out of the list without deleting it; the caller owns them.
    void takePlaceholders();

    // 0 "General" (any kind), otherwise a server-kind code.
    std::int32_t connType = 0;
    std::string label;
    std::string text;
    std::string comment;

private:
    std::string presetId_;
    COList<CMRange*> placeholders_;
};

// The kind names used for snippet folders and files: "General" for 0, "MySQL", "PostgreSQL", "Oracle", "SQLite",
// "SQL Server", "MariaDB", "MongoDB" for 1 to 6 and 8; empty for any other code.
std::string snippetKindName(std::int32_t connType);
