// The property accessors of the root context and of the statements of a deployment script.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMContext by property id: 0 form services, 1 options, 3 the local project (objects, read only); the owned lists
// 2 cloud projects, 4 schedules, 5 virtual groups and 6 to 9 the four jump lists. An element of another class than
// the list's is ignored; projects, schedules and groups get the context as their parent, jumps none.
class CSContextPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMDeploymentSQL by property id: 0 the statement text, 1 the text shown (the second text, else the statement), 2
// selected for deployment, 3 the second flag. getBool answers true for every other id.
class CSDeploymentSQLPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    bool getBool(std::int32_t id, std::int32_t index) override;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
