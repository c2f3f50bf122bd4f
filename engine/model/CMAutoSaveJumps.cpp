// The auto-save jump list: ownership of its jumps and its order.
#include "engine/model/CMAutoSaveJumps.h"

#include <stdexcept>
#include <string_view>

#include "engine/model/CMJump.h"

CMAutoSaveJumps::CMAutoSaveJumps()
    : CMStruct(ObjectType::CMAutoSaveJumps), jumps_(std::make_unique<COList<CMJump*>>()) {}

CMAutoSaveJumps::~CMAutoSaveJumps() {
    for (CMJump* jump : *jumps_) delete jump;
}

void CMAutoSaveJumps::insertJump(CMJump* jump, int index) {
    if (index < 0) {
        jumps_->add(jump);
    } else {
        jumps_->insert(static_cast<std::uint64_t>(index), jump);
    }
}

void CMAutoSaveJumps::removeJump(CMJump* jump) { jumps_->remove(jump); }

void CMAutoSaveJumps::removeJumpAt(std::uint64_t index) {
    if (!jumps_->removeAt(index)) throw std::out_of_range("list index out of range");
}

void CMAutoSaveJumps::removeAllJumps() { jumps_->clear(); }

namespace {

int serverTypeOf(const CMJump* jump) {
    const CMHolderPath* path = jump->getHolderPath();
    return path != nullptr ? path->serverType : 0;
}

COCompareResult order(CMJump* first, CMJump* second) {
    // 1: the first goes before the second, -1: after it, 0: equal for this order.
    auto compare = [](auto a, auto b) -> COCompareResult { return a < b ? 1 : (b < a ? -1 : 0); };
    COCompareResult result = compare(first->formType, second->formType);
    if (result == 0) result = compare(first->formObjectType, second->formObjectType);
    if (result == 0) result = compare(serverTypeOf(first), serverTypeOf(second));
    // Byte order of the names, a proper prefix first (std::string_view compares as unsigned chars).
    if (result == 0) result = compare(std::string_view(first->name), std::string_view(second->name));
    return result;
}

}  // namespace

void CMAutoSaveJumps::sort() { jumps_->sort(&order); }
