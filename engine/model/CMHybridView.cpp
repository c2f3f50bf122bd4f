// The hybrid view and event.
#include "engine/model/CMHybridView.h"

#include "engine/runtime/ObjectTypes.h"

namespace {

constexpr std::string_view kViewLayout = "tttttb";
constexpr std::string_view kEventLayout = "tttibitttttttttttttttttttt";
static_assert(kViewLayout.size() == 6 && CMHybridReservedProperties::isValidLayout(kViewLayout));
static_assert(kEventLayout.size() == 26 && CMHybridReservedProperties::isValidLayout(kEventLayout));

}  // namespace

CMHybridView::CMHybridView() : CMHybridBase(ObjectType::CMHybridView), reserved_(kViewLayout) {}

CMHybridView::~CMHybridView() = default;

CMHybridView* CMHybridView::copy() const { return new CMHybridView(*this); }

CMHybridEvent::CMHybridEvent() : CMHybridBase(ObjectType::CMHybridEvent), reserved_(kEventLayout) {}

CMHybridEvent::~CMHybridEvent() = default;

CMHybridEvent* CMHybridEvent::copy() const { return new CMHybridEvent(*this); }
