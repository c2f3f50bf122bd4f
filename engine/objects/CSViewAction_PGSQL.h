// The paste actions of PostgreSQL views, materialized views, indexes and triggers.
#pragma once

#include "engine/objects/CSObjectCopier.h"

// A view keeps its query text; the rules of the copy name the new view as their relation.
class CSViewAction_PGSQL : public CSObjectCopier {
public:
    using CSObjectCopier::CSObjectCopier;
    std::int32_t pasteObject(CMBase* source, CMBase* target, bool copyData, CMBase** newObject) override;
};

// A materialized view's indexes are named afresh in the target and belong to the new view.
class CSMaterializedViewAction_PGSQL : public CSObjectCopier {
public:
    using CSObjectCopier::CSObjectCopier;
    std::int32_t pasteObject(CMBase* source, CMBase* target, bool copyData, CMBase** newObject) override;
};

// An index keeps its table name: it is created on the table of that name in the target schema.
class CSIndexAction_PGSQL : public CSObjectCopier {
public:
    using CSObjectCopier::CSObjectCopier;
    std::int32_t pasteObject(CMBase* source, CMBase* target, bool copyData, CMBase** newObject) override;
};

// A trigger is created on the relation of its table's name in the target schema, with a name free among that
// relation's triggers.
class CSTriggerAction_PGSQL : public CSObjectCopier {
public:
    using CSObjectCopier::CSObjectCopier;
    std::int32_t pasteObject(CMBase* source, CMBase* target, bool copyData, CMBase** newObject) override;
};
