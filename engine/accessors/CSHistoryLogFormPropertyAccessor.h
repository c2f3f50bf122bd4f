// The history window's model by property id: 0 to 7 the flags (errors only, then the shown fields: date, time,
// server name, session id, connection type, extra text, execute time), 8 the filter text, 9 the lines read (a
// string list; an index outside it reads as empty and writes nothing).
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

class CSHistoryLogFormPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    bool getBool(std::int32_t id, std::int32_t index) override;
    void setBool(std::int32_t id, bool value, std::int32_t index) override;
    std::string getString(std::int32_t id, std::int32_t index) override;
    void setString(std::int32_t id, const std::string& value, std::int32_t index) override;
    std::int32_t getCount(std::int32_t id) override;
    void removeAllStrings(std::int32_t id) override;
    void removeStringAt(std::int32_t id, std::int32_t index) override;
};
