// Roots of the model tree: CMObject (object-type code and lock owner), the copy interface ICOCopy, the named
// object CMBase, and the walk up the parent chain to the nearest object of a class.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CMVirtualGroup;

class CMObject {
public:
    // The object-type code names the object's class and never changes; the object is its own lock owner.
    explicit CMObject(std::int32_t objectType);
    // Copies the object-type code only: a copy is always its own lock owner, never the source's.
    CMObject(const CMObject& other);
    CMObject& operator=(const CMObject&) = delete;
    virtual ~CMObject();

    // The direct sub-objects whose lock owner follows this object's when it is attached elsewhere.
    virtual std::vector<CMObject*> getSubObjects() const;

    std::int32_t getObjectType() const { return objectType_; }
    // The object whose read/write lock guards this one (the property accessors take it).
    CMObject* getLockOwner() const { return lockOwner_; }
    void setLockOwner(CMObject* owner) { lockOwner_ = owner; }

private:
    CMObject* lockOwner_;
    std::int32_t objectType_;
};

// A model object or record that can make an independent copy of itself. The copy belongs to the caller.
class ICOCopy {
public:
    virtual ~ICOCopy() = default;
    virtual ICOCopy* copy() const = 0;
};

// A named object of the model tree. `name` is the name the user sees and edits, `oldName` the name it has on the
// server (rename statements go from `oldName` to `name`). The parent and the virtual group are never owned.
class CMBase : public CMObject, public ICOCopy {
public:
    explicit CMBase(std::int32_t objectType);
    ~CMBase() override;

    // A new object with the same code, names and parent link; no virtual group; no holder lists it.
    CMBase* copy() const override;
    // The text shown for the object.
    virtual std::string getName() const;
    // The key by which a holder finds the object among its siblings.
    virtual std::string getUniqueIdentifier() const;
    // The database-kind code (DatabaseType in engine/runtime/DatabaseTypes.h); 0 for objects of no kind.
    virtual std::int32_t getServerType() const;

    CMBase* getParent() const { return parent_; }
    // Virtual so that file models and virtual groups can take over the cloud marking of their new project.
    virtual void setParent(CMBase* parent);
    CMVirtualGroup* getVirtualGroup() const { return virtualGroup_; }
    void setVirtualGroup(CMVirtualGroup* group) { virtualGroup_ = group; }

    std::string name;
    std::string oldName;

protected:
    // Copies code, names and parent link for subclasses' copy operations; no virtual group, own lock owner.
    CMBase(const CMBase& other);

private:
    CMBase* parent_ = nullptr;
    CMVirtualGroup* virtualGroup_ = nullptr;
};

// The object itself or its nearest ancestor that is a T (by class, so subclasses match); null when the chain
// ends without one or the object is null.
template <class T>
T* findAncestorOfType(CMBase* object) {
    for (CMBase* current = object; current != nullptr; current = current->getParent()) {
        if (auto* found = dynamic_cast<T*>(current)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
const T* findAncestorOfType(const CMBase* object) {
    return findAncestorOfType<T>(const_cast<CMBase*>(object));
}

// List predicates of the model: does the object's unique identifier equal the key byte for byte, or without
// regard to ASCII case (up to the first NUL of either text)? A null object matches nothing.
bool isCMObjectUniqueIdentifier(CMBase* object, std::string identifier);
bool isCMObjectUniqueIdentifierCI(CMBase* object, std::string identifier);
