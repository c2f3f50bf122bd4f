// Statement texts as logs and previews keep them: the literal after each PASSWORD keyword (CREATE/ALTER ROLE and
// USER ... PASSWORD '...') becomes '****', so no clear password reaches a file or a window.
#pragma once

#include <cstddef>
#include <string>

std::string maskPasswords(const char* text, std::size_t length);
std::string maskPasswords(const std::string& text);
