// The delete, empty and truncate interface of every navigation-object action.
#pragma once

#include <cstdint>

#include "engine/runtime/COList.h"

class CMBase;

// Every operation answers 0 or an error number of the error centre.
class ICSObjectDeleter {
public:
    virtual ~ICSObjectDeleter() = default;
    virtual std::int32_t deleteObject(CMBase* object) = 0;
    virtual std::int32_t deleteObjects(const COList<CMBase*>& objects) = 0;
    virtual std::int32_t emptyObject(CMBase* object) = 0;
    virtual std::int32_t emptyObjects(const COList<CMBase*>& objects) = 0;
    virtual std::int32_t truncateObject(CMBase* object) = 0;
    virtual std::int32_t truncateObjects(const COList<CMBase*>& objects) = 0;
};
