// The fixed pick lists of the PostgreSQL misc-information kinds: built in code from the server version, the
// request's parameters and the request object, never read from the server.
#pragma once

#include <cstdint>

#include "engine/fetchers/ICSMiscFetcher.h"

// Whether the kind is one of the fixed lists.
bool isFixedMiscInfo_PGSQL(CMMiscInfo kind);
// Appends the fixed list of the kind for a server of the version; a kind that is no fixed list appends nothing.
void appendFixedMiscList_PGSQL(CMMiscInfo kind, std::uint64_t serverVersion, CMBase* object, STMiscParams* params,
                               CSMiscResultList& list);
// Sorts the list by its texts compared without regard to ASCII case; equal texts keep their order.
void sortMiscListByName(CSMiscResultList& list);
