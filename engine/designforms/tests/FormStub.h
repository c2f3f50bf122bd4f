// An engine form that does nothing but hand out its model, for tests of the parts a design form is made of.
#pragma once

#include "engine/model/ICSForm.h"

namespace corelline::test {

class FormStub : public virtual ICSForm {
public:
    CMBase* getObject() override { return nullptr; }
    void setObject(CMBase*) override {}
    bool isRelatedTo(CMBase*) override { return false; }
    std::int32_t open() override { return 0; }
    std::int32_t close() override { return 0; }
    void performCommand(CMVariantMap*) override {}
};

}  // namespace corelline::test
