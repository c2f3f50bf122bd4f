// MySQL and MariaDB character-set names by code page, both ways.
#pragma once

#include <string>

// The character-set name of the code page; "utf8" for a code page without one.
std::string mysqlCharsetFromCodePage(int codePage);
// The code page whose character-set name equals the text ignoring ASCII case; 65001 for any other text.
int codePageFromMysqlCharset(const std::string& charset);
