// Database layer shared by every database kind.
#include "engine/model/CMCatalog.h"

#include "engine/model/CMServer.h"

CMCatalog::CMCatalog(std::int32_t objectType) : CMQueryHolder(objectType) {}
CMCatalog::~CMCatalog() = default;

CMCatalog* CMCatalog::copy() const { return nullptr; }

CMServer* CMCatalog::getServer() { return findAncestorOfType<CMServer>(this); }
