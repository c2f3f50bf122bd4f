// The code-page name table, its iconv counterpart and the encodings list.
#include "engine/formats/CodePages.h"

#include <iconv.h>

#include <algorithm>
#include <map>

#include "engine/runtime/StringCompare.h"

namespace {

struct CodePageRow {
    int codePage;
    const char* name;
};

// The engine's table of encoding names, in its fixed order. Several code pages share a name.
constexpr CodePageRow kCodePageTable[] = {
    {37, "IBM-037"},        {437, "CP437"},
    {737, "CP737"},         {775, "CP775"},
    {850, "CP850"},         {851, "CP851"},
    {852, "CP852"},         {855, "CP855"},
    {857, "CP857"},         {860, "CP860"},
    {861, "CP861"},         {862, "CP862"},
    {863, "CP863"},         {864, "CP864"},
    {865, "CP865"},         {866, "CP866"},
    {869, "CP869"},         {874, "CP874"},
    {932, "SHIFT-JIS"},     {936, "GBK"},
    {949, "CP949"},         {950, "BIG5"},
    {1200, "UTF-16"},       {1201, "UTF-16BE"},
    {1250, "WINDOWS-1250"}, {1251, "WINDOWS-1251"},
    {1252, "WINDOWS-1252"}, {1253, "WINDOWS-1253"},
    {1254, "WINDOWS-1254"}, {1255, "WINDOWS-1255"},
    {1256, "WINDOWS-1256"}, {1257, "WINDOWS-1257"},
    {1258, "WINDOWS-1258"}, {10000, "MACINTOSH"},
    {10001, "CP10001"},     {10002, "CP10002"},
    {10003, "CP10003"},     {10004, "MacArabic"},
    {10005, "MacHebrew"},   {10006, "MacGreek"},
    {10007, "MacCyrillic"}, {10008, "CP10008"},
    {10010, "MacRomania"},  {10017, "MacUkraine"},
    {10021, "MacThai"},     {10029, "MacCentralEurope"},
    {10079, "MacIceland"},  {10081, "MacTurkish"},
    {10082, "MacCroatian"}, {20127, "ASCII"},
    {20866, "KOI8-R"},      {21866, "KOI8-U"},
    {28591, "ISO-8859-1"},  {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"},
    {28595, "ISO-8859-5"},  {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"},
    {28599, "ISO-8859-9"},  {28600, "ISO-8859-10"},
    {28601, "ISO-8859-11"}, {28603, "ISO-8859-13"},
    {28604, "ISO-8859-14"}, {28605, "ISO-8859-15"},
    {28606, "ISO-8859-16"}, {50221, "csISO2022JP"},
    {50225, "ISO-2022-KR"}, {50227, "ISO-2022-CN"},
    {51932, "EUC-JP"},      {51936, "GB2312"},
    {51949, "EUC-KR"},      {51950, "EUC-TW"},
    {52936, "HZ-GB-2312"},  {54936, "GB18030"},
    {65000, "UTF-7"},       {65001, "UTF-8"},
    {65005, "UTF-32"},      {65006, "UTF-32BE"},
    {500, "CP500"},         {708, "CP708"},
    {720, "CP720"},         {858, "CP858"},
    {870, "CP870"},         {875, "CP875"},
    {1026, "CP1026"},       {1047, "CP1047"},
    {1140, "CP1140"},       {1141, "CP1141"},
    {1142, "CP1142"},       {1143, "CP1143"},
    {1144, "CP1144"},       {1145, "CP1145"},
    {1146, "CP1146"},       {1147, "CP1147"},
    {1148, "CP1148"},       {1149, "CP1149"},
    {1361, "JOHAB"},        {20000, "CP20000"},
    {20001, "CP20001"},     {20002, "CP20002"},
    {20003, "CP20003"},     {20004, "CP20004"},
    {20005, "CP20005"},     {20105, "CP20105"},
    {20106, "CP20106"},     {20107, "CP20107"},
    {20108, "CP20108"},     {20261, "CP20261"},
    {20269, "CP20269"},     {20273, "CP20273"},
    {20277, "CP20277"},     {20278, "CP20278"},
    {20280, "CP20280"},     {20284, "CP20284"},
    {20285, "CP20285"},     {20290, "CP20290"},
    {20297, "CP20297"},     {20420, "CP20420"},
    {20423, "CP20423"},     {20424, "CP20424"},
    {20833, "CP20833"},     {20838, "CP20838"},
    {20871, "CP20871"},     {20880, "CP20880"},
    {20905, "CP20905"},     {20924, "CP20924"},
    {20932, "EUR-JP"},      {20936, "GB2312"},
    {20949, "CP20949"},     {21025, "CP21025"},
    {21027, "CP21027"},     {38598, "ISO-8859-8"},
    {50220, "ISO-2022-JP"}, {50222, "ISO-2022-JP"},
    {50229, "ISO-2022-CN"}, {57002, "CP57002"},
    {57003, "CP57003"},     {57004, "CP57004"},
    {57005, "CP57005"},     {57006, "CP57006"},
    {57007, "CP57007"},     {57008, "CP57008"},
    {57009, "CP57009"},     {57010, "CP57010"},
    {57011, "CP57011"},
};
static_assert(std::size(kCodePageTable) == 147);

struct PlatformRow {
    int codePage;
    const char* iconvName;    // the same encoding as glibc's iconv names it
    const char* displayName;  // the IANA character-set name where there is one
    bool listed;              // offered in the encodings list (one code page per encoding)
};

// Code pages whose encoding glibc converts as that very encoding. The table's own names are not used for
// conversion: some are unknown to iconv, and "UTF-16"/"UTF-32" there would read and write a byte-order mark
// where the code page has none. Code pages missing here (the Mac Arabic, Hebrew, Greek, Romanian, Thai,
// Turkish and Croatian sets, the CNS/ISCII/IA5-IRV/Wansung sets, HZ, DOS Arabic, EBCDIC 833, 838, 924 and 1027)
// are reported unavailable.
constexpr PlatformRow kPlatformTable[] = {
    {37, "IBM037", "IBM037", true},
    {437, "IBM437", "IBM437", true},
    {500, "IBM500", "IBM500", true},
    {708, "ASMO-708", "ASMO-708", true},
    {737, "CP737", "cp737", true},
    {775, "IBM775", "IBM775", true},
    {850, "IBM850", "IBM850", true},
    {851, "IBM851", "IBM851", true},
    {852, "IBM852", "IBM852", true},
    {855, "IBM855", "IBM855", true},
    {857, "IBM857", "IBM857", true},
    {858, "IBM858", "IBM00858", true},
    {860, "IBM860", "IBM860", true},
    {861, "IBM861", "IBM861", true},
    {862, "IBM862", "IBM862", true},
    {863, "IBM863", "IBM863", true},
    {864, "IBM864", "IBM864", true},
    {865, "IBM865", "IBM865", true},
    {866, "IBM866", "IBM866", true},
    {869, "IBM869", "IBM869", true},
    {870, "IBM870", "IBM870", true},
    {874, "CP874", "windows-874", true},
    {875, "IBM875", "IBM875", true},
    {932, "CP932", "Shift_JIS", true},
    {936, "GBK", "GBK", true},
    {949, "CP949", "KS_C_5601-1987", true},
    {950, "CP950", "Big5", true},
    {951, "BIG5-HKSCS", "Big5-HKSCS", true},
    {1026, "IBM1026", "IBM1026", true},
    {1047, "IBM1047", "IBM1047", true},
    {1140, "IBM1140", "IBM01140", true},
    {1141, "IBM1141", "IBM01141", true},
    {1142, "IBM1142", "IBM01142", true},
    {1143, "IBM1143", "IBM01143", true},
    {1144, "IBM1144", "IBM01144", true},
    {1145, "IBM1145", "IBM01145", true},
    {1146, "IBM1146", "IBM01146", true},
    {1147, "IBM1147", "IBM01147", true},
    {1148, "IBM1148", "IBM01148", true},
    {1149, "IBM1149", "IBM01149", true},
    {1200, "UTF-16LE", "UTF-16LE", true},
    {1201, "UTF-16BE", "UTF-16BE", true},
    {1250, "WINDOWS-1250", "windows-1250", true},
    {1251, "WINDOWS-1251", "windows-1251", true},
    {1252, "WINDOWS-1252", "windows-1252", true},
    {1253, "WINDOWS-1253", "windows-1253", true},
    {1254, "WINDOWS-1254", "windows-1254", true},
    {1255, "WINDOWS-1255", "windows-1255", true},
    {1256, "WINDOWS-1256", "windows-1256", true},
    {1257, "WINDOWS-1257", "windows-1257", true},
    {1258, "WINDOWS-1258", "windows-1258", true},
    {1361, "JOHAB", "JOHAB", true},
    {10000, "MACINTOSH", "macintosh", true},
    {10007, "MAC-CYRILLIC", "x-mac-cyrillic", true},
    {10017, "MAC-UK", "x-mac-ukrainian", true},
    {10029, "MAC-CENTRALEUROPE", "x-mac-ce", true},
    {10079, "MAC-IS", "x-mac-icelandic", true},
    {20106, "ISO646-DE", "DIN_66003", true},
    {20107, "ISO646-SE", "SEN_850200_B", true},
    {20108, "ISO646-NO", "NS_4551-1", true},
    {20127, "ASCII", "US-ASCII", true},
    {20261, "T.61-8BIT", "T.61-8bit", true},
    {20269, "ISO_6937", "ISO_6937", true},
    {20273, "IBM273", "IBM273", true},
    {20277, "IBM277", "IBM277", true},
    {20278, "IBM278", "IBM278", true},
    {20280, "IBM280", "IBM280", true},
    {20284, "IBM284", "IBM284", true},
    {20285, "IBM285", "IBM285", true},
    {20290, "IBM290", "IBM290", true},
    {20297, "IBM297", "IBM297", true},
    {20420, "IBM420", "IBM420", true},
    {20423, "IBM423", "IBM423", true},
    {20424, "IBM424", "IBM424", true},
    {20866, "KOI8-R", "KOI8-R", true},
    {20871, "IBM871", "IBM871", true},
    {20880, "IBM880", "IBM880", true},
    {20905, "IBM905", "IBM905", true},
    {20932, "EUC-JP", "EUC-JP", false},
    {20936, "GB2312", "GB2312", false},
    {21025, "IBM1025", "IBM1025", true},
    {21866, "KOI8-U", "KOI8-U", true},
    {28591, "ISO-8859-1", "ISO-8859-1", true},
    {28592, "ISO-8859-2", "ISO-8859-2", true},
    {28593, "ISO-8859-3", "ISO-8859-3", true},
    {28594, "ISO-8859-4", "ISO-8859-4", true},
    {28595, "ISO-8859-5", "ISO-8859-5", true},
    {28596, "ISO-8859-6", "ISO-8859-6", true},
    {28597, "ISO-8859-7", "ISO-8859-7", true},
    {28598, "ISO-8859-8", "ISO-8859-8", true},
    {28599, "ISO-8859-9", "ISO-8859-9", true},
    {28600, "ISO-8859-10", "ISO-8859-10", true},
    {28601, "ISO-8859-11", "ISO-8859-11", true},
    {28603, "ISO-8859-13", "ISO-8859-13", true},
    {28604, "ISO-8859-14", "ISO-8859-14", true},
    {28605, "ISO-8859-15", "ISO-8859-15", true},
    {28606, "ISO-8859-16", "ISO-8859-16", true},
    {38598, "ISO-8859-8", "ISO-8859-8-I", false},
    {50220, "ISO-2022-JP", "ISO-2022-JP", true},
    {50221, "ISO-2022-JP", "ISO-2022-JP", false},
    {50222, "ISO-2022-JP", "ISO-2022-JP", false},
    {50225, "ISO-2022-KR", "ISO-2022-KR", true},
    {50227, "ISO-2022-CN", "ISO-2022-CN", true},
    {50229, "ISO-2022-CN", "ISO-2022-CN", false},
    {51932, "EUC-JP", "EUC-JP", true},
    {51936, "GB2312", "GB2312", true},
    {51949, "EUC-KR", "EUC-KR", true},
    {51950, "EUC-TW", "EUC-TW", true},
    {54936, "GB18030", "GB18030", true},
    {65000, "UTF-7", "UTF-7", true},
    {65001, "UTF-8", "UTF-8", true},
    {65005, "UTF-32LE", "UTF-32LE", true},
    {65006, "UTF-32BE", "UTF-32BE", true},
};

const std::map<int, const char*>& codePageNames() {
    static const std::map<int, const char*> names = [] {
        std::map<int, const char*> m;
        for (const auto& row : kCodePageTable) m.emplace(row.codePage, row.name);
        return m;
    }();
    return names;
}

const PlatformRow* platformRow(int codePage) {
    for (const auto& row : kPlatformTable) {
        if (row.codePage == codePage) return &row;
    }
    return nullptr;
}

bool iconvKnows(const char* name) {
    iconv_t cd = iconv_open(name, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    iconv_close(cd);
    return true;
}

// Which mapped encodings this machine's iconv opens, tested once.
const std::map<int, bool>& platformAvailability() {
    static const std::map<int, bool> available = [] {
        std::map<int, bool> m;
        for (const auto& row : kPlatformTable) m.emplace(row.codePage, iconvKnows(row.iconvName));
        return m;
    }();
    return available;
}

}  // namespace

// Built when the program starts, so that reads never race with the first fill.
static const bool kCodePageTablesBuilt = (codePageNames(), platformAvailability(), true);

const char* encodingNameForCodePage(int codePage) {
    (void)kCodePageTablesBuilt;
    const auto& names = codePageNames();
    auto it = names.find(codePage);
    return it == names.end() ? nullptr : it->second;
}

const char* platformEncodingForCodePage(int codePage) {
    const PlatformRow* row = platformRow(codePage);
    return row != nullptr ? row->iconvName : nullptr;
}

bool isPlatformEncodingAvailable(int codePage) {
    const auto& available = platformAvailability();
    auto it = available.find(codePage);
    return it != available.end() && it->second;
}

bool isWideCodePage(int codePage) {
    return codePage == 1200 || codePage == 1201 || codePage == 65005 || codePage == 65006;
}

std::vector<STEncodingEntry> availableEncodingsIfWindowsCodePageAvailableOnly(bool windowsCodePageOnly) {
    (void)windowsCodePageOnly;  // every encoding offered here has a Windows code page
    std::vector<STEncodingEntry> entries;
    for (const auto& row : kPlatformTable) {
        if (!row.listed || !isPlatformEncodingAvailable(row.codePage)) continue;
        STEncodingEntry entry;
        entry.codepage = row.codePage;
        entry.NSStringEncoding = static_cast<std::uint32_t>(row.codePage);
        entry.displayName = row.displayName;
        entries.push_back(std::move(entry));
    }
    // UTF-8 is the one preferred encoding; the others follow by display name, ignoring case.
    std::stable_sort(entries.begin(), entries.end(), [](const STEncodingEntry& a, const STEncodingEntry& b) {
        bool aPreferred = a.codepage == 65001;
        bool bPreferred = b.codepage == 65001;
        if (aPreferred != bPreferred) return aPreferred;
        if (aPreferred) return false;
        return compareCStringIgnoreCase(a.displayName.c_str(), b.displayName.c_str()) < 0;
    });
    return entries;
}
