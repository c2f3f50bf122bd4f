// The SQL generation parameter block.
#include "engine/model/CMSQLGenParam.h"

CMSQLGenParam::~CMSQLGenParam() = default;

void CMSQLGenParam::setServerVersion(int version) {
    targetVersion = version;
    sourceVersion = version;
}

void CMSQLGenParam::setNameMappings(const NameMappings& mappings) {
    if (&mappings != &nameMappings_) {
        nameMappings_ = mappings;
    }
}

void CMSQLGenParam::setObjectTypeEnablement(const ObjectTypeEnablement& enablement) {
    if (&enablement != &objectTypeEnablement_) {
        objectTypeEnablement_ = enablement;
    }
}

bool CMSQLGenParam::isObjectTypeEnabled(int objectType) const {
    const auto it = objectTypeEnablement_.find(objectType);
    return it != objectTypeEnablement_.end() ? it->second : isObjectTypeEnabledByDefault;
}
