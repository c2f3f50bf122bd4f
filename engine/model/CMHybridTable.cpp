// The hybrid table.
#include "engine/model/CMHybridTable.h"

#include "engine/runtime/ObjectTypes.h"

namespace {

// Positions 1 to 105; '-' are the named members (26 tablespace, 32 row count, 49 to 63 the rest).
constexpr std::string_view kLayout =
    "tlltbt-tttbblbttllltttttt-ttttt-llllbbttttitttit"
    "---------------"
    "tttiblllllllbllibltbbbbbbbtbibtbitbbbbbibb";
static_assert(kLayout.size() == 105 && CMHybridReservedProperties::isValidLayout(kLayout));

}  // namespace

CMHybridTable::CMHybridTable() : CMHybridBase(ObjectType::CMHybridTable), reserved_(kLayout) {}

CMHybridTable::~CMHybridTable() {
    fields_.clear();
    primaryKeys_.clear();
    foreignKeys_.clear();
    indexes_.clear();
    triggers_.clear();
    partitions_.clear();
}

CMHybridTable* CMHybridTable::copy() const { return new CMHybridTable(*this); }
