// CMVirtualGroup: a user-defined group of navigation objects of one kind. It points to its members without owning
// them; the holder whose list contains the group deletes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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

    // The object-type code of the grouped objects; 0 until set.
    std::int32_t kind = 0;
    // What the virtual-group service and the cloud synchronization keep with the group.
    bool cloudDirty = true;
    bool cloudFlag = false;
    std::string cloudText1;
    std::string cloudText2;
    std::int64_t cloudValue1 = 0;
    std::int64_t cloudValue2 = 0;
    std::int64_t cloudValue3 = 0;

private:
    bool cloud_ = false;
    std::unique_ptr<COList<CMBase*>> members_;
};
