// The property accessors' lock layer, the base with its table engine, and the factory that picks the accessor of
// an object's class.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/accessors/ICSPropertyAccessor.h"
#include "engine/runtime/CSMakerRegistry.h"

// Counted, nested read and write locks taken through the shared sync-lock centre on the accessed object's lock
// owner, so that every object of one tree shares one lock. setObject and insertObject place the new object's whole
// tree under the accessed object's lock owner when, and only when, the accessed object is about to own it.
class CSPropertyAccessorLock : public ICSPropertyAccessor {
public:
    CSPropertyAccessorLock(ICSAppFactory* appFactory, CMObject* accessedObject);
    // An accessor deleted while locked (an error unwinding past its endLock) releases what it holds, so its tree
    // is not left locked for good.
    ~CSPropertyAccessorLock() override;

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
    // Whether the property takes ownership of the object when it is set or inserted under this id: only such
    // objects join the accessed object's lock. References to objects of other trees keep their own lock.
    virtual bool _ownsObject(std::int32_t id, CMObject* object);
    // Gives the object and all its sub-objects, depth first, the new lock owner, under the object's old lock.
    void stampLockOwner(CMObject* object, CMObject* owner);

    ICSAppFactory* m_appFactory;  // not owned
    CMObject* m_accessedObject;   // not owned

private:
    void begin(bool write);

    std::uint64_t m_lockedKey = 0;  // the key the outermost begin locked
    std::int32_t m_lockDepth = 0;
    bool m_writeLock = false;
    bool m_lockDisabled = false;
};

// The value kinds of property rows.
enum class CSPropertyKind : std::uint8_t {
    Bool,
    String,
    Byte,
    UShort,
    Int,
    UInt,
    Int64,
    UInt64,
    Double,
    Data,        // a CMBookmarkedPath: text and bytes; getString and setString reach the text alone
    Object,      // one object, reached through the row's hooks
    StringList,  // a std::vector<std::string>
    ObjectList,  // reached through the row's hooks
};

// How a row behaves beyond plain access.
namespace CSPropertyRule {
enum : std::uint32_t {
    ReadOnly = 1u << 0,       // every write and list edit is ignored
    BoundsTested = 1u << 1,   // string list: getString and setString outside the list raise std::out_of_range
    AppendOnly = 1u << 2,     // list inserts append whatever the index
    Owned = 1u << 3,          // the model owns what is set or inserted: it joins the tree's lock, and an object
                              // it replaces goes to the garbage centre
    Parented = 1u << 4,       // a set or inserted object gets the accessed object as its parent
    DeleteRemoved = 1u << 5,  // list removals delete the element
    NoClear = 1u << 6,        // removeAllObjects leaves the list as it is
    AcceptsNull = 1u << 7,    // object: null may be set (it clears the reference)
    ReplaceOnSet = 1u << 8,   // object: a set of an object the row does not take clears the reference

    // Lists that are only ever emptied whole: removals by value and by position (and so moves) change nothing.
    NoSingleRemoval = 1u << 9,
    // String list: removeString changes nothing (removal by position stays).
    NoRemoveByValue = 1u << 10,
    // String list: setString inserts the value as insertString does instead of replacing an element.
    SetInserts = 1u << 11,
};
}  // namespace CSPropertyRule

// A row's special behaviour. Every hook is optional; the model argument is the accessed object.
struct CSPropertyHooks {
    // Scalars computed or written with side effects. Numbers travel as int64 for every integer kind.
    std::string (*getText)(CMObject* model) = nullptr;
    void (*setText)(CMObject* model, const std::string& value) = nullptr;
    bool (*getFlag)(CMObject* model) = nullptr;
    void (*setFlag)(CMObject* model, bool value) = nullptr;
    std::int64_t (*getNumber)(CMObject* model) = nullptr;
    void (*setNumber)(CMObject* model, std::int64_t value) = nullptr;
    double (*getReal)(CMObject* model) = nullptr;
    void (*setReal)(CMObject* model, double value) = nullptr;
    // Objects: the class test of set and insert (null: any object), the scalar reference, and the list.
    bool (*accepts)(CMObject* element) = nullptr;
    CMObject* (*getRef)(CMObject* model) = nullptr;
    void (*setRef)(CMObject* model, CMObject* element) = nullptr;
    std::int32_t (*count)(CMObject* model) = nullptr;
    CMObject* (*at)(CMObject* model, std::int32_t index) = nullptr;  // index within the list
    // Index -1 appends; 0 to the count inserts before that position.
    void (*insert)(CMObject* model, CMObject* element, std::int32_t index) = nullptr;
    void (*remove)(CMObject* model, CMObject* element) = nullptr;  // first occurrence, if any
    void (*removeAt)(CMObject* model, std::int32_t index) = nullptr;  // index within the list
    // Runs after an element joined the list or the reference (cloud marks and the like).
    void (*afterInsert)(CMObject* model, CMObject* element) = nullptr;
    // Lists merged by name: an insert with index -1 hands the element to this hook in place of insert. The model
    // may keep the element or dispose of it, so nothing touches the element afterwards.
    void (*merge)(CMObject* model, CMObject* element) = nullptr;
};

// One property of an accessor's table: its id, value kind, rules, and where the value lives (the field's address
// for plain rows, hooks for the rest).
struct CSPropertyRow {
    std::int32_t id;
    CSPropertyKind kind;
    std::uint32_t rules = 0;
    void* (*member)(CMObject* model) = nullptr;
    const CSPropertyHooks* hooks = nullptr;
};

