// Code pages: the engine's table of encoding names by Windows code page, the names under which this
// platform's converter (iconv) knows the same encodings, and the list the encoding pickers offer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The encoding name of a code page's row in the 147-row code-page table, or null for a code page without
// a row (0 included). The streaming XML reader and the HTML export take names from here.
const char* encodingNameForCodePage(int codePage);

// The iconv name under which this platform converts the code page's encoding, or null when the
// platform cannot convert that code page. Only encodings that are the same as the code page are named:
// a code page is never converted as another encoding.
const char* platformEncodingForCodePage(int codePage);

// True when iconv is able to convert the code page's encoding on this machine.
bool isPlatformEncodingAvailable(int codePage);

// True for the encodings whose text contains zero bytes (UTF-16, UTF-32), which are read whole rather than
// up to a first zero byte.
bool isWideCodePage(int codePage);

// One entry of the encodings list the windows fill their encoding pickers from.
struct STEncodingEntry {
    int codepage = -1;                   // the Windows code page, -1 when none
    std::uint32_t NSStringEncoding = 0;  // this platform's encoding constant (the code page)
    std::string displayName;             // the IANA character-set name
    std::string localizedName;           // a localized name; empty when there is none
};

// Every encoding the platform converts, UTF-8 first and the others by display name ignoring case. With the
// flag set, encodings without a Windows code page are left out (every encoding here has one).
std::vector<STEncodingEntry> availableEncodingsIfWindowsCodePageAvailableOnly(bool windowsCodePageOnly);
