// CMMaintainForm: the model of the maintenance tab's form: the objects picked for maintenance (not owned), the
// maintenance action and the result of the last statement of the last successful run (owned).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/CMForm.h"
#include "engine/runtime/ObjectTypes.h"

class CMBase;
class CMSQLResult;

class CMMaintainForm : public CMForm {
public:
    enum Property : std::int32_t {
        PropObjects = 0,  // object list: the objects to maintain, in the order the tab added them
        PropAction = 1,   // int: the maintenance action code
        PropResult = 2,   // object: read the result's dataset; written with a CMSQLResult that becomes the result
    };
    // The action a fresh model holds.
    static constexpr std::int32_t kInitialAction = 48;

    CMMaintainForm() : CMForm(ObjectType::CMMaintainForm) {}
    ~CMMaintainForm() override;
    CMMaintainForm(const CMMaintainForm&) = delete;
    CMMaintainForm& operator=(const CMMaintainForm&) = delete;

    // Takes the result (null clears it); a result held before is deleted.
    void replaceResult(CMSQLResult* result);
    CMSQLResult* getResult() const { return result; }

    std::vector<CMBase*> objects;  // not owned
    std::int32_t action = kInitialAction;

private:
    CMSQLResult* result = nullptr;  // owned
};
