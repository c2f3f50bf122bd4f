// The property accessors of file objects (tool profiles and data model files) and of virtual groups.
#pragma once

#include "engine/accessors/CSPropertyAccessor.h"

// CMProfile (every profile kind) by property id: 0 name, 1 display name, 2 the virtual group it is filed under (a
// reference; only a CMVirtualGroup is taken), 3 file size, 4 created and 5 modified date as text ("%Y-%m-%d
// %H:%M:%S", empty when unset), 6 path of the profile file.
class CSProfilePropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMModel by property id: 0 second name, 1 model name, 2 display name, 3 virtual group (reference), 4 file size,
// 5 created, 6 modified and 7 access date as text, 8 path, 9 a number kept with the file, 10 the designer's flag
// (read only), 11 cloud object, 12 local changes not yet synchronized, 13 and 14 the cloud synchronization's two
// texts, 15 created and 16 modified time of the cloud object, 17 the cloud synchronization's third value. Ids 11
// to 16 pass through the file object's own operations.
class CSModelPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};

// CMVirtualGroup by property id: 0 name, 1 display name, 2 kind of the grouped objects, 3 the members (listed,
// not owned: they keep their own tree's lock; only a CMBase is taken), 4 cloud object, 5 local changes, 6 a third
// cloud flag, 7 and 8 two texts, 9 to 11 three values of the cloud synchronization.
class CSVirtualGroupPropertyAccessor : public CSPropertyAccessorBase {
public:
    using CSPropertyAccessorBase::CSPropertyAccessorBase;

protected:
    std::span<const CSPropertyRow> properties() const override;
};
