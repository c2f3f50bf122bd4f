#include "engine/accessors/CSSQLServiceFactory.h"

#include <utility>

#include "engine/model/CMSQLGenParam.h"

ICSSQLService* CSSQLServiceFactory::createSQLService(std::unique_ptr<CMSQLGenParam> param,
                                                     std::int32_t objectType) {
    CSSQLServiceMaker maker;
    {
        std::lock_guard guard(m_lock);
        maker = m_maker;
    }
    if (!maker) return nullptr;
    return maker(std::move(param), objectType);
}

void CSSQLServiceFactory::setServiceMaker(CSSQLServiceMaker maker) {
    std::lock_guard guard(m_lock);
    m_maker = std::move(maker);
}
