// The SQL-service factory of the application factory: it makes services with the maker installed in it.
#pragma once

#include <mutex>

#include "engine/accessors/ICSSQLService.h"

class CSSQLServiceFactory final : public ICSSQLServiceFactory {
public:
    explicit CSSQLServiceFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    ICSSQLService* createSQLService(std::unique_ptr<CMSQLGenParam> param, std::int32_t objectType) override;
    void setServiceMaker(CSSQLServiceMaker maker) override;

private:
    [[maybe_unused]] ICSAppFactory* m_appFactory;  // not owned
    std::mutex m_lock;
    CSSQLServiceMaker m_maker;
};
