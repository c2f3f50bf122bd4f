// The one-line texts in which the PostgreSQL designers show and edit lists of an object's parts: index columns,
// exclusion elements, key and trigger column lists, a function's configuration settings and the OPTIONS of
// foreign servers and user mappings. The texts are for display and editing, not SQL sent to a server: names
// stand between plain double quotes and option values between plain single quotes.
#pragma once

#include <string>

class CMBase;

// The text of the list of the object named by the property id: index 20 (depending on the server version),
// exclusion constraint 3, foreign key 3 and 6, unique constraint 3, trigger 16, function 24, foreign server 12,
// user mapping 5. Any other pair, or a null object, gives empty text.
std::string obtainDefinitionText(const CMBase* object, int propertyId, int serverVersion);

// Replaces the object's list with what the text names, for index 20, exclusion constraint 3, foreign key 3 and 6,
// unique constraint 3, trigger 16 and function 24; only commas outside parentheses and quotes separate pieces, and
// the parts taken out of the list are deleted. Other pairs (the options among them) and a null object change
// nothing.
void applyDefinitionText(CMBase* object, const std::string& text, int propertyId, int serverVersion);
