// The property accessor of the connection window's form model.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMConnDesignFormCustomDbListSupport by property id: 0 the custom database list. Entries are inserted and removed
// by object (removal by position leaves the list as it is, and so no entry is moved either: a move would list it
// twice); the list refers to entries of the connection's server settings, so they keep their own lock and no edit
// deletes them.
class CSConnDesignFormCustomDbListSupportPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

    void moveObject(std::int32_t, std::int32_t, std::int32_t) override {}

protected:
    std::span<const CSPropertyRow> properties() const override;
    void _removeObjectAt(std::int32_t, std::int32_t) override {}
};
