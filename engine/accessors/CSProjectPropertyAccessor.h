// The property accessors of projects and of a data transfer's option flags.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMProject by property id: 0 name, 1 display name, 2 project type (read only; 1 is a cloud project), 3 owner's
// account id, 4 owner's user id, 5 UUID, 6 initial, 7 another user's project, 8 the user's role, 9 member count;
// the owned lists 10 connections (CMServer; each gets the project's cloud mark), 11 models, 12 and 13 virtual
// groups, 14 snippets (inserting makes the project the snippet's parent, removing clears it). Removing all
// elements is served for the models only.
class CSProjectPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMDataTransferOption by property id: flags 0 to 67 (0 to 33 the options, 34 + k whether option k is offered).
class CSDataTransferOptionPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
