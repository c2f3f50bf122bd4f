// CMDeploymentSQL: one statement of a deployment script, with the values bound to it and the statements of the
// same script it belongs with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/CMObject.h"

class ICSSQLDataBinding;

// A value bound to a statement; the three parts go to the binding together.
struct DeploymentStringParameter {
    std::string value;
    std::int32_t typeCode = 0;
    std::uint64_t companionValue = 0;
};

// A byte block bound to a statement; the bytes belong to whoever made the parameter.
struct DeploymentBinaryParameter {
    const std::uint8_t* data = nullptr;
    std::uint64_t length = 0;
};

class CMDeploymentSQL : public CMObject, public ICOCopy {
public:
    CMDeploymentSQL();

    // A new statement with the same texts, flags and parameters; the related statements and the binding are the
    // same pointers as the source's.
    CMDeploymentSQL* copy() const override;

    // The text a script shows for the statement: the display text when there is one.
    const std::string& shownText() const { return displayText.empty() ? sqlText : displayText; }

    std::string sqlText;
    std::string displayText;
    bool selected = true;
    bool sessionStatement = false;
    bool comment = false;
    std::vector<CMDeploymentSQL*> relatedStatements;  // not owned
    std::vector<DeploymentStringParameter> stringParameters;
    std::vector<DeploymentBinaryParameter> binaryParameters;
    ICSSQLDataBinding* dataBinding = nullptr;  // not owned

protected:
    CMDeploymentSQL(const CMDeploymentSQL& other) = default;
};
