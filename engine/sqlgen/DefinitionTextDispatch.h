// The designers' one-line texts of an object's part lists, chosen by the object's database kind. Only PostgreSQL
// objects have such texts: for every other kind the text is empty and setting one changes nothing.
#pragma once

#include <string>

class CMObject;

// The text of the list named by the property id of a PostgreSQL model object; empty for a null object, an object
// of another database kind or a list that has no text.
std::string definitionTextOf(const CMObject* object, int propertyId, int serverVersion);

// Replaces the list named by the property id of a PostgreSQL model object with what the text names; nothing
// happens for a null object, an object of another kind or a list that is not set from text.
void setDefinitionText(CMObject* object, const std::string& text, int propertyId, int serverVersion);
