// The property accessors of the query tab's model and of saved queries.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMQueryDesignForm by property id: 0 the SQL text's address (int64), 1 and 6 the run and explain results (count;
// getObject gives a result's dataset), 2-4 and 7-9 their titles, statements and durations by index, 5 the current
// record of each result, 10 and 11 the profile and status datasets, 12 the target holder (set by int64 address or
// by object; anything but a holder clears it), 13 whether profile and status show, 14-19 the document explain
// figures, 20 the extra objects by index, 21 and 22 document page numbers and limits, 23 whether a limit applies.
// The lists are read by index as the window reads them: an index outside a list raises std::out_of_range.
class CSQueryDesignFormPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    bool getBool(std::int32_t id, std::int32_t index) override;
    std::string getString(std::int32_t id, std::int32_t index) override;
    std::int64_t getInt64(std::int32_t id, std::int32_t index) override;
    double getDouble(std::int32_t id, std::int32_t index) override;
    CMObject* getObject(std::int32_t id, std::int32_t index) override;
    std::int32_t getCount(std::int32_t id) override;
    void setBool(std::int32_t id, bool value, std::int32_t index) override;
    void setInt64(std::int32_t id, std::int64_t value, std::int32_t index) override;
    void setObjectProperty(std::int32_t id, CMObject* object) override;

protected:
    void _setObject(std::int32_t id, CMObject* object, std::int32_t index) override;
};

// CMQuery by property id: 0 the name (read and written), 1 the name as shown, 2 the virtual group (only a virtual
// group is taken), 3 the file size, 4-6 the file's creation, modification and access times as
// "%Y-%m-%d %H:%M:%S" (empty when never read), 7 the file path, 8 whether it is an outside file, 9 the cloud mark,
// 10 the dirty flag, 11 and 12 the cloud creator and modifier, 13 and 14 the cloud times, 15 the cloud size.
class CSQueryPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    bool getBool(std::int32_t id, std::int32_t index) override;
    std::string getString(std::int32_t id, std::int32_t index) override;
    std::int64_t getInt64(std::int32_t id, std::int32_t index) override;
    CMObject* getObject(std::int32_t id, std::int32_t index) override;
    void setBool(std::int32_t id, bool value, std::int32_t index) override;
    void setString(std::int32_t id, const std::string& value, std::int32_t index) override;
    void setInt64(std::int32_t id, std::int64_t value, std::int32_t index) override;
    void setObjectProperty(std::int32_t id, CMObject* object) override;

protected:
    void _setObject(std::int32_t id, CMObject* object, std::int32_t index) override;
};
