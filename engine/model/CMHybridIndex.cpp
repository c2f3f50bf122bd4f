// The hybrid index, primary key and foreign key.
#include "engine/model/CMHybridIndex.h"

#include "engine/runtime/ObjectTypes.h"

namespace {

// Positions 1 to 71; '-' are the named members.
constexpr std::string_view kIndexLayout =
    "-b--lt-ttttt"
    "--------------"
    "ttttbibbibbbbtiitibitbtbbbbbbiiittbbbbbbbbbis";
static_assert(kIndexLayout.size() == 71 && CMHybridReservedProperties::isValidLayout(kIndexLayout));

constexpr std::string_view kForeignKeyLayout = "----tt----tbiib";
static_assert(kForeignKeyLayout.size() == 15 && CMHybridReservedProperties::isValidLayout(kForeignKeyLayout));

// Hybrid methods by PostgreSQL method code 0..7.
constexpr std::int32_t kHybridByPGSQL[] = {
    CMHybridIndex::MethodNone, CMHybridIndex::MethodRTree, CMHybridIndex::MethodBTree,  CMHybridIndex::MethodHash,
    CMHybridIndex::MethodGiST, CMHybridIndex::MethodGIN,   CMHybridIndex::MethodSPGiST, CMHybridIndex::MethodBRIN,
};

}  // namespace

std::int32_t CMHybridIndex::methodFromPGSQL(std::int32_t pgsqlMethod) {
    return pgsqlMethod >= 1 && pgsqlMethod <= 7 ? kHybridByPGSQL[pgsqlMethod] : MethodNone;
}

std::int32_t CMHybridIndex::methodToPGSQL(std::int32_t hybridMethod) {
    for (std::int32_t pgsqlMethod = 1; pgsqlMethod <= 7; ++pgsqlMethod) {
        if (kHybridByPGSQL[pgsqlMethod] == hybridMethod) {
            return pgsqlMethod;
        }
    }
    return 0;
}

CMHybridIndex::CMHybridIndex() : CMHybridBase(ObjectType::CMHybridIndex), reserved_(kIndexLayout) {}

CMHybridIndex::~CMHybridIndex() { fields_.clear(); }

CMHybridIndex* CMHybridIndex::copy() const { return new CMHybridIndex(*this); }

CMHybridPrimaryKey::CMHybridPrimaryKey() : CMHybridBase(ObjectType::CMHybridPrimaryKey) {}

CMHybridPrimaryKey::~CMHybridPrimaryKey() { fields_.clear(); }

CMHybridPrimaryKey* CMHybridPrimaryKey::copy() const { return new CMHybridPrimaryKey(*this); }

CMHybridForeignKey::CMHybridForeignKey() : CMHybridBase(ObjectType::CMHybridForeignKey), reserved_(kForeignKeyLayout) {}

CMHybridForeignKey::~CMHybridForeignKey() = default;

CMHybridForeignKey* CMHybridForeignKey::copy() const { return new CMHybridForeignKey(*this); }
