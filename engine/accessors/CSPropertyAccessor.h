// The property accessors' lock layer, the base that answers no property, and the factory that picks the accessor
// of an object's class.
#pragma once

#include <cstdint>
#include <string>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/runtime/CSMakerRegistry.h"

// Counted, nested read and write locks taken through the shared sync-lock centre on the accessed object's lock
// owner, so that every object of one tree shares one lock. setObject and insertObject first place the new
// object's whole tree under the accessed object's lock owner.
class CSPropertyAccessorLock : public ICSPropertyAccessor {
public:
    CSPropertyAccessorLock(ICSAppFactory* appFactory, CMObject* accessedObject);

    bool isLocked() override;
    bool isWriteLocked() override;
    void beginRead() override;
    void beginWrite() override;
    void endLock() override;
    void disableLock() override;

    void setObject(std::int32_t id, CMObject* object, std::int32_t index) override;
    void insertObject(std::int32_t id, CMObject* object, std::int32_t index) override;
    void removeObject(std::int32_t id, CMObject* object) override;
    void removeObjectAt(std::int32_t id, std::int32_t index) override;
    void removeAllObjects(std::int32_t id) override;

protected:
    ICSAppFactory* m_appFactory;  // not owned
    CMObject* m_accessedObject;   // not owned

private:
    void begin(bool write);
    // Gives the object and all its sub-objects, depth first, the accessed object's lock owner.
    void stampLockOwner(CMObject* object, CMObject* owner);

    std::uint64_t m_lockedKey = 0;  // the key the outermost begin locked
    std::int32_t m_lockDepth = 0;
    bool m_writeLock = false;
    bool m_lockDisabled = false;
};

// Knows no property: getters answer false, 0, empty or null, setters and list edits do nothing. Concrete accessors
// derive from it and override what their model class answers.
class CSPropertyAccessorBase : public CSPropertyAccessorLock {
public:
    using CSPropertyAccessorLock::CSPropertyAccessorLock;

    CMObject* getAccessedObject() override { return m_accessedObject; }
    bool getBool(std::int32_t, std::int32_t) override { return false; }
    std::string getString(std::int32_t, std::int32_t) override { return {}; }
    std::uint8_t getByte(std::int32_t, std::int32_t) override { return 0; }
    std::uint16_t getUShort(std::int32_t, std::int32_t) override { return 0; }
    std::int32_t getInt(std::int32_t, std::int32_t) override { return 0; }
    std::uint32_t getUInt(std::int32_t, std::int32_t) override { return 0; }
    std::int64_t getInt64(std::int32_t, std::int32_t) override { return 0; }
    std::uint64_t getUInt64(std::int32_t, std::int32_t) override { return 0; }
    double getDouble(std::int32_t, std::int32_t) override { return 0.0; }
    CMObject* getObject(std::int32_t, std::int32_t) override { return nullptr; }
    ICSInterface* getInterface(std::int32_t, std::int32_t) override { return nullptr; }
    std::string getData(std::int32_t, const std::uint8_t**, std::int32_t*, std::int32_t) override { return {}; }
    std::int32_t getCount(std::int32_t) override { return 0; }

    void setBool(std::int32_t, bool, std::int32_t) override {}
    void setString(std::int32_t, const std::string&, std::int32_t) override {}
    void setByte(std::int32_t, std::uint8_t, std::int32_t) override {}
    void setUShort(std::int32_t, std::uint16_t, std::int32_t) override {}
    void setInt(std::int32_t, std::int32_t, std::int32_t) override {}
    void setUInt(std::int32_t, std::uint32_t, std::int32_t) override {}
    void setInt64(std::int32_t, std::int64_t, std::int32_t) override {}
    void setUInt64(std::int32_t, std::uint64_t, std::int32_t) override {}
    void setDouble(std::int32_t, double, std::int32_t) override {}
    void setInterface(std::int32_t, ICSInterface*, std::int32_t) override {}
    void setData(std::int32_t, const std::string&, const std::uint8_t*, std::int32_t, std::int32_t) override {}
    // The second object setter: stores an object property's value without placing the object under this
    // object's lock (for properties that only refer to an object of another tree). Does nothing here.
    virtual void setObjectProperty(std::int32_t, CMObject*) {}

    void insertString(std::int32_t, const std::string&, std::int32_t) override {}
    void insertInt(std::int32_t, std::int32_t, std::int32_t) override {}
    void insertInterface(std::int32_t, ICSInterface*, std::int32_t) override {}
    void insertData(std::int32_t, const std::string&, const std::uint8_t*, std::int32_t, std::int32_t) override {}
    void removeInt(std::int32_t, std::int32_t) override {}
    void removeIntAt(std::int32_t, std::int32_t) override {}
    void removeAllInts(std::int32_t) override {}
    void removeString(std::int32_t, const std::string&) override {}
    void removeStringAt(std::int32_t, std::int32_t) override {}
    void removeAllStrings(std::int32_t) override {}
    void removeInterface(std::int32_t, ICSInterface*) override {}
    void removeInterfaceAt(std::int32_t, std::int32_t) override {}
    void removeAllInterfaces(std::int32_t) override {}
    void removeData(std::int32_t, const std::string&) override {}
    void removeDataAt(std::int32_t, std::int32_t) override {}
    void removeAllData(std::int32_t) override {}
    void moveString(std::int32_t id, std::int32_t from, std::int32_t to) override;
    void moveData(std::int32_t id, std::int32_t from, std::int32_t to) override;
    void moveObject(std::int32_t id, std::int32_t from, std::int32_t to) override;

protected:
    void _setObject(std::int32_t, CMObject*, std::int32_t) override {}
    void _insertObject(std::int32_t, CMObject*, std::int32_t) override {}
    void _removeObject(std::int32_t, CMObject*) override {}
    void _removeObjectAt(std::int32_t, std::int32_t) override {}
    void _removeAllObjects(std::int32_t) override {}

private:
    bool isMovable(std::int32_t id, std::int32_t from, std::int32_t to);
};

// The accessor table by object-type code. An object whose code has no accessor gets the base accessor, which locks
// its tree and answers no property.
class CSPropertyAccessorFactory final : public ICSPropertyAccessorFactory {
public:
    explicit CSPropertyAccessorFactory(ICSAppFactory* appFactory);

    ICSPropertyAccessor* createPropertyAccessor(CMObject* object) override;
    void registerAccessor(std::int32_t objectType, CSPropertyAccessorMaker maker) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSPropertyAccessorMaker> m_makers;
};