// The base of every concrete accessor. Without a table it knows no property: getters answer false, 0, empty or
// null, setters and list edits do nothing. A concrete accessor gives its table of rows (properties()) and the base
// serves every slot from it: unknown ids and calls of the wrong kind answer the defaults and change nothing.
class CSPropertyAccessorBase : public CSPropertyAccessorLock {
public:
    using CSPropertyAccessorLock::CSPropertyAccessorLock;

    CMObject* getAccessedObject() override { return m_accessedObject; }
    bool getBool(std::int32_t id, std::int32_t index) override;
    std::string getString(std::int32_t id, std::int32_t index) override;
    std::uint8_t getByte(std::int32_t id, std::int32_t index) override;
    std::uint16_t getUShort(std::int32_t id, std::int32_t index) override;
    std::int32_t getInt(std::int32_t id, std::int32_t index) override;
    std::uint32_t getUInt(std::int32_t id, std::int32_t index) override;
    std::int64_t getInt64(std::int32_t id, std::int32_t index) override;
    std::uint64_t getUInt64(std::int32_t id, std::int32_t index) override;
    double getDouble(std::int32_t id, std::int32_t index) override;
    // An index outside an object list raises std::out_of_range.
    CMObject* getObject(std::int32_t id, std::int32_t index) override;
    ICSInterface* getInterface(std::int32_t, std::int32_t) override { return nullptr; }
    std::string getData(std::int32_t id, const std::uint8_t** data, std::int32_t* length,
                        std::int32_t index) override;
    std::int32_t getCount(std::int32_t id) override;

    void setBool(std::int32_t id, bool value, std::int32_t index) override;
    void setString(std::int32_t id, const std::string& value, std::int32_t index) override;
    void setByte(std::int32_t id, std::uint8_t value, std::int32_t index) override;
    void setUShort(std::int32_t id, std::uint16_t value, std::int32_t index) override;
    void setInt(std::int32_t id, std::int32_t value, std::int32_t index) override;
    void setUInt(std::int32_t id, std::uint32_t value, std::int32_t index) override;
    void setInt64(std::int32_t id, std::int64_t value, std::int32_t index) override;
    void setUInt64(std::int32_t id, std::uint64_t value, std::int32_t index) override;
    void setDouble(std::int32_t id, double value, std::int32_t index) override;
    void setInterface(std::int32_t, ICSInterface*, std::int32_t) override {}
    void setData(std::int32_t id, const std::string& text, const std::uint8_t* data, std::int32_t length,
                 std::int32_t index) override;
    // The second object setter: stores an object property's value without placing the object under this
    // object's lock (for properties that only refer to an object of another tree). Does nothing here.
    virtual void setObjectProperty(std::int32_t, CMObject*) {}

    void insertString(std::int32_t id, const std::string& value, std::int32_t index) override;
    void insertInt(std::int32_t, std::int32_t, std::int32_t) override {}
    void insertInterface(std::int32_t, ICSInterface*, std::int32_t) override {}
    void insertData(std::int32_t, const std::string&, const std::uint8_t*, std::int32_t, std::int32_t) override {}
    void removeInt(std::int32_t, std::int32_t) override {}
    void removeIntAt(std::int32_t, std::int32_t) override {}
    void removeAllInts(std::int32_t) override {}
    void removeString(std::int32_t id, const std::string& value) override;
    void removeStringAt(std::int32_t id, std::int32_t index) override;
    void removeAllStrings(std::int32_t id) override;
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
    // The accessor's property table; empty in the base.
    virtual std::span<const CSPropertyRow> properties() const { return {}; }
    // The row of the id, or null.
    const CSPropertyRow* findRow(std::int32_t id) const;

    bool _ownsObject(std::int32_t id, CMObject* object) override;
    void _setObject(std::int32_t id, CMObject* object, std::int32_t index) override;
    void _insertObject(std::int32_t id, CMObject* object, std::int32_t index) override;
    void _removeObject(std::int32_t id, CMObject* object) override;
    void _removeObjectAt(std::int32_t id, std::int32_t index) override;
    void _removeAllObjects(std::int32_t id) override;

    // Hands a model object that left the tree to the shared garbage centre.
    void discard(CMObject* object);

private:
    bool isMovable(std::int32_t id, std::int32_t from, std::int32_t to);
    std::int64_t readNumber(std::int32_t id, CSPropertyKind kind);
    void writeNumber(std::int32_t id, CSPropertyKind kind, std::int64_t value);
    const CSPropertyRow* writableRow(std::int32_t id, CSPropertyKind kind) const;
    // The writable row of the kind when it allows single removals.
    const CSPropertyRow* removableRow(std::int32_t id, CSPropertyKind kind) const;
};

// The accessor table by object-type code. A code without an accessor of its own gets the structure accessor when
// the object is a record model (CMStruct); otherwise the factory says so on standard output and answers null.
class CSPropertyAccessorFactory final : public ICSPropertyAccessorFactory {
public:
    explicit CSPropertyAccessorFactory(ICSAppFactory* appFactory);

    ICSPropertyAccessor* createPropertyAccessor(CMObject* object) override;
    void registerAccessor(std::int32_t objectType, CSPropertyAccessorMaker maker) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSPropertyAccessorMaker> m_makers;
};
