// Property accessors of two tool-form models: the deployment form (statements to deploy, run switch, target,
// progress) and the dynamic column list of a grid cell.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

class CMDeploymentForm;
class CMDynamicColumnList;

// CMDeploymentForm by property id: 0 the statements (object at an index, count, insert, remove at an index),
// 1 the continue-on-error switch, 2 the target object (a reference, not owned), 3 the progress, 4 to 7 the run
// counters. Other ids read as empty and ignore writes.
class CSDeploymentFormPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    bool getBool(std::int32_t id, std::int32_t index) override;
    void setBool(std::int32_t id, bool value, std::int32_t index) override;
    std::int32_t getInt(std::int32_t id, std::int32_t index) override;
    void setInt(std::int32_t id, std::int32_t value, std::int32_t index) override;
    double getDouble(std::int32_t id, std::int32_t index) override;
    void setDouble(std::int32_t id, double value, std::int32_t index) override;
    // The statement at the index (an index outside the list raises std::out_of_range) or the target object.
    CMObject* getObject(std::int32_t id, std::int32_t index) override;
    std::int32_t getCount(std::int32_t id) override;
    // The target is a reference into another tree: it keeps its own lock owner.
    void setObject(std::int32_t id, CMObject* object, std::int32_t index) override;
    // Only a CMDeploymentSQL is taken; anything else (or null) is ignored and left as it is. A negative index
    // appends; an index past the count raises std::out_of_range before anything changes.
    void insertObject(std::int32_t id, CMObject* object, std::int32_t index) override;

protected:
    void _setObject(std::int32_t id, CMObject* object, std::int32_t index) override;
    void _insertObject(std::int32_t id, CMObject* object, std::int32_t index) override;
    // Takes the statement out of the list without deleting it.
    void _removeObjectAt(std::int32_t id, std::int32_t index) override;

private:
    CMDeploymentForm& form() const;
};

// CMDynamicColumnList by property id: 0 the columns (count, object at an index, insert, remove, clear).
class CSDynamicColumnListPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    std::int32_t getCount(std::int32_t id) override;
    // An index outside the list raises std::out_of_range.
    CMObject* getObject(std::int32_t id, std::int32_t index) override;
    // Only a CMDynamicColumn is taken; anything else (or null) is ignored. Index -1 appends, else the column goes
    // before the index (an index outside 0 to the count raises std::out_of_range first); the list owns it.
    void insertObject(std::int32_t id, CMObject* object, std::int32_t index) override;

protected:
    void _insertObject(std::int32_t id, CMObject* object, std::int32_t index) override;
    // Takes the column out without deleting it.
    void _removeObject(std::int32_t id, CMObject* object) override;
    // Deletes every column.
    void _removeAllObjects(std::int32_t id) override;

private:
    CMDynamicColumnList& list() const;
};
