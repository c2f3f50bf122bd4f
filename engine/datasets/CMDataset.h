// CMDataset: one result set in memory as the connections make it for a result with rows: its server version and
// the code page its texts are converted from. The dataset services fill it from the client library's result.
#pragma once

#include <cstdint>

#include "engine/runtime/CMObject.h"

class CMDataset : public CMObject {
public:
    // A code page of 0 is kept as 65001.
    CMDataset(std::int32_t objectType, std::int64_t serverVersion, std::int32_t codePage);

    std::int32_t codePage = 65001;
    std::int64_t serverVersion = 0;
    // The dataset's parent as its maker hands it in (an opaque 64-bit value).
    std::int64_t parent = 0;
};

class CMDataset_PGSQL : public CMDataset {
public:
    CMDataset_PGSQL(std::int64_t serverVersion, std::int32_t codePage);
};

class CMDataset_PGSQL_HTTP : public CMDataset {
public:
    CMDataset_PGSQL_HTTP(std::int64_t serverVersion, std::int32_t codePage);
};

class CMDataset_ODBC : public CMDataset {
public:
    CMDataset_ODBC(std::int64_t serverVersion, std::int32_t codePage);
};
