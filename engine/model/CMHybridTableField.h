// CMHybridTableField: the database-neutral form of one table column, with a neutral data type that every relational
// kind understands and the column settings of the single kinds.
#pragma once

#include <cstdint>
#include <string>

#include "engine/model/CMHybridBase.h"
#include "engine/model/CMKeyValuePair.h"

// The neutral column type of the hybrid model.
enum class HybridDataType : std::int32_t {
    Char = 0,
    NChar = 1,
    VarChar = 2,
    NVarChar = 3,
    TinyInt = 4,
    SmallInt = 5,
    MediumInt = 6,
    Int = 7,
    BigInt = 8,
    Float = 9,
    Double = 10,
    Decimal = 11,
    DateTime = 12,
    Date = 13,
    Time = 14,
    Text = 15,
    NText = 16,
    Blob = 17,
    Other = 18,
};

// The column is the object's name. `foreignOptions` keeps copies of the source column's option pairs, so the field
// stays valid after the column is deleted.
class CMHybridTableField : public CMHybridBase {
public:
    using OptionList = CMHybridReferenceList<CMKeyValuePair>::List;

    CMHybridTableField();
    ~CMHybridTableField() override;
    CMHybridTableField* copy() const override;

    CM_HYBRID_ACCESSORS(HybridDataType, DataType, dataType_)
    CM_HYBRID_ACCESSORS(std::string, NativeTypeName, nativeTypeName_)
    CM_HYBRID_ACCESSORS(std::int32_t, Length, length_)
    CM_HYBRID_ACCESSORS(std::int32_t, Scale, scale_)
    CM_HYBRID_ACCESSORS(bool, Unsigned, unsigned_)
    CM_HYBRID_ACCESSORS(bool, Nullable, nullable_)
    CM_HYBRID_ACCESSORS(std::string, Comment, comment_)
    CM_HYBRID_ACCESSORS(bool, Identity, identity_)
    CM_HYBRID_ACCESSORS(std::int64_t, TypeOid, typeOid_)
    CM_HYBRID_ACCESSORS(std::string, TypeName, typeName_)
    CM_HYBRID_ACCESSORS(std::string, TypeSchema, typeSchema_)
    CM_HYBRID_ACCESSORS(bool, IsArray, isArray_)
    CM_HYBRID_ACCESSORS(std::int32_t, Dimensions, dimensions_)
    CM_HYBRID_ACCESSORS(std::int32_t, OrdinalPosition, ordinalPosition_)
    CM_HYBRID_LIST_ACCESSORS(OptionList, const std::vector<CMKeyValuePair*>&, ForeignOptions, foreignOptions_)
    // 0 not specified, 1 ALWAYS, 2 BY DEFAULT.
    CM_HYBRID_ACCESSORS(std::int32_t, IdentityGeneration, identityGeneration_)
    CM_HYBRID_ACCESSORS(std::int64_t, IdentityStart, identityStart_)
    CM_HYBRID_ACCESSORS(std::int64_t, IdentityIncrement, identityIncrement_)
    CM_HYBRID_ACCESSORS(std::int64_t, IdentityMinimum, identityMinimum_)
    CM_HYBRID_ACCESSORS(bool, IdentityNoMinimum, identityNoMinimum_)
    CM_HYBRID_ACCESSORS(std::int64_t, IdentityMaximum, identityMaximum_)
    CM_HYBRID_ACCESSORS(bool, IdentityNoMaximum, identityNoMaximum_)
    CM_HYBRID_ACCESSORS(bool, IdentityCycle, identityCycle_)

    CMHybridReservedProperties& reserved() { return reserved_; }
    const CMHybridReservedProperties& reserved() const { return reserved_; }

protected:
    CMHybridTableField(const CMHybridTableField& other) = default;

private:
    CMHybridProperty<HybridDataType> dataType_;
    CMHybridProperty<std::string> nativeTypeName_;
    CMHybridProperty<std::int32_t> length_;
    CMHybridProperty<std::int32_t> scale_;
    CMHybridProperty<bool> unsigned_;
    CMHybridProperty<bool> nullable_;
    CMHybridProperty<std::string> comment_;
    CMHybridProperty<bool> identity_;
    CMHybridProperty<std::int64_t> typeOid_;
    CMHybridProperty<std::string> typeName_;
    CMHybridProperty<std::string> typeSchema_;
    CMHybridProperty<bool> isArray_;
    CMHybridProperty<std::int32_t> dimensions_;
    CMHybridProperty<std::int32_t> ordinalPosition_;
    CMHybridReferenceList<CMKeyValuePair> foreignOptions_;
    CMHybridProperty<std::int32_t> identityGeneration_;
    CMHybridProperty<std::int64_t> identityStart_;
    CMHybridProperty<std::int64_t> identityIncrement_;
    CMHybridProperty<std::int64_t> identityMinimum_;
    CMHybridProperty<bool> identityNoMinimum_;
    CMHybridProperty<std::int64_t> identityMaximum_;
    CMHybridProperty<bool> identityNoMaximum_;
    CMHybridProperty<bool> identityCycle_;
    CMHybridReservedProperties reserved_;
};
