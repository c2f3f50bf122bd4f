// The object factory's interface: a new, blank model object of any kind from nothing but its object-type code.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"

class CMDataset;
class CMHTTPSession;
class CMHTTPSessionSharedData;
class CMObject;
class CMServerSettings;

// Makes a new object for the requested code; the code is passed so that one class can serve several codes.
using CSObjectMaker = CMObject* (*)(std::int32_t objectType);

class ICSObjectFactory : public ICSFactory {
public:
    // A new default object of the class that owns the code, owned by the caller; null for a code not served.
    virtual CMObject* createObject(std::int32_t objectType) = 0;
    // Serves the code with the maker from now on (a null maker stops serving it). The engine's model classes are
    // registered when the factory is made; tests and late-loaded parts add their own.
    virtual void registerMaker(std::int32_t objectType, CSObjectMaker maker) = 0;
    // A new dataset model for a server kind: PostgreSQL (2) gives the HTTP-tunnel dataset when the settings use
    // the tunnel, else the PostgreSQL dataset; ODBC (7) the ODBC dataset; other kinds null. The parent is kept.
    virtual CMDataset* createDataset(std::int32_t serverKind, CMServerSettings* settings, std::int64_t parent) = 0;
    // 69 PostgreSQL, 76 PostgreSQL through the HTTP tunnel, 70 ODBC; any other type null.
    virtual CMDataset* createDatasetOfType(std::int32_t datasetType) = 0;
    virtual CMDataset* createDatasetOfType(std::int32_t datasetType, std::int64_t parent) = 0;
    // A new HTTP session model over the shared transport (null: the session makes its own).
    virtual CMHTTPSession* createHTTPSession() = 0;
    virtual CMHTTPSession* createHTTPSession(CMHTTPSessionSharedData* sharedData) = 0;
    virtual CMHTTPSessionSharedData* createHTTPSessionSharedData() = 0;
};
