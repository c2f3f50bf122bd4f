// Prepare forms of the PostgreSQL object designers. Each kind names the model class of a new object, the holder in
// whose list the kind's objects stand, and how a saved object is found again there (by the editing object's name
// or by its unique identifier, through the holder's lookup by object-type code).
#pragma once

#include <cstdint>

#include "engine/designforms/CSPrepareForm.h"
#include "engine/model/CMAggregate_PGSQL.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMDomain_PGSQL.h"
#include "engine/model/CMForeignServer_PGSQL.h"
#include "engine/model/CMFunction_PGSQL.h"
#include "engine/model/CMIndex_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMMaterializedView_PGSQL.h"
#include "engine/model/CMOperatorClass_PGSQL.h"
#include "engine/model/CMOperator_PGSQL.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/model/CMTablespace_PGSQL.h"
#include "engine/model/CMTrigger_PGSQL.h"
#include "engine/model/CMTypeBase_PGSQL.h"
#include "engine/model/CMTypeComposite_PGSQL.h"
#include "engine/model/CMTypeEnum_PGSQL.h"
#include "engine/model/CMTypeRange_PGSQL.h"
#include "engine/model/CMUser_PGSQL.h"
#include "engine/model/CMView_PGSQL.h"
#include "engine/runtime/CMObject.h"
#include "engine/runtime/ObjectTypes.h"

// The key a kind finds its saved object by.
enum class CSDesignLookupKey { Name, UniqueIdentifier };

// The holder's object of the code whose unique identifier is the editing object's name or unique identifier; null
// when the holder is not a CMHolder, the model has no editing object or nothing matches.
CMBase* findInHolderByKey(CMBase* holder, CMDesignForm* model, std::int32_t lookupType, CSDesignLookupKey key);

// One kind: new objects are an Object with the given parent as their parent (not listed by it), the holder is the
// nearest Holder at or above the object, and the saved object is the holder's object of LookupType found by Key,
// answered when it is a Found.
template <class Object, class Holder, std::int32_t LookupType, CSDesignLookupKey Key, class Found = Object,
          class Base = CSPrepareForm>
class CSPrepareFormKindDesign : public Base {
public:
    using Base::Base;
    CMBase* newObject(CMBase* parent) override {
        auto* object = new Object();
        object->setParent(parent);
        return object;
    }
    CMBase* obtainParentHolder(CMBase* object) override { return findAncestorOfType<Holder>(object); }
    CMBase* findDesignedObject(CMBase* holder, CMDesignForm* model) override {
        return dynamic_cast<Found*>(findInHolderByKey(holder, model, LookupType, Key));
    }
};

#define CORELLINE_PREPARE_FORM(Name, ...)                                          \
    class Name final : public CSPrepareFormKindDesign<__VA_ARGS__> {               \
    public:                                                                        \
        using CSPrepareFormKindDesign::CSPrepareFormKindDesign;                    \
        static CSPrepareForm* make(ICSAppFactory* appFactory, CMContext* context) { \
            return new Name(appFactory, context);                                  \
        }                                                                          \
    };

using Key = CSDesignLookupKey;

CORELLINE_PREPARE_FORM(CSPrepareFormAggregateDesign_PGSQL, CMAggregate_PGSQL, CMSchema_PGSQL,
                       ObjectType::CMAggregate_PGSQL, Key::UniqueIdentifier)
CORELLINE_PREPARE_FORM(CSPrepareFormCastDesign_PGSQL, CMCast_PGSQL, CMCatalog_PGSQL, ObjectType::CMCast_PGSQL,
                       Key::UniqueIdentifier)
CORELLINE_PREPARE_FORM(CSPrepareFormCatalogDesign_PGSQL, CMCatalog_PGSQL, CMServer_PGSQL, ObjectType::CMCatalog_PGSQL,
                       Key::UniqueIdentifier, CMCatalog_PGSQL, CSPrepareFormHolderDesign)
CORELLINE_PREPARE_FORM(CSPrepareFormConversionDesign_PGSQL, CMConversion_PGSQL, CMSchema_PGSQL,
                       ObjectType::CMConversion_PGSQL, Key::Name)
CORELLINE_PREPARE_FORM(CSPrepareFormForeignServerDesign_PGSQL, CMForeignServer_PGSQL, CMCatalog_PGSQL,
                       ObjectType::CMForeignServer_PGSQL, Key::Name)
CORELLINE_PREPARE_FORM(CSPrepareFormIndexDesign_PGSQL, CMIndex_PGSQL, CMSchema_PGSQL, ObjectType::CMIndex_PGSQL,
                       Key::Name)
CORELLINE_PREPARE_FORM(CSPrepareFormLanguageDesign_PGSQL, CMLanguage_PGSQL, CMCatalog_PGSQL,
                       ObjectType::CMLanguage_PGSQL, Key::Name)
CORELLINE_PREPARE_FORM(CSPrepareFormMaterializedViewDesign_PGSQL, CMMaterializedView_PGSQL, CMSchema_PGSQL,
                       ObjectType::CMMaterializedView_PGSQL, Key::Name)
