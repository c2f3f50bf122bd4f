// Property accessors: how windows, tools and services read and write a model object by integer property id,
// under counted read and write locks on the object's tree.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"

class CMObject;
class ICSInterface;

// Use: get one from the property-accessor factory for the object; beginRead before reading or beginWrite before
// changing (or disableLock when the caller holds the tree's lock by other means); get, set and edit by property id;
// one endLock per begin; delete the accessor. Index -1 addresses a property's own value, 0 and up the elements of a
// list property. An accessor is used by one thread at a time.
class ICSPropertyAccessor {
public:
    virtual ~ICSPropertyAccessor() = default;

    virtual CMObject* getAccessedObject() = 0;
    virtual bool isLocked() = 0;
    virtual bool isWriteLocked() = 0;
    // Nested begins only count; the lock kind stays the one the outermost begin chose.
    virtual void beginRead() = 0;
    virtual void beginWrite() = 0;
    // Leaves one level; the last level releases the lock the outermost begin took.
    virtual void endLock() = 0;
    // From now on begins and ends do nothing and both lock questions answer true.
    virtual void disableLock() = 0;

    virtual bool getBool(std::int32_t id, std::int32_t index) = 0;
    virtual std::string getString(std::int32_t id, std::int32_t index) = 0;
    virtual std::uint8_t getByte(std::int32_t id, std::int32_t index) = 0;
    virtual std::uint16_t getUShort(std::int32_t id, std::int32_t index) = 0;
    virtual std::int32_t getInt(std::int32_t id, std::int32_t index) = 0;
    virtual std::uint32_t getUInt(std::int32_t id, std::int32_t index) = 0;
    virtual std::int64_t getInt64(std::int32_t id, std::int32_t index) = 0;
    virtual std::uint64_t getUInt64(std::int32_t id, std::int32_t index) = 0;
    virtual double getDouble(std::int32_t id, std::int32_t index) = 0;
    // Not owned by the caller. An index outside an object list raises std::out_of_range.
    virtual CMObject* getObject(std::int32_t id, std::int32_t index) = 0;
    virtual ICSInterface* getInterface(std::int32_t id, std::int32_t index) = 0;
    // A data property: the text part is returned, the bytes stay in the model. The outputs are left as the caller
    // set them when the accessor does not answer the property.
    virtual std::string getData(std::int32_t id, const std::uint8_t** data, std::int32_t* length,
                                std::int32_t index) = 0;
    // The number of elements of a list property; 0 for any other id.
    virtual std::int32_t getCount(std::int32_t id) = 0;

    virtual void setBool(std::int32_t id, bool value, std::int32_t index) = 0;
    virtual void setString(std::int32_t id, const std::string& value, std::int32_t index) = 0;
    virtual void setByte(std::int32_t id, std::uint8_t value, std::int32_t index) = 0;
    virtual void setUShort(std::int32_t id, std::uint16_t value, std::int32_t index) = 0;
    virtual void setInt(std::int32_t id, std::int32_t value, std::int32_t index) = 0;
    virtual void setUInt(std::int32_t id, std::uint32_t value, std::int32_t index) = 0;
    virtual void setInt64(std::int32_t id, std::int64_t value, std::int32_t index) = 0;
    virtual void setUInt64(std::int32_t id, std::uint64_t value, std::int32_t index) = 0;
    virtual void setDouble(std::int32_t id, double value, std::int32_t index) = 0;
    // Places the object's tree under the accessed object's lock, then stores it through _setObject.
    virtual void setObject(std::int32_t id, CMObject* object, std::int32_t index) = 0;
    virtual void setInterface(std::int32_t id, ICSInterface* value, std::int32_t index) = 0;
    // The model copies the bytes.
    virtual void setData(std::int32_t id, const std::string& text, const std::uint8_t* data, std::int32_t length,
                         std::int32_t index) = 0;

