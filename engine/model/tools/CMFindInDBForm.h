// The models of a find-in-database search: the form's options and results, one result per object found, and the
// matched texts of a structure result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMForm.h"
#include "engine/model/CMOwnedList.h"
#include "engine/runtime/COList.h"

// One matched text of a structure result, cut to a window around the match.
class CMFindInDBResultContent : public CMObject {
public:
    CMFindInDBResultContent();

    // What matched, such as "Field Name" or "Index Comment".
    std::string name;
    std::string content;
    // Byte offset and byte length of the match in `content`.
    std::int32_t highlightStart = 0;
    std::int32_t highlightLength = 0;
    // The part of the object in which the text matched, or the object itself; not owned.
    CMObject* object = nullptr;
    std::int32_t propertyType = 3;
};

// One object in which the search text was found. A data result carries the statement that selects its matching
// rows; a structure result carries its matched texts, which it owns.
class CMFindInDBResult : public CMObject {
public:
    using ContentList = COList<CMFindInDBResultContent*>;

    CMFindInDBResult();
    ~CMFindInDBResult() override;
    CMFindInDBResult(const CMFindInDBResult&) = delete;
    CMFindInDBResult& operator=(const CMFindInDBResult&) = delete;

    ContentList* getContents() const { return contents_.get(); }

    std::string name;
    // Matching rows (data search) or matched contents (structure search).
    std::int32_t matchedCount = 0;
    // The table, view or other object found; the model tree owns it.
    CMObject* object = nullptr;
    std::int32_t propertyType = 0;
    std::string text;

private:
    CMOwnedList<CMFindInDBResultContent, ContentList> contents_;
};

// The model of the find form. The scope is only referred to: it belongs to the model tree.
class CMFindInDBForm : public CMForm {
public:
    enum LookIn : std::int32_t { LookInData = 0, LookInStructure = 1 };
    enum SearchMode : std::int32_t { Contains = 0, WholeWord = 1, Prefix = 2, RegularExpression = 3 };

    CMFindInDBForm();
    // Deletes every result.
    ~CMFindInDBForm() override;
    CMFindInDBForm(const CMFindInDBForm&) = delete;
    CMFindInDBForm& operator=(const CMFindInDBForm&) = delete;

    CMObject* getScope() const { return scope_; }
    void setScope(CMObject* scope) { scope_ = scope; }

    // The results of the last search in the order found; the form owns them.
    const std::vector<CMFindInDBResult*>& getResults() const { return results_; }
    // The form takes the result over.
    void addResult(CMFindInDBResult* result);
    // Deletes the results of the last search.
    void deleteResults();

    std::string searchText;
    std::int32_t lookIn = LookInData;
    std::int32_t searchMode = Contains;
    // Set by the search: the objects it looks through when it starts, the matches over all results when it ends.
    std::int32_t objectCount = 0;
    std::int32_t matchedCount = 0;
    bool caseSensitive = false;
    bool includeTable = false;
    bool includeView = false;
    bool includeFunction = false;
    bool includeQuery = false;
    bool includeIndex = false;
    bool includeTrigger = false;
    bool includeEvent = false;
    bool includeMaterializedView = false;

private:
    CMObject* scope_ = nullptr;
    std::vector<CMFindInDBResult*> results_;
};
