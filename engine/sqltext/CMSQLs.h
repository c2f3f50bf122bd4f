// CMSQLs: the statements of one change, kept in five phase lists so that the script comes out in the order
// notes, drops, creates, alterations, comments whatever order the producers added them in.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CMSQLs {
public:
    using Statements = std::vector<std::string>;
    using Tags = std::vector<std::int32_t>;

    // Tags of the first three lists: what kind of change a statement makes.
    enum Tag : std::int32_t { kUntagged = 0, kAdd = 1, kAlter = 2, kRename = 3, kDrop = 4 };

    // What is shown and logged in place of a secret (a password) that a statement carries.
    static constexpr const char* kMaskedValue = "********";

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
    // A statement that carries a secret, with the text that stands for it wherever the script is shown or logged
    // (the same statement with the secret written as kMaskedValue). The statement itself is what the server gets.
    void addDropSQLMasked(const std::string& statement, const std::string& displayText, std::int32_t tag = kUntagged);
    void addCreateSQLMasked(const std::string& statement, const std::string& displayText,
                            std::int32_t tag = kUntagged);
    void addAlterSQLMasked(const std::string& statement, const std::string& displayText, std::int32_t tag = kUntagged);
    // The password a masked statement sets, kept so that the statement can be sent with the password's verifier
    // in its place: the statement is `before` + the password's literal + `after`; `user` is the role the password
    // is for (the verifier depends on it).
    struct PasswordEntry {
        std::string password;
        std::string user;
        std::string before;
        std::string after;
        bool operator==(const PasswordEntry&) const = default;
    };
    using PasswordEntries = std::map<std::string, PasswordEntry>;
    // Files the entry under the statement's exact text (the statement as added, also through a masked adder).
    void addPasswordEntry(const std::string& statement, const PasswordEntry& entry) { passwords_[statement] = entry; }
    // The entry of a statement, or null when the statement carries no password.
    const PasswordEntry* passwordEntry(const std::string& statement) const;
    const PasswordEntries& passwordEntries() const { return passwords_; }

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
    // This is the text the server runs (and a backup that must restore keeps); it holds any secret in the clear.
    std::string toSQLText() const;

    // Whether any statement carries a display text that masks a secret.
    bool hasMaskedSQL() const;
    // The same as copyTo and toSQLText, with the display text in place of each statement that masks a secret:
    // what previews, the DDL view and the history log show.
    void copyDisplayTo(Statements* target) const;
    std::string toDisplayText() const;
    // A tagged list as it may be shown: the display text in place of each masked statement.
    Statements dropDisplaySQLs() const { return displayed(drops_, dropMasks_); }
    Statements createDisplaySQLs() const { return displayed(creates_, createMasks_); }
    Statements alterDisplaySQLs() const { return displayed(alters_, alterMasks_); }
    // The display text of each statement of a tagged list; empty where the statement is shown as it is.
    using Masks = std::vector<std::optional<std::string>>;
    const Masks& dropMasks() const { return dropMasks_; }
    const Masks& createMasks() const { return createMasks_; }
    const Masks& alterMasks() const { return alterMasks_; }

    const Statements& dropSQLs() const { return drops_; }
    const Statements& createSQLs() const { return creates_; }
    const Statements& alterSQLs() const { return alters_; }
    const Statements& comments() const { return comments_; }
    const Statements& notes() const { return notes_; }
    const Tags& dropTags() const { return dropTags_; }
    const Tags& createTags() const { return createTags_; }
    const Tags& alterTags() const { return alterTags_; }

private:
    static Statements displayed(const Statements& list, const Masks& masks);
    std::string joined(bool display) const;

    Statements drops_;
    Statements creates_;
    Statements alters_;
    Statements comments_;
    Statements notes_;
    Tags dropTags_;
    Tags createTags_;
    Tags alterTags_;
    Masks dropMasks_;
    Masks createMasks_;
    Masks alterMasks_;
    PasswordEntries passwords_;
};