    // Inserting with index -1 appends; 0 to count inserts before that position.
    virtual void insertString(std::int32_t id, const std::string& value, std::int32_t index) = 0;
    virtual void insertInt(std::int32_t id, std::int32_t value, std::int32_t index) = 0;
    // Places the object's tree under the accessed object's lock, then inserts it through _insertObject.
    virtual void insertObject(std::int32_t id, CMObject* object, std::int32_t index) = 0;
    virtual void insertInterface(std::int32_t id, ICSInterface* value, std::int32_t index) = 0;
    virtual void insertData(std::int32_t id, const std::string& text, const std::uint8_t* data, std::int32_t length,
                            std::int32_t index) = 0;
    virtual void removeInt(std::int32_t id, std::int32_t value) = 0;
    virtual void removeIntAt(std::int32_t id, std::int32_t index) = 0;
    virtual void removeAllInts(std::int32_t id) = 0;
    virtual void removeString(std::int32_t id, const std::string& value) = 0;
    virtual void removeStringAt(std::int32_t id, std::int32_t index) = 0;
    virtual void removeAllStrings(std::int32_t id) = 0;
    // Removing takes an object out of its list without deleting it; the caller disposes of it.
    virtual void removeObject(std::int32_t id, CMObject* object) = 0;
    virtual void removeObjectAt(std::int32_t id, std::int32_t index) = 0;
    virtual void removeAllObjects(std::int32_t id) = 0;
    virtual void removeInterface(std::int32_t id, ICSInterface* value) = 0;
    virtual void removeInterfaceAt(std::int32_t id, std::int32_t index) = 0;
    virtual void removeAllInterfaces(std::int32_t id) = 0;
    virtual void removeData(std::int32_t id, const std::string& text) = 0;
    virtual void removeDataAt(std::int32_t id, std::int32_t index) = 0;
    virtual void removeAllData(std::int32_t id) = 0;
    // Moves do nothing unless both positions lie within the list.
    virtual void moveString(std::int32_t id, std::int32_t from, std::int32_t to) = 0;
    virtual void moveData(std::int32_t id, std::int32_t from, std::int32_t to) = 0;
    virtual void moveObject(std::int32_t id, std::int32_t from, std::int32_t to) = 0;

protected:
    // The object-list behaviour of a concrete accessor, called by the lock layer's public operations.
    virtual void _setObject(std::int32_t id, CMObject* object, std::int32_t index) = 0;
    virtual void _insertObject(std::int32_t id, CMObject* object, std::int32_t index) = 0;
    virtual void _removeObject(std::int32_t id, CMObject* object) = 0;
    virtual void _removeObjectAt(std::int32_t id, std::int32_t index) = 0;
    virtual void _removeAllObjects(std::int32_t id) = 0;
};

// Makes a new accessor of the class that serves an object-type code, bound to the object.
using CSPropertyAccessorMaker = ICSPropertyAccessor* (*)(ICSAppFactory* appFactory, CMObject* object);

// Makes the accessor that serves an object's class, chosen by its object-type code; owned by the caller.
class ICSPropertyAccessorFactory : public ICSFactory {
public:
    // Null for a null object.
    virtual ICSPropertyAccessor* createPropertyAccessor(CMObject* object) = 0;
    // Serves the code with the maker from now on (a null maker gives the code back to the default). The engine's
    // accessors are registered when the factory is made; tests and late-loaded parts add their own.
    virtual void registerAccessor(std::int32_t objectType, CSPropertyAccessorMaker maker) = 0;
};

// One scope under one lock of an object's tree: takes the tree's read or write lock through the lock layer when
// made and ends it when the scope is left, whatever accessor the factory serves for the object (none included).
// The object's own accessor is asked for only when the scope is used to read or write (operator->, get); it runs
// under the scope's lock. When the factory serves none, get answers an accessor that knows no property.
class CSPropertyAccessorScope {
public:
    enum class Lock { Read, Write };
    CSPropertyAccessorScope(ICSAppFactory* appFactory, CMObject* object, Lock lock);
    ~CSPropertyAccessorScope();
    CSPropertyAccessorScope(const CSPropertyAccessorScope&) = delete;
    CSPropertyAccessorScope& operator=(const CSPropertyAccessorScope&) = delete;

    ICSPropertyAccessor* operator->() { return get(); }
    ICSPropertyAccessor* get();
    // False only for a null object.
    explicit operator bool() const { return m_lock != nullptr; }

private:
    ICSAppFactory* m_appFactory;        // not owned
    CMObject* m_object;                 // not owned
    ICSPropertyAccessor* m_lock;        // owned: holds the tree's lock
    ICSPropertyAccessor* m_accessor = nullptr;  // owned once asked for
    bool m_asked = false;
};
