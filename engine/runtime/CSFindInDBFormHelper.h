// The base of the per-database-kind helpers of the find-in-database tool: what every helper keeps, and a default
// for every search step that finds nothing, so that a database kind implements only what it supports.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CMBase;
class CMFindInDBResultSQL;
class ICSAppFactory;
class ICSFlowController;

// Every operation that returns a number returns a result code: 0 for success, else the number of an error kept by
// the error centre. The flow controller of the run is asked whether the run was stopped; it is never waited on.
class ICSFindInDBFormHelper {
public:
    virtual ~ICSFindInDBFormHelper() = default;
    // The property ids of the search form's include options that this database kind supports.
    virtual std::set<std::int32_t> getSearchKinds() = 0;
    // Fetches what a data search of the schema needs (its tables, their fields and its views) and writes how many
    // objects it found.
    virtual std::int32_t fetchObjects(CMBase* schema, ICSFlowController* flow, std::int32_t* objectCount) = 0;
    // Appends one statement tail per table and view of the schema: the qualified name, " WHERE " and the
    // condition over the object's columns for the search text and mode.
    virtual std::int32_t buildSearchClause(std::string searchText, std::int32_t mode, CMBase* schema,
                                           ICSFlowController* flow, std::vector<CMFindInDBResultSQL>& clauses) = 0;
    // "SELECT COUNT(*) FROM " and the clause.
    virtual std::int32_t buildCountSQL(const std::string& searchText, std::int32_t mode,
                                       const CMFindInDBResultSQL& clause, CMBase* schema, ICSFlowController* flow,
                                       std::string& sql) = 0;
    // "SELECT * FROM " and the clause.
    virtual std::int32_t buildSelectSQL(const std::string& searchText, std::int32_t mode,
                                        const CMFindInDBResultSQL& clause, CMBase* schema, ICSFlowController* flow,
                                        std::string& sql) = 0;
    // Appends the objects of the chosen kinds within the scope that a structure search matches.
    virtual std::int32_t matchObjects(const std::set<std::int32_t>& kinds, CMBase* scope, ICSFlowController* flow,
                                      std::vector<CMBase*>& objects) = 0;
};

// Abstract: a database kind's helper supplies getSearchKinds and overrides the steps it supports. The defaults
// return 0 and touch neither their arguments nor their outputs. Nothing is owned.
class CSFindInDBFormHelper : public ICSFindInDBFormHelper {
public:
    // The first handle is the context handed to every fetcher the helper makes, the second the search form's model.
    CSFindInDBFormHelper(ICSAppFactory* appFactory, void* firstHandle, void* secondHandle)
        : m_appFactory(appFactory), m_firstHandle(firstHandle), m_secondHandle(secondHandle) {}

    std::int32_t fetchObjects(CMBase*, ICSFlowController*, std::int32_t*) override { return 0; }
    std::int32_t buildSearchClause(std::string, std::int32_t, CMBase*, ICSFlowController*,
                                   std::vector<CMFindInDBResultSQL>&) override {
        return 0;
    }
    std::int32_t buildCountSQL(const std::string&, std::int32_t, const CMFindInDBResultSQL&, CMBase*,
                               ICSFlowController*, std::string&) override {
        return 0;
    }
    std::int32_t buildSelectSQL(const std::string&, std::int32_t, const CMFindInDBResultSQL&, CMBase*,
                                ICSFlowController*, std::string&) override {
        return 0;
    }
    std::int32_t matchObjects(const std::set<std::int32_t>&, CMBase*, ICSFlowController*,
                              std::vector<CMBase*>&) override {
        return 0;
    }

protected:
    ICSAppFactory* m_appFactory;  // not owned
    void* m_firstHandle;          // not owned
    void* m_secondHandle;         // not owned
};
