// CMModel: a data model file (a diagram the model designer opens), as the connection tree, the projects and the
// cloud synchronization keep it.
#pragma once

#include <cstdint>

#include "engine/model/CMFile.h"
#include "engine/runtime/CODateTime.h"

class CMModel : public CMStoredFile {
public:
    CMModel();
    CMModel* copy() const override;

    CODateTime createdDate;
    CODateTime modifiedDate;
    CODateTime accessDate;
    std::int32_t number = 0;
    // Tested by the model designer when it saves and when it titles its window.
    bool designerFlag = false;
    // The third value the cloud synchronization keeps with the file.
    std::int64_t cloudValue = 0;
};
