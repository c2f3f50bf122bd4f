// The dump settings and the dump form's model.
#include "engine/model/tools/CMMongoDump.h"

#include "engine/runtime/ObjectTypes.h"

CMMongoDump::CMMongoDump() : CMObject(ObjectType::CMMongoDump) {}

CMMongoDump* CMMongoDump::copy() const { return new CMMongoDump(*this); }

CMMongoDumpForm::CMMongoDumpForm() : CMForm(ObjectType::CMMongoDumpForm), dump_(std::make_unique<CMMongoDump>()) {}

// The settings go before the form part is taken down.
CMMongoDumpForm::~CMMongoDumpForm() { dump_.reset(); }
