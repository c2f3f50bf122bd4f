#include "engine/fetchers/CSMiscExportFetcher.h"

#include "engine/runtime/NumberText.h"

bool CSMiscExportFetcher::hasCachedInfo(CMBase*, CMMiscInfo kind, STMiscParams*) { return kind >= 0 && kind <= 3; }

std::int32_t CSMiscExportFetcher::obtainFromCache(CMBase*, CMMiscInfo kind, STMiscParams*, CSMiscResultList& list) {
    switch (kind) {
        case 0:  // encodings of binary values
            list = {{localizeString("Base64"), 1}, {localizeString("None"), 0}};
            break;
        case 1:  // date orders, by name
            list = {{"DMY", 1}, {"DYM", 4}, {"MDY", 0}, {"MYD", 5}, {"YDM", 3}, {"YMD", 2}};
            break;
        case 2:  // line endings
            list = {{"CRLF", 0}, {"CR", 1}, {"LF", 2}};
            break;
        case 3:  // quote characters
            list = {{localizeString("None"), 0}, {"\"", 1}, {"'", 2}};
            break;
        default:
            break;
    }
    return 0;
}
