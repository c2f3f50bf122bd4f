// The find-in-database matching of an object kind's own texts: each kind's object service derives from the matcher
// and matches its names and contents with the shared text match. The factory makes the matcher of a kind.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMFindInDBResult;
class CMObject;
class CMQuery;

// Whoever runs a search: asked between matches whether the user has stopped it.
class ICSFindInDBSearchOwner {
public:
    virtual ~ICSFindInDBSearchOwner() = default;
    virtual bool isSearchStopped() = 0;
};

class ICSFindInDBMatcher {
public:
    virtual ~ICSFindInDBMatcher() = default;
    // The database-type code of the search (8, the document database, says "Collection" for "Table") and the owner
    // asked between matches; the owner is not owned and may be null.
    virtual void setSearchOptions(std::int32_t databaseType, ICSFindInDBSearchOwner* searchOwner) = 0;
    // Searches the texts of the object: a new result owned by the caller when anything matched, else null. Modes
    // as for matchText.
    virtual CMFindInDBResult* findInObject(CMObject* object, const std::string& searchTerm, std::int32_t mode,
                                           bool caseSensitive) = 0;
    // A new result owned by the caller when the search text occurs in the query's name or file, else null.
    virtual CMFindInDBResult* matchQuery(CMQuery* query, const std::string& searchText, std::int32_t option,
                                         bool caseSensitive) = 0;
};

class CSFindInDBMatcher : public virtual ICSFindInDBMatcher {
public:
    explicit CSFindInDBMatcher(ICSAppFactory* appFactory = nullptr) : m_appFactory(appFactory) {}

    void setSearchOptions(std::int32_t databaseType, ICSFindInDBSearchOwner* searchOwner) override;
    // Kinds without texts of their own find nothing.
    CMFindInDBResult* findInObject(CMObject*, const std::string&, std::int32_t, bool) override { return nullptr; }

    // Matches one text of the object. Line breaks and tabs count as blanks; an empty text never matches. Each hit
    // appends one content entry to the result, labelled by the label code (findInDBLabel) and carrying the code,
    // the matched text and the hit's place; with findAll false only the first occurrence of the term is looked at
    // (when it fails the mode's word test the text has no hit). The search owner is asked between hits and a
    // stop ends the matching with the hits found so far. True when anything matched.
    bool matchText(CMObject* object, const std::string& text, const std::string& searchTerm, std::int32_t mode,
                   bool caseSensitive, bool findAll, std::int32_t labelCode, CMFindInDBResult* result);

    // The label shown with a hit of the label code under the stored database type; empty for an unknown code.
    std::string labelText(std::int32_t labelCode) const;

    // Search options: 0 contains, 1 whole word, 2 prefix, 3 regular expression (POSIX extended; a malformed expression
    // matches nothing). Without the case flag ASCII letters match either case. Every match is appended to the
    // result's contents as one entry of the given kind: the text around the match with the match marked, and the
    // object; the content flag (0 a name, 1 file content) names the entry. True when anything matched.
    bool matchText(CMObject* object, const std::string& text, const std::string& searchText, std::int32_t option,
                   bool caseSensitive, std::int32_t contentFlag, std::int32_t contentKind, CMFindInDBResult* result);
    CMFindInDBResult* matchQuery(CMQuery*, const std::string&, std::int32_t, bool) override { return nullptr; }

protected:
    bool isSearchStopped() const { return m_searchOwner != nullptr && m_searchOwner->isSearchStopped(); }

    std::int32_t m_databaseType = 0;
    ICSFindInDBSearchOwner* m_searchOwner = nullptr;  // not owned
    ICSAppFactory* m_appFactory;                       // not owned; may be null
};

// The label of a label code: 3 "Table Name" (or "Collection Name" under database type 8), 4 "... Comment", 5 "Field
// Name", and so on; empty for a code without a label.
std::string findInDBLabel(std::int32_t labelCode, std::int32_t databaseType);

// Makes the matcher of one object-type code, owned by the caller.
using CSFindInDBMatcherMaker = ICSFindInDBMatcher* (*)(ICSAppFactory* appFactory, std::int32_t objectType);

class ICSFindInDBMatcherFactory : public ICSFactory {
public:
    // The matcher of the object kind, owned by the caller; null for kinds without one.
    virtual ICSFindInDBMatcher* create(std::int32_t objectType) = 0;
    // Serves the code with the maker from now on (a null maker stops serving it).
    virtual void registerMatcher(std::int32_t objectType, CSFindInDBMatcherMaker maker) = 0;
};

class CSFindInDBMatcherFactory final : public ICSFindInDBMatcherFactory {
public:
    explicit CSFindInDBMatcherFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    // Saved queries (377) and the kinds registered.
    ICSFindInDBMatcher* create(std::int32_t objectType) override;
    void registerMatcher(std::int32_t objectType, CSFindInDBMatcherMaker maker) override;

private:
    ICSAppFactory* m_appFactory;
    CSMakerRegistry<CSFindInDBMatcherMaker> m_makers;
};
