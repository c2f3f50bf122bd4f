// CMSQLs: the statements of one change, kept in five phase lists so that the script comes out in the order
// notes, drops, creates, alterations, comments whatever order the producers added them in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CMSQLs {
public:
    using Statements = std::vector<std::string>;
    using Tags = std::vector<std::int32_t>;

    // Tags of the first three lists: what kind of change a statement makes.
    enum Tag : std::int32_t { kUntagged = 0, kAdd = 1, kAlter = 2, kRename = 3, kDrop = 4 };

    CMSQLs() = default;
    CMSQLs(const CMSQLs& other) = default;
    CMSQLs& operator=(const CMSQLs& other) = default;
    virtual ~CMSQLs() = default;

    // Takes a deep copy of every list of the other container (nothing when it is this one).
    void assign(const CMSQLs& other);

    void addDropSQL(const std::string& statement) { addDropSQLWithTag(statement, kUntagged); }
    void addCreateSQL(const std::string& statement) { addCreateSQLWithTag(statement, kUntagged); }
    void addAlterSQL(const std::string& statement) { addAlterSQLWithTag(statement, kUntagged); }
    void addDropSQLWithTag(const std::string& statement, std::int32_t tag);
    void addCreateSQLWithTag(const std::string& statement, std::int32_t tag);
    void addAlterSQLWithTag(const std::string& statement, std::int32_t tag);
    void addComment(const std::string& statement) { comments_.push_back(statement); }
    void addNote(const std::string& statement) { notes_.push_back(statement); }

    // Each statement appended in order; the tagged lists give each the tag 0.
    void appendDropSQLs(const Statements& statements);
    void appendCreateSQLs(const Statements& statements);
    void appendAlterSQLs(const Statements& statements);
    void appendComments(const Statements& statements);
    void appendNotes(const Statements& statements);
    // Every list of the other container, with its tags, after the statements of the same list here. Appending a
    // container to itself doubles every list.
    void append(const CMSQLs& other);

    bool hasSQL() const;
    void clear();
    // Every statement, unchanged, in script order; nothing when the target is null.
    void copyTo(Statements* target) const;
    // The script: every statement trimmed and followed by an empty line, the whole text trimmed at both ends.
    std::string toSQLText() const;

    const Statements& dropSQLs() const { return drops_; }
    const Statements& createSQLs() const { return creates_; }
    const Statements& alterSQLs() const { return alters_; }
    const Statements& comments() const { return comments_; }
    const Statements& notes() const { return notes_; }
    const Tags& dropTags() const { return dropTags_; }
    const Tags& createTags() const { return createTags_; }
    const Tags& alterTags() const { return alterTags_; }

private:
    Statements drops_;
    Statements creates_;
    Statements alters_;
    Statements comments_;
    Statements notes_;
    Tags dropTags_;
    Tags createTags_;
    Tags alterTags_;
};
