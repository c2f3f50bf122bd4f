// The property accessors of the constraints of a PostgreSQL table: primary key, unique constraint, foreign key,
// check and exclusion constraint.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// The common part of the constraints that name their columns in string lists (primary key, unique constraint,
// foreign key): removeAllObjects on a column list empties it as removeAllStrings does, and the lists are edited by
// index only where the concrete accessor allows it (by default they are emptied and refilled; no removal of one
// name, by value or by index, and no move).
class CSColumnListPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    void removeString(std::int32_t, const std::string&) override {}
    void removeStringAt(std::int32_t, std::int32_t) override {}
    void moveString(std::int32_t, std::int32_t, std::int32_t) override {}

protected:
    void _removeAllObjects(std::int32_t id) override;
};

// CMUnique_PGSQL by property id: 0 name, 1 name on the server, 2 display name, 3 the key columns by name (a string
// list), 4 fill factor, 5 tablespace, 6 comment, 7 deferrable, 8 initially deferred. getInt answers -1 for every id
// but 4.
class CSUniquePropertyAccessor_PGSQL : public CSColumnListPropertyAccessor_PGSQL {
public:
    using CSColumnListPropertyAccessor_PGSQL::CSColumnListPropertyAccessor_PGSQL;

    std::int32_t getInt(std::int32_t id, std::int32_t index) override;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMPrimaryKey_PGSQL: the ids of the unique constraint; one key column is also removed by its position (an index
// outside the list is ignored), and the columns can be moved.
class CSPrimaryKeyPropertyAccessor_PGSQL : public CSUniquePropertyAccessor_PGSQL {
public:
    using CSUniquePropertyAccessor_PGSQL::CSUniquePropertyAccessor_PGSQL;

    void removeStringAt(std::int32_t id, std::int32_t index) override;
    void moveString(std::int32_t id, std::int32_t from, std::int32_t to) override;
};

// CMForeignKey_PGSQL by property id: 0 name, 1 name on the server, 2 display name, 3 the referencing columns and
// 6 the referenced columns (string lists, paired by position), 4 and 5 the referenced schema and table, 7 and 8 the
// ON DELETE and ON UPDATE actions, 9 comment, 10 MATCH FULL, 11 deferrable, 12 initially deferred.
class CSForeignKeyPropertyAccessor_PGSQL : public CSColumnListPropertyAccessor_PGSQL {
public:
    using CSColumnListPropertyAccessor_PGSQL::CSColumnListPropertyAccessor_PGSQL;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMCheck_PGSQL by property id: 0 name, 1 name on the server, 2 display name, 3 expression, 4 comment,
// 5 NO INHERIT.
class CSCheckPropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMExclude_PGSQL by property id: 0 name, 1 name on the server, 2 display name, 3 the owned elements, 4 index
// method, 5 buffering, 6 fill factor, 7 tablespace, 8 predicate, 9 deferrable, 10 initially deferred, 11 comment.
// setObject on 3 puts an element in place of the one at the index; the element it replaces has left the tree and
// goes to the garbage centre, unless it was put back.
class CSExcludePropertyAccessor_PGSQL : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
    void _setObject(std::int32_t id, CMObject* object, std::int32_t index) override;
};
