// The schema-analysis form as the controller sees it, and its factory. The schema charts are not part of this
// build: the factory makes no form, so every schema-analysis operation of the controller meets a missing form.
#pragma once

#include <cstdint>

#include "engine/model/ICSForm.h"
#include "engine/runtime/ICSAppFactory.h"

class CMContext;
class CMObject;

class ICSSchemaAnalysisForm : public virtual ICSForm {
public:
    // Property of the form's model that holds the chart model's handle (a 64-bit integer).
    static constexpr std::int32_t kChartProperty = 0;
    // Makes the form's chart model and stores its handle in the model: 0, or an error number.
    virtual std::int32_t prepare() = 0;
};

class ICSSchemaAnalysisFormFactory : public ICSFactory {
public:
    // A new form over the model, owned by the caller; null when none is made.
    virtual ICSSchemaAnalysisForm* create(CMContext* context, CMObject* model) = 0;
};

class CSSchemaAnalysisFormFactory final : public ICSSchemaAnalysisFormFactory {
public:
    ICSSchemaAnalysisForm* create(CMContext* /*context*/, CMObject* /*model*/) override { return nullptr; }
};
