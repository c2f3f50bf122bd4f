// Statement lists of one change and their script text.
#include "engine/sqltext/CMSQLs.h"

#include "engine/runtime/StringTransform.h"

namespace {

void appendTagged(CMSQLs::Statements& list, CMSQLs::Tags& tags, const CMSQLs::Statements& statements) {
    list.insert(list.end(), statements.begin(), statements.end());
    tags.insert(tags.end(), statements.size(), CMSQLs::kUntagged);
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
    drops_.push_back(statement);
    dropTags_.push_back(tag);
}

void CMSQLs::addCreateSQLWithTag(const std::string& statement, std::int32_t tag) {
    creates_.push_back(statement);
    createTags_.push_back(tag);
}

void CMSQLs::addAlterSQLWithTag(const std::string& statement, std::int32_t tag) {
    alters_.push_back(statement);
    alterTags_.push_back(tag);
}

void CMSQLs::appendDropSQLs(const Statements& statements) { appendTagged(drops_, dropTags_, statements); }
void CMSQLs::appendCreateSQLs(const Statements& statements) { appendTagged(creates_, createTags_, statements); }
void CMSQLs::appendAlterSQLs(const Statements& statements) { appendTagged(alters_, alterTags_, statements); }
void CMSQLs::appendComments(const Statements& statements) { appendCopy(comments_, statements); }
void CMSQLs::appendNotes(const Statements& statements) { appendCopy(notes_, statements); }

void CMSQLs::append(const CMSQLs& other) {
    appendCopy(drops_, other.drops_);
    appendCopy(dropTags_, other.dropTags_);
    appendCopy(creates_, other.creates_);
    appendCopy(createTags_, other.createTags_);
    appendCopy(alters_, other.alters_);
    appendCopy(alterTags_, other.alterTags_);
    appendCopy(comments_, other.comments_);
    appendCopy(notes_, other.notes_);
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
}

void CMSQLs::copyTo(Statements* target) const {
    if (target == nullptr) {
        return;
    }
    for (const Statements* list : {&notes_, &drops_, &creates_, &alters_, &comments_}) {
        target->insert(target->end(), list->begin(), list->end());
    }
}

std::string CMSQLs::toSQLText() const {
    std::string text;
    for (const Statements* list : {&notes_, &drops_, &creates_, &alters_, &comments_}) {
        for (const std::string& statement : *list) {
            text += trimString(statement);
            text += "\n\n";
        }
    }
    return trimString(text);
}
