// Session configuration: defaults, copies and the statement and parameter lists.
#include "engine/model/CMConnSessionConfig.h"

#include <algorithm>

#include "engine/runtime/ObjectTypes.h"

CMConnSessionConfig::CMConnSessionConfig()
    : CMObject(ObjectType::CMConnSessionConfig),
      extraInfoCallback([](CMConnSessionExtraInfoKey, const std::string&, const std::string&, void*) {}),
      passwordInputCallback([](const std::string&, const std::string&, CMInputPasswordType, std::string&,
                               std::string&, bool&) { return false; }),
      passwordChangedCallback([](std::string) {}) {}

CMConnSessionConfig::CMConnSessionConfig(const CMConnSessionConfig& other) = default;

void CMConnSessionConfig::insertStatement(const std::string& text, std::size_t index) {
    statements.insert(statements.begin() + static_cast<std::ptrdiff_t>(std::min(index, statements.size())), text);
}

void CMConnSessionConfig::removeStatement(const std::string& text) {
    auto found = std::find(statements.begin(), statements.end(), text);
    if (found != statements.end()) statements.erase(found);
}

bool CMConnSessionConfig::getParameter(const std::string& key, std::string& value) const {
    auto found = parameters.find(key);
    if (found == parameters.end()) return false;
    value = found->second;
    return true;
}
