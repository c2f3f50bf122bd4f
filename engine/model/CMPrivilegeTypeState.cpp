// Privilege type records of a grant entry.
#include "engine/model/CMPrivilegeTypeState.h"

#include <array>

#include "engine/runtime/ObjectTypes.h"

namespace {

struct PrivilegeTypeRow {
    std::int32_t code;
    char letter;
    const char* keyword;
};

constexpr std::array<PrivilegeTypeRow, 13> kPrivilegeTypes = {{
    {PrivilegeTypeConnect, 'c', "CONNECT"},
    {PrivilegeTypeCreate, 'C', "CREATE"},
    {PrivilegeTypeDelete, 'd', "DELETE"},
    {PrivilegeTypeExecute, 'X', "EXECUTE"},
    {PrivilegeTypeInsert, 'a', "INSERT"},
    {PrivilegeTypeReferences, 'x', "REFERENCES"},
    {PrivilegeTypeSelect, 'r', "SELECT"},
    {PrivilegeTypeTemporary, 'T', "TEMPORARY"},
    {PrivilegeTypeTrigger, 't', "TRIGGER"},
    {PrivilegeTypeTruncate, 'D', "TRUNCATE"},
    {PrivilegeTypeUpdate, 'w', "UPDATE"},
    {PrivilegeTypeUsage, 'U', "USAGE"},
    {PrivilegeTypeRule, 'R', "RULE"},
}};

}  // namespace

std::int32_t privilegeTypeOfLetter(char letter) {
    for (const PrivilegeTypeRow& row : kPrivilegeTypes) {
        if (row.letter == letter) {
            return row.code;
        }
    }
    return PrivilegeTypeNone;
}

std::string privilegeTypeKeyword(std::int32_t typeCode) {
    for (const PrivilegeTypeRow& row : kPrivilegeTypes) {
        if (row.code == typeCode) {
            return row.keyword;
        }
    }
    return {};
}

CMPrivilegeTypeState::CMPrivilegeTypeState() : CMStruct(ObjectType::CMPrivilegeTypeState) {}

std::int32_t* CMPrivilegeTypeState::getIntRef(int propertyId, int /*index*/) {
    switch (propertyId) {
        case PropType:
            return &type;
        case PropGrantOption:
            return &grantOption;
        default:
            return nullptr;
    }
}

CMPrivilegeTypeState* CMPrivilegeTypeState::copy() const {
    auto* copied = new CMPrivilegeTypeState;
    copied->type = type;
    copied->grantOption = grantOption;
    return copied;
}
