// The accessor of every record model (CMStruct) that has no accessor of its own: it reaches the record's members
// through the typed references the record answers for a property id.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

class CMStruct;

// Getters answer the member of the asked kind (strings fall back to an element of the string list, ints to the
// n-th smallest of the int set, objects at an index to an element of the object list); setters store into it.
// Object lists and references take any object; what the record owns (CMStruct::ownsObjects) joins its lock and a
// replaced owned object goes to the garbage centre.
class CSStructPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    bool getBool(std::int32_t id, std::int32_t index) override;
    // A string member, else element index of the string list (an index outside it raises std::out_of_range).
    std::string getString(std::int32_t id, std::int32_t index) override;
    std::uint8_t getByte(std::int32_t id, std::int32_t index) override;
    std::uint16_t getUShort(std::int32_t id, std::int32_t index) override;
    std::int32_t getInt(std::int32_t id, std::int32_t index) override;
    std::uint32_t getUInt(std::int32_t id, std::int32_t index) override;
    std::int64_t getInt64(std::int32_t id, std::int32_t index) override;
    std::uint64_t getUInt64(std::int32_t id, std::int32_t index) override;
    double getDouble(std::int32_t id, std::int32_t index) override;
    // Index -1: the object member; another index: element of the object list (outside it: std::out_of_range).
    CMObject* getObject(std::int32_t id, std::int32_t index) override;
    std::string getData(std::int32_t id, const std::uint8_t** data, std::int32_t* length,
                        std::int32_t index) override;
    // The object list's count, else the string list's, else the int set's.
    std::int32_t getCount(std::int32_t id) override;

    void setBool(std::int32_t id, bool value, std::int32_t index) override;
    // The string member and, when there is a string list, element index (appended when outside the list).
    void setString(std::int32_t id, const std::string& value, std::int32_t index) override;
    void setByte(std::int32_t id, std::uint8_t value, std::int32_t index) override;
    void setUShort(std::int32_t id, std::uint16_t value, std::int32_t index) override;
    // The int member, and the value joins the int set when there is one.
    void setInt(std::int32_t id, std::int32_t value, std::int32_t index) override;
    void setUInt(std::int32_t id, std::uint32_t value, std::int32_t index) override;
    void setInt64(std::int32_t id, std::int64_t value, std::int32_t index) override;
    void setUInt64(std::int32_t id, std::uint64_t value, std::int32_t index) override;
    void setDouble(std::int32_t id, double value, std::int32_t index) override;
    void setData(std::int32_t id, const std::string& text, const std::uint8_t* data, std::int32_t length,
                 std::int32_t index) override;

    void insertString(std::int32_t id, const std::string& value, std::int32_t index) override;
    void insertInt(std::int32_t id, std::int32_t value, std::int32_t index) override;
    void removeInt(std::int32_t id, std::int32_t value) override;
    void removeAllInts(std::int32_t id) override;
    void removeString(std::int32_t id, const std::string& value) override;
    void removeStringAt(std::int32_t id, std::int32_t index) override;
    void removeAllStrings(std::int32_t id) override;

protected:
    bool _ownsObject(std::int32_t id, CMObject* object) override;
    void _setObject(std::int32_t id, CMObject* object, std::int32_t index) override;
    void _insertObject(std::int32_t id, CMObject* object, std::int32_t index) override;
    void _removeObject(std::int32_t id, CMObject* object) override;
    void _removeObjectAt(std::int32_t id, std::int32_t index) override;
    void _removeAllObjects(std::int32_t id) override;

private:
    CMStruct& record() const;
};
