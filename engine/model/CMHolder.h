// CMHolder: a named model object that contains others. It keeps its child holders (a project's servers, a
// server's databases, a database's schemas) and lets subclasses hand out their other lists by object-type code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/CMObject.h"
#include "engine/runtime/COObjectList.h"

class CMHolder : public CMBase {
public:
    explicit CMHolder(std::int32_t objectType);
    // Deletes the child list only. Each concrete holder deletes the children of the class it expects first.
    ~CMHolder() override;

    // The child holders, in list order.
    std::vector<CMObject*> getSubObjects() const override;
    // Holders are not copied through this operation: always null.
    CMHolder* copy() const override;

    // The list that holds this holder's children of the object type, or null when it keeps none of them.
    virtual COObjectListView* getObjectList(std::int32_t objectType) const;
    // The child of the type whose unique identifier matches: byte for byte when isCaseSensitive answers true,
    // without regard to ASCII case otherwise. The first match in list order wins; null when none matches.
    virtual CMBase* findObject(std::int32_t objectType, const std::string& uniqueIdentifier) const;
    // Whether children's unique identifiers compare byte for byte. Every holder of the system answers true.
    virtual bool isCaseSensitive() const;

    // The child holders through the list's read side (the same list under both names).
    COReadableList<CMHolder*>* getObjects() const { return holders_.get(); }
    COReadableList<CMHolder*>* getHolders() const { return holders_.get(); }

    // Makes this holder the child's parent and appends it.
    void addObject(CMHolder* child);
    // Makes this holder the child's parent; a negative index (or one at or beyond the count) appends, any other
    // inserts before that position.
    void insertObject(CMHolder* child, int index);
    // Takes the first occurrence out without deleting it and without touching its parent.
    void removeObject(CMHolder* child);
    // Takes the child at the position out the same way; nothing for a position outside the list.
    void removeObjectAt(int index);
    // The first child holder whose database kind equals the code and whose name equals the name byte for byte.
    CMHolder* findHolder(const std::string& name, std::int32_t serverType) const;

protected:
    // For subclasses: the child list, to answer their child holders' object-type code and to delete them.
    COObjectList<CMHolder>& holderList() const { return *holders_; }

    // Deletes the child holders that are a T (each through its virtual destructor), then empties the list;
    // children of another class stay alive. Concrete holders call it from their destructors.
    template <class T>
    void deleteChildHoldersOfType() {
        for (CMHolder* child : holders_->items()) {
            if (dynamic_cast<T*>(child) != nullptr) {
                delete child;
            }
        }
        holders_->clear();
    }

private:
    std::unique_ptr<COObjectList<CMHolder>> holders_;
};

// The first element of a model list whose unique identifier matches, with or without regard to ASCII case.
template <class T>
T* findByUniqueIdentifier(const COReadableList<T*>& list, const std::string& identifier, bool caseSensitive) {
    return list.template find<std::string>(identifier, [caseSensitive](T* element, std::string key) {
        return caseSensitive ? isCMObjectUniqueIdentifier(element, std::move(key))
                             : isCMObjectUniqueIdentifierCI(element, std::move(key));
    });
}

// Attaches the element to its new owner (through setParent, so files and virtual groups take over the cloud mark
// of the owner's project) and puts it into the list: at the end for a negative index or one at or beyond the
// count, otherwise before that position.
template <class T>
void attachAndInsert(COList<T*>& list, CMBase* owner, T* element, int index) {
    element->setParent(owner);
    insertByIndex<T*>(list, element, index);
}
