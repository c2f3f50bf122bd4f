// Handling of the clear text of secrets: deciphering the model's enciphered form with a failure told apart from
// the empty password, and wiping clear text before its memory is given back.
#pragma once

#include <string>

class ICSSecurityCenter;

// The clear text of a secret held in the security centre's enciphered form. False when the text does not
// decipher (another installation's key, damaged text); the empty text and the enciphered empty text give "".
bool decipherSecret(ICSSecurityCenter* center, const std::string& enciphered, std::string& clear);

// Overwrites the text's bytes before clearing it.
void wipeSecret(std::string& secret);
