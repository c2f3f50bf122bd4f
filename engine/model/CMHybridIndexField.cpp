// The hybrid index field.
#include "engine/model/CMHybridIndexField.h"

#include "engine/runtime/ObjectTypes.h"

namespace {

constexpr std::string_view kLayout = "i------tttt";
static_assert(kLayout.size() == 11 && CMHybridReservedProperties::isValidLayout(kLayout));

}  // namespace

CMHybridIndexField::CMHybridIndexField() : CMHybridBase(ObjectType::CMHybridIndexField), reserved_(kLayout) {}

CMHybridIndexField::~CMHybridIndexField() = default;

CMHybridIndexField* CMHybridIndexField::copy() const { return new CMHybridIndexField(*this); }
