// Connection name rules.
#include "engine/session/ConnectionNameRules.h"

ConnectionNameProblem connectionNameProblem(const std::string& name) {
    if (name.empty()) return ConnectionNameProblem::Empty;
    if (name.find_first_of("\\/:*?\"<>|") != std::string::npos) return ConnectionNameProblem::InvalidCharacters;
    return ConnectionNameProblem::None;
}
