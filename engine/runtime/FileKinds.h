// Tool files recognised by their extension.
#pragma once

#include <string>

// The object-type code of the file model that holds a file with this extension (without the dot, compared
// ignoring ASCII case); ObjectType::Unknown (527) for any other extension.
int objectTypeFromFileExtension(const std::string& extension);
