// Hexadecimal text of bytes, shared by the data converter and the security centre.
#pragma once

#include <string>

// Two upper-case hexadecimal digits per byte, high nibble first, no separators.
std::string hexEncodeUpper(const std::string& bytes);

// The bytes of a hexadecimal text: digits of either case are read, every other character is skipped and a
// last lone digit is dropped. Empty when no byte came out.
std::string hexDecodeSkipping(const std::string& text);
