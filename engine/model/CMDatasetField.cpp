// Dataset fields and their data-type codes.
#include "engine/model/CMDatasetField.h"

CMDatasetField* CMDatasetField::copy() const { return new CMDatasetField(*this); }

CMDatasetField_PGSQL* CMDatasetField_PGSQL::copy() const { return new CMDatasetField_PGSQL(*this); }

CMDatasetFieldType CMDatasetField_PGSQL::type() const {
    if (isEnum) {
        return kFieldTypeEnum;
    }
    switch (typeOid) {
        case 21:  // int2
        case 23:  // int4
        case 29:  // cid
            return kFieldTypeInteger;
        case 20:  // int8
        case 26:  // oid
        case 28:  // xid
            return kFieldTypeBigInteger;
        case 1700:
            return kFieldTypeDecimal;
        case 700:
        case 701:
            return kFieldTypeFloat;
        case 25:   // text
        case 114:  // json
            return kFieldTypeLongText;
        case 1082:
            return kFieldTypeDate;
        case 1083:  // time
        case 702:   // abstime
        case 703:   // reltime
        case 704:   // tinterval
            return kFieldTypeTime;
        case 1266:
            return kFieldTypeTimeTZ;
        case 1114:
        case 11768:
            return kFieldTypeTimestamp;
        case 1184:
            return kFieldTypeTimestampTZ;
        case 17:
            return kFieldTypeBinary;
        case 1560:  // bit
        case 1562:  // varbit
            return kFieldTypeBit;
        case 2950:
            return kFieldTypeUUID;
        default:
            return kFieldTypeText;
    }
}

bool CMDatasetField_PGSQL::isGeometricOrInterval() const {
    switch (typeOid) {
        case 600:  // point
        case 601:  // lseg
        case 602:  // path
        case 603:  // box
        case 604:  // polygon
        case 628:  // line
        case 718:  // circle
        case 1186:  // interval
            return true;
        default:
            return false;
    }
}

CMDatasetField_ODBC* CMDatasetField_ODBC::copy() const { return new CMDatasetField_ODBC(*this); }

CMDatasetFieldType CMDatasetField_ODBC::type() const {
    switch (sqlType) {
        case 4:   // SQL_INTEGER
        case 5:   // SQL_SMALLINT
        case -6:  // SQL_TINYINT
        case -5:  // SQL_BIGINT
            return isUnsigned ? kFieldTypeUnsignedInteger : kFieldTypeInteger;
        case 2:  // SQL_NUMERIC
        case 3:  // SQL_DECIMAL
        case 6:  // SQL_FLOAT
        case 7:  // SQL_REAL
        case 8:  // SQL_DOUBLE
            return kFieldTypeFloat;
        case 91:  // SQL_TYPE_DATE
            return kFieldTypeDate;
        case 92:    // SQL_TYPE_TIME
        case -154:  // SQL_SS_TIME2
            return kFieldTypeTime;
        case 9:   // SQL_DATETIME
        case 93:  // SQL_TYPE_TIMESTAMP
            return kFieldTypeTimestamp;
        case -155:  // SQL_SS_TIMESTAMPOFFSET
            return kFieldTypeTimestampTZ;
        case -2:
        case -3:
        case -4:
            return kFieldTypeBinary;
        case -7:  // SQL_BIT
            return kFieldTypeBit;
        default:
            return kFieldTypeText;
    }
}
