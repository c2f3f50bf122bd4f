// The SQL service: turns model objects into DDL by orchestrating the per-kind collaborators (generators, nested
// generators, version supports, DDL type determinators, comparators, conditional mappings, related-properties
// consultors, value preparators, property filters and warning providers). It decides which properties count,
// which sub-objects are written inline and which as statements of their own, how the children of two versions
// are paired, and in which order the statements are collected.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/accessors/ICSSQLService.h"
#include "engine/sqlexec/CSSQLServiceCollaborators.h"
#include "engine/sqlgen/CSDDLTypeDeterminator.h"

class CSSQLService final : public ICSSQLService {
public:
    // Owns the parameter block. Without collaborators the engine's defaults serve.
    CSSQLService(ICSAppFactory* appFactory, std::unique_ptr<CMSQLGenParam> param,
                 CSSQLServiceCollaborators collaborators = CSSQLServiceCollaborators::defaults());
    ~CSSQLService() override;

    std::int32_t obtainCreateSQLs(ICSPropertyAccessor* object, CMSQLs& sqls) override;
    std::int32_t obtainAlterSQLs(ICSPropertyAccessor* edited, ICSPropertyAccessor* stored, CMSQLs& sqls) override;
    std::int32_t obtainDropSQL(ICSPropertyAccessor* object, CMSQLs& sqls) override;
    std::int32_t obtainRenameSQL(ICSPropertyAccessor* object, CMSQLs& sqls) override;
    std::int32_t obtainDropSQLs(const std::vector<CMBase*>& objects, CMSQLs& sqls) override;
    std::int32_t obtainDDLType(ICSPropertyAccessor* edited, ICSPropertyAccessor* stored) override;

    // The object kinds whose change of type 4 is carried out by a drop and a new CREATE; a type-4 change of any
    // other kind cannot be applied to the existing object.
    static const std::set<std::int32_t>& dropAndCreateTypes();

    // Installs the service as the maker of the application factory's SQL-service factory.
    static void install(ICSAppFactory* appFactory);

private:
    class Work;

    ICSAppFactory* m_appFactory;  // not owned
    std::unique_ptr<CMSQLGenParam> m_param;
    CSSQLServiceCollaborators m_collaborators;
};
