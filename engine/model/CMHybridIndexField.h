// CMHybridIndexField: the database-neutral form of one column entry of an index or primary key; the column is the
// object's name.
#pragma once

#include <string>

#include "engine/model/CMHybridBase.h"

class CMHybridIndexField : public CMHybridBase {
public:
    CMHybridIndexField();
    ~CMHybridIndexField() override;
    CMHybridIndexField* copy() const override;

    // "ASC" or "DESC".
    CM_HYBRID_ACCESSORS(std::string, SortOrder, sortOrder_)
    CM_HYBRID_ACCESSORS(std::string, Collation, collation_)
    CM_HYBRID_ACCESSORS(std::string, CollationSchema, collationSchema_)
    CM_HYBRID_ACCESSORS(std::string, OperatorClass, operatorClass_)
    CM_HYBRID_ACCESSORS(std::string, OperatorClassSchema, operatorClassSchema_)
    // "NULLS FIRST" or "NULLS LAST".
    CM_HYBRID_ACCESSORS(std::string, NullsOrder, nullsOrder_)

    CMHybridReservedProperties& reserved() { return reserved_; }
    const CMHybridReservedProperties& reserved() const { return reserved_; }

protected:
    CMHybridIndexField(const CMHybridIndexField& other) = default;

private:
    CMHybridProperty<std::string> sortOrder_;
    CMHybridProperty<std::string> collation_;
    CMHybridProperty<std::string> collationSchema_;
    CMHybridProperty<std::string> operatorClass_;
    CMHybridProperty<std::string> operatorClassSchema_;
    CMHybridProperty<std::string> nullsOrder_;
    CMHybridReservedProperties reserved_;
};
