// The maintenance tab's form model by property id: 0 the objects to maintain (count, object at an index, append;
// the list does not own them), 1 the action code, 2 the result: read as the dataset of the held result (null
// without one), written with a CMSQLResult that the model then owns.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

class CSMaintainFormPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    std::int32_t getInt(std::int32_t id, std::int32_t index) override;
    void setInt(std::int32_t id, std::int32_t value, std::int32_t index) override;
    std::int32_t getCount(std::int32_t id) override;
    CMObject* getObject(std::int32_t id, std::int32_t index) override;

protected:
    // The maintained objects belong to the model tree: adding them to the list never re-stamps their lock.
    bool _ownsObject(std::int32_t id, CMObject* object) override;
    void _setObject(std::int32_t id, CMObject* object, std::int32_t index) override;
    void _insertObject(std::int32_t id, CMObject* object, std::int32_t index) override;
};
