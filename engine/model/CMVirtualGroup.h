// CMVirtualGroup: a user-defined group of navigation objects of one kind. It points to its members without owning
// them; the holder whose list contains the group deletes it.
#pragma once

#include <memory>

#include "engine/runtime/CMObject.h"
#include "engine/runtime/COList.h"

class CMVirtualGroup : public CMBase {
public:
    CMVirtualGroup();
    ~CMVirtualGroup() override;

    // Stores the parent, then marks the group as a cloud group when the nearest project at or above the parent is
    // a cloud project, as a local one for any other project; without a project the mark stays.
    void setParent(CMBase* parent) override;
    // A group with the same names, parent, cloud mark and member pointers.
    CMVirtualGroup* copy() const override;

    bool isCloudGroup() const { return cloud_; }
    void setCloudGroup(bool cloud) { cloud_ = cloud; }
    // The member objects (not owned).
    COList<CMBase*>* getMembers() const { return members_.get(); }

private:
    bool cloud_ = false;
    std::unique_ptr<COList<CMBase*>> members_;
};
