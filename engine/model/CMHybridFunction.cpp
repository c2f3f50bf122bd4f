// The hybrid function.
#include "engine/model/CMHybridFunction.h"

#include "engine/runtime/ObjectTypes.h"

namespace {

// Positions 1 to 27; '-' are the named members (8 to 26) and the parameters (27).
constexpr std::string_view kLayout = "ittibtt--------------------";
static_assert(kLayout.size() == 27 && CMHybridReservedProperties::isValidLayout(kLayout));

}  // namespace

CMHybridFunction::CMHybridFunction() : CMHybridBase(ObjectType::CMHybridFunction), reserved_(kLayout) {}

CMHybridFunction::~CMHybridFunction() { parameters_.clear(); }

CMHybridFunction* CMHybridFunction::copy() const { return new CMHybridFunction(*this); }
