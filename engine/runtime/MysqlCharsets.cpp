// The code-page and character-set name pairs.
#include "engine/runtime/MysqlCharsets.h"

#include "engine/runtime/StringCompare.h"

namespace {

struct CharsetRow {
    int codePage;
    const char* name;
};

constexpr CharsetRow kCharsets[] = {
    {850, "cp850"},    {852, "cp852"},    {866, "cp866"},      {874, "tis620"},   {895, "keybcs2"},  {932, "sjis"},
    {936, "gbk"},      {949, "euckr"},    {950, "big5"},       {1018, "swe7"},    {1250, "cp1250"},  {1251, "cp1251"},
    {1256, "cp1256"},  {1257, "cp1257"},  {10000, "macroman"}, {10029, "macce"},  {20127, "ascii"},  {20866, "koi8r"},
    {20932, "ujis"},   {20936, "gb2312"}, {21866, "koi8u"},    {28591, "latin1"}, {28592, "latin2"}, {28597, "greek"},
    {28598, "hebrew"}, {28599, "latin5"}, {65001, "utf8"},
};

}  // namespace

std::string mysqlCharsetFromCodePage(int codePage) {
    for (const auto& row : kCharsets) {
        if (row.codePage == codePage) return row.name;
    }
    return "utf8";
}

int codePageFromMysqlCharset(const std::string& charset) {
    for (const auto& row : kCharsets) {
        if (isEqualStringIgnoreCase(charset, row.name)) return row.codePage;
    }
    return 65001;
}