CORELLINE_PREPARE_FORM(CSPrepareFormOperatorDesign_PGSQL, CMOperator_PGSQL, CMSchema_PGSQL,
                       ObjectType::CMOperator_PGSQL, Key::UniqueIdentifier)
CORELLINE_PREPARE_FORM(CSPrepareFormOperatorclassDesign_PGSQL, CMOperatorClass_PGSQL, CMSchema_PGSQL,
                       ObjectType::CMOperatorClass_PGSQL, Key::UniqueIdentifier)
CORELLINE_PREPARE_FORM(CSPrepareFormSequenceDesign_PGSQL, CMSequence_PGSQL, CMSchema_PGSQL,
                       ObjectType::CMSequence_PGSQL, Key::Name)
CORELLINE_PREPARE_FORM(CSPrepareFormTableNormalDesign_PGSQL, CMTableNormal_PGSQL, CMSchema_PGSQL,
                       ObjectType::CMTable_PGSQL, Key::Name, CMTable_PGSQL)
CORELLINE_PREPARE_FORM(CSPrepareFormTableForeignDesign_PGSQL, CMTableForeign_PGSQL, CMSchema_PGSQL,
                       ObjectType::CMTable_PGSQL, Key::Name, CMTable_PGSQL)
CORELLINE_PREPARE_FORM(CSPrepareFormTablePartitionedDesign_PGSQL, CMTablePartitioned_PGSQL, CMSchema_PGSQL,
                       ObjectType::CMTable_PGSQL, Key::Name, CMTable_PGSQL)
CORELLINE_PREPARE_FORM(CSPrepareFormTablespaceDesign_PGSQL, CMTablespace_PGSQL, CMServer_PGSQL,
                       ObjectType::CMTablespace_PGSQL, Key::Name)
CORELLINE_PREPARE_FORM(CSPrepareFormTypeBaseDesign_PGSQL, CMTypeBase_PGSQL, CMSchema_PGSQL, ObjectType::CMType_PGSQL,
                       Key::Name, CMType_PGSQL)
CORELLINE_PREPARE_FORM(CSPrepareFormTypeCompositeDesign_PGSQL, CMTypeComposite_PGSQL, CMSchema_PGSQL,
                       ObjectType::CMType_PGSQL, Key::Name, CMType_PGSQL)
CORELLINE_PREPARE_FORM(CSPrepareFormTypeEnumDesign_PGSQL, CMTypeEnum_PGSQL, CMSchema_PGSQL, ObjectType::CMType_PGSQL,
                       Key::Name, CMType_PGSQL)
CORELLINE_PREPARE_FORM(CSPrepareFormTypeRangeDesign_PGSQL, CMTypeRange_PGSQL, CMSchema_PGSQL,
                       ObjectType::CMType_PGSQL, Key::Name, CMTypeRange_PGSQL)
CORELLINE_PREPARE_FORM(CSPrepareFormViewDesign_PGSQL, CMView_PGSQL, CMSchema_PGSQL, ObjectType::CMView_PGSQL,
                       Key::Name)

// Domains: a new domain takes the given parent only when it is a schema.
class CSPrepareFormDomainDesign_PGSQL final
    : public CSPrepareFormKindDesign<CMDomain_PGSQL, CMSchema_PGSQL, ObjectType::CMDomain_PGSQL, Key::Name> {
public:
    using CSPrepareFormKindDesign::CSPrepareFormKindDesign;
    static CSPrepareForm* make(ICSAppFactory* appFactory, CMContext* context);
    CMBase* newObject(CMBase* parent) override;
};

// Functions: a new function is designed only inside a schema; without one the preparation answers an error.
class CSPrepareFormFunctionDesign_PGSQL final
    : public CSPrepareFormKindDesign<CMFunction_PGSQL, CMSchema_PGSQL, ObjectType::CMFunction_PGSQL,
                                     Key::UniqueIdentifier> {
public:
    using CSPrepareFormKindDesign::CSPrepareFormKindDesign;
    static CSPrepareForm* make(ICSAppFactory* appFactory, CMContext* context);
    std::int32_t prepareNew(ICSForm* form, CMBase* parent) override;
};

// Schemas: a new schema belongs to the database above the given parent; the saved schema is sought among that
// database's schemas.
class CSPrepareFormSchemaDesign_PGSQL final : public CSPrepareFormHolderDesign {
public:
    using CSPrepareFormHolderDesign::CSPrepareFormHolderDesign;
    static CSPrepareForm* make(ICSAppFactory* appFactory, CMContext* context);
    CMBase* newObject(CMBase* parent) override;
    CMBase* obtainParentHolder(CMBase* object) override;
    CMBase* findDesignedObject(CMBase* holder, CMDesignForm* model) override;
};

// Triggers stand in their table's list, or in the schema's when they have no table.
class CSPrepareFormTriggerDesign_PGSQL final : public CSPrepareForm {
public:
    using CSPrepareForm::CSPrepareForm;
    static CSPrepareForm* make(ICSAppFactory* appFactory, CMContext* context);
    CMBase* newObject(CMBase* parent) override;
    CMBase* obtainParentHolder(CMBase* object) override;
    CMBase* findDesignedObject(CMBase* holder, CMDesignForm* model) override;
};
