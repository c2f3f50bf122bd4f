// The rules every connection name must meet, wherever the name comes from (the connection window, an imported
// file): a name is the key of its record in the connection data and a level of its settings folder.
#pragma once

#include <string>

enum class ConnectionNameProblem { None, Empty, InvalidCharacters };

// Empty first, then any of the nine characters \ / : * ? " < > |.
ConnectionNameProblem connectionNameProblem(const std::string& name);
