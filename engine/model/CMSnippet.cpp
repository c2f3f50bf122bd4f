// Snippets and their placeholder ranges.
#include "engine/model/CMSnippet.h"

#include "engine/model/CMRange.h"
#include "engine/runtime/ObjectTypes.h"

CMSnippet::CMSnippet(std::string presetId) : CMStoredFile(ObjectType::CMSnippet, false), presetId_(std::move(presetId)) {}

CMSnippet::~CMSnippet() { clearPlaceholders(); }

CMSnippet* CMSnippet::copy() const {
    auto* twin = new CMSnippet();
    copyFileInto(*twin);
    twin->connType = connType;
    twin->label = label;
    twin->comment = comment;
    twin->text = text;
    for (std::uint64_t i = 0; i < placeholders_.count(); ++i) twin->placeholders_.add(placeholders_.at(i)->copy());
    return twin;
}

void CMSnippet::insertPlaceholder(CMRange* range, std::int32_t index) {
    if (range != nullptr) insertByIndex(placeholders_, range, index);
}

void CMSnippet::clearPlaceholders() {
    for (std::uint64_t i = 0; i < placeholders_.count(); ++i) delete placeholders_.at(i);
    takePlaceholders();
}

void CMSnippet::takePlaceholders() { placeholders_.clear(); }

std::string snippetKindName(std::int32_t connType) {
    switch (connType) {
        case 0: return "General";
        case 1: return "MySQL";
        case 2: return "PostgreSQL";
        case 3: return "Oracle";
        case 4: return "SQLite";
        case 5: return "SQL Server";
        case 6: return "MariaDB";
        case 8: return "MongoDB";
        default: return {};
    }
}
