// Statement lists of one change and their script text.
#include "engine/sqltext/CMSQLs.h"

#include <utility>

#include "engine/runtime/StringTransform.h"

namespace {

void appendTagged(CMSQLs::Statements& list, CMSQLs::Tags& tags, CMSQLs::Masks& masks,
                  const CMSQLs::Statements& statements) {
    list.insert(list.end(), statements.begin(), statements.end());
    tags.insert(tags.end(), statements.size(), CMSQLs::kUntagged);
    masks.insert(masks.end(), statements.size(), std::nullopt);
}

void addTagged(CMSQLs::Statements& list, CMSQLs::Tags& tags, CMSQLs::Masks& masks, const std::string& statement,
               std::int32_t tag, std::optional<std::string> display) {
    list.push_back(statement);
    tags.push_back(tag);
    masks.push_back(std::move(display));
}

// Appends a copy of the source, which may be the target itself.
template <class T>
void appendCopy(std::vector<T>& target, const std::vector<T>& source) {
    std::vector<T> copy(source);
    target.insert(target.end(), copy.begin(), copy.end());
}

}  // namespace

void CMSQLs::assign(const CMSQLs& other) {
    if (&other != this) {
        *this = other;
    }
}

void CMSQLs::addDropSQLWithTag(const std::string& statement, std::int32_t tag) {
    addTagged(drops_, dropTags_, dropMasks_, statement, tag, std::nullopt);
}

void CMSQLs::addDropSQLMasked(const std::string& statement, const std::string& displayText, std::int32_t tag) {
    addTagged(drops_, dropTags_, dropMasks_, statement, tag, displayText);
}

void CMSQLs::addCreateSQLWithTag(const std::string& statement, std::int32_t tag) {
    addTagged(creates_, createTags_, createMasks_, statement, tag, std::nullopt);
}

void CMSQLs::addCreateSQLMasked(const std::string& statement, const std::string& displayText, std::int32_t tag) {
    addTagged(creates_, createTags_, createMasks_, statement, tag, displayText);
}

void CMSQLs::addAlterSQLWithTag(const std::string& statement, std::int32_t tag) {
    addTagged(alters_, alterTags_, alterMasks_, statement, tag, std::nullopt);
}

void CMSQLs::addAlterSQLMasked(const std::string& statement, const std::string& displayText, std::int32_t tag) {
    addTagged(alters_, alterTags_, alterMasks_, statement, tag, displayText);
}

void CMSQLs::appendDropSQLs(const Statements& statements) { appendTagged(drops_, dropTags_, dropMasks_, statements); }
void CMSQLs::appendCreateSQLs(const Statements& statements) { appendTagged(creates_, createTags_, createMasks_, statements); }
void CMSQLs::appendAlterSQLs(const Statements& statements) { appendTagged(alters_, alterTags_, alterMasks_, statements); }
void CMSQLs::appendComments(const Statements& statements) { appendCopy(comments_, statements); }
void CMSQLs::appendNotes(const Statements& statements) { appendCopy(notes_, statements); }

void CMSQLs::append(const CMSQLs& other) {
    appendCopy(drops_, other.drops_);
    appendCopy(dropTags_, other.dropTags_);
    appendCopy(creates_, other.creates_);
    appendCopy(createTags_, other.createTags_);
    appendCopy(alters_, other.alters_);
    appendCopy(alterTags_, other.alterTags_);
    appendCopy(dropMasks_, other.dropMasks_);
    appendCopy(createMasks_, other.createMasks_);
    appendCopy(alterMasks_, other.alterMasks_);
    appendCopy(comments_, other.comments_);
    appendCopy(notes_, other.notes_);
    if (&other != this) passwords_.insert(other.passwords_.begin(), other.passwords_.end());
}

const CMSQLs::PasswordEntry* CMSQLs::passwordEntry(const std::string& statement) const {
    const auto found = passwords_.find(statement);
    return found != passwords_.end() ? &found->second : nullptr;
}

bool CMSQLs::hasSQL() const {
    return !drops_.empty() || !creates_.empty() || !alters_.empty() || !comments_.empty() || !notes_.empty();
}

void CMSQLs::clear() {
    for (Statements* list : {&drops_, &creates_, &alters_, &comments_, &notes_}) {
        list->clear();
    }
    dropTags_.clear();
    createTags_.clear();
    alterTags_.clear();
    dropMasks_.clear();
    createMasks_.clear();
    alterMasks_.clear();
    passwords_.clear();
}

CMSQLs::Statements CMSQLs::displayed(const Statements& list, const Masks& masks) {
    Statements shown(list);
    for (std::size_t i = 0; i < shown.size() && i < masks.size(); ++i) {
        if (masks[i]) {
            shown[i] = *masks[i];
        }
    }
    return shown;
}

bool CMSQLs::hasMaskedSQL() const {
    for (const Masks* masks : {&dropMasks_, &createMasks_, &alterMasks_}) {
        for (const std::optional<std::string>& mask : *masks) {
            if (mask) {
                return true;
            }
        }
    }
    return false;
}

void CMSQLs::copyTo(Statements* target) const {
    if (target == nullptr) {
        return;
    }
    for (const Statements* list : {&notes_, &drops_, &creates_, &alters_, &comments_}) {
        target->insert(target->end(), list->begin(), list->end());
    }
}

void CMSQLs::copyDisplayTo(Statements* target) const {
    if (target == nullptr) {
        return;
    }
    for (const Statements& list : {notes_, dropDisplaySQLs(), createDisplaySQLs(), alterDisplaySQLs(), comments_}) {
        target->insert(target->end(), list.begin(), list.end());
    }
}

std::string CMSQLs::joined(bool display) const {
    Statements statements;
    if (display) {
        copyDisplayTo(&statements);
    } else {
        copyTo(&statements);
    }
    std::string text;
    for (const std::string& statement : statements) {
        text += trimString(statement);
        text += "\n\n";
    }
    return trimString(text);
}

std::string CMSQLs::toSQLText() const { return joined(false); }

std::string CMSQLs::toDisplayText() const { return joined(true); }
