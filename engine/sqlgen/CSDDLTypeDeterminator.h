// The DDL type determinator: whether an edit of an object is written as a CREATE, as ALTER statements or as a drop
// and a new CREATE, and which property ids and child lists each step writes. It decides from property-id sets only:
// the version property support and the conditional mappings of the object's kind, and the sets its caller hands in.
#pragma once

#include <cstdint>

#include "engine/sqlgen/ICSSQLGenerator.h"

// The plan of one edit. Every set is ordered ascending.
struct STDDLPlan {
    enum Type : std::int32_t {
        kNothing = 0,
        kCreate = 1,
        kAlter = 2,
        // An alteration in which every creatable property changed.
        kAlterAll = 3,
        kDropAndCreate = 4,
    };

    std::int32_t ddlType = kNothing;
    // Written by the CREATE statement.
    CSPropertySet createSet;
    // Child lists whose children the nested generators write inside the CREATE.
    CSPropertySet nestedCreateLists;
    // Written by ALTER statements (after the CREATE for a new object: what CREATE cannot carry).
    CSPropertySet alterSet;
    // Child lists whose children the nested generators change inside the ALTER statements.
    CSPropertySet nestedAlterLists;
    // Child lists whose children are objects with statements of their own, written after the object.
    CSPropertySet separateChildLists;

    bool operator==(const STDDLPlan&) const = default;
};

class ICSDDLTypeDeterminator {
public:
    virtual ~ICSDDLTypeDeterminator() = default;
    // The plan of a new object over the properties P. The object (may be null) is only handed to the creatable
    // conditions of its kind.
    virtual STDDLPlan obtainCreatePlan(CMBase* object, const CSPropertySet& properties) = 0;
    // The plan of an edit: P the changed properties, R the related properties of the edited object, Q the changed
    // properties a warning was written for.
    virtual STDDLPlan obtainAlterPlan(const CSPropertySet& changed, const CSPropertySet& related,
                                      const CSPropertySet& warned) = 0;
    // Turns an alteration plan into a drop and create when a changed property cannot be altered from the stored
    // object into the edited one.
    virtual void checkAlterPlan(STDDLPlan& plan, CMBase* newObject, CMBase* oldObject,
                                const CSPropertySet& related) = 0;
};

// Keeps the application factory, the parameters (borrowed: they must outlive it) and the object type. The version
// support and the conditional mappings are made inside each call and deleted before it returns. A kind without a
// version support gets plans of type 0: nothing is known about what it can create or alter.
class CSDDLTypeDeterminator final : public ICSDDLTypeDeterminator {
public:
    CSDDLTypeDeterminator(ICSAppFactory* appFactory, std::int32_t objectType, CMSQLGenParam* param);

    STDDLPlan obtainCreatePlan(CMBase* object, const CSPropertySet& properties) override;
    STDDLPlan obtainAlterPlan(const CSPropertySet& changed, const CSPropertySet& related,
                              const CSPropertySet& warned) override;
    void checkAlterPlan(STDDLPlan& plan, CMBase* newObject, CMBase* oldObject, const CSPropertySet& related) override;

private:
    ICSAppFactory* m_appFactory;
    CMSQLGenParam* m_param;
    std::int32_t m_objectType;
};

class ICSDDLTypeDeterminatorFactory : public ICSFactory {
public:
    // A new determinator for the object type and parameters, owned by the caller; never null.
    virtual ICSDDLTypeDeterminator* createDDLTypeDeterminator(std::int32_t objectType, CMSQLGenParam* param) = 0;
};

class CSDDLTypeDeterminatorFactory final : public ICSDDLTypeDeterminatorFactory {
public:
    explicit CSDDLTypeDeterminatorFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSDDLTypeDeterminator* createDDLTypeDeterminator(std::int32_t objectType, CMSQLGenParam* param) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
