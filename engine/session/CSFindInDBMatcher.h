// The find-in-database matching of an object kind's own texts: each kind's object service derives from the matcher
// and matches its names and contents with the shared text match. The factory makes the matcher of a kind.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMFindInDBResult;
class CMObject;
class CMQuery;

class ICSFindInDBMatcher {
public:
    virtual ~ICSFindInDBMatcher() = default;
    // A new result owned by the caller when the search text occurs in the query's name or file, else null.
    virtual CMFindInDBResult* matchQuery(CMQuery* query, const std::string& searchText, std::int32_t option,
                                         bool caseSensitive) = 0;
};

class CSFindInDBMatcher : public virtual ICSFindInDBMatcher {
public:
    // Search options: 0 contains, 1 whole word, 2 prefix, 3 regular expression (POSIX extended; a malformed expression
    // matches nothing). Without the case flag ASCII letters match either case. Every match is appended to the
    // result's contents as one entry of the given kind: the text around the match with the match marked, and the
    // object; the content flag (0 a name, 1 file content) names the entry. True when anything matched.
    bool matchText(CMObject* object, const std::string& text, const std::string& searchText, std::int32_t option,
                   bool caseSensitive, std::int32_t contentFlag, std::int32_t contentKind, CMFindInDBResult* result);
    CMFindInDBResult* matchQuery(CMQuery*, const std::string&, std::int32_t, bool) override { return nullptr; }
};

class ICSFindInDBMatcherFactory : public ICSFactory {
public:
    // The matcher of the object kind, owned by the caller; null for kinds without one.
    virtual ICSFindInDBMatcher* create(std::int32_t objectType) = 0;
};

class CSFindInDBMatcherFactory final : public ICSFindInDBMatcherFactory {
public:
    explicit CSFindInDBMatcherFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    // Saved queries (377).
    ICSFindInDBMatcher* create(std::int32_t objectType) override;

private:
    ICSAppFactory* m_appFactory;
};
