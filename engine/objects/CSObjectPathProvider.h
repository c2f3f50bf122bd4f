// Object paths and settings folders: the settings folder of a saved connection with its database and schema
// levels, the folder of a project's files, and the backslash-separated path of names that locates a navigation
// object. The base class serves every kind; a kind's object service overrides what it computes differently.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/StringTransform.h"

class CMBase;

class ICSObjectPathProvider {
public:
    virtual ~ICSObjectPathProvider() = default;
    // A settings folder for a connection that has none yet, unique (ignoring case) among the context's connections.
    virtual std::string obtainNewSettingsPath(CMBase* object) = 0;
    // The folder the object's files belong in: the connection's settings folder, then database and schema.
    virtual std::string obtainSettingsPath(CMBase* object) = 0;
    // The project file folder for objects of the object's database kind.
    virtual std::string obtainFileFolderPath(CMBase* object) = 0;
    // The object's path of names, "\" between the levels.
    virtual std::string obtainObjectPath(CMBase* object) = 0;
};

class ICSObjectPathProviderFactory : public ICSFactory {
public:
    // The path provider of the object kind, owned by the caller; null for kinds that have none.
    virtual ICSObjectPathProvider* create(std::int32_t objectType) = 0;
};

class CSObjectPathProvider : public ICSObjectPathProvider {
public:
    explicit CSObjectPathProvider(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}

    std::string obtainNewSettingsPath(CMBase* object) override;
    std::string obtainSettingsPath(CMBase* object) override;
    std::string obtainFileFolderPath(CMBase* object) override;
    std::string obtainObjectPath(CMBase* object) override;

protected:
    // The folder and the name (encoded) joined; an empty folder gives the encoded name alone.
    std::string joinComponent(const std::string& folder, const std::string& name);

    ICSAppFactory* m_appFactory;  // not owned
};

// The path provider of PostgreSQL servers: a server's object path is no key of its own.
class CSServer_PGSQL final : public CSObjectPathProvider {
public:
    using CSObjectPathProvider::CSObjectPathProvider;
    // "No key available" for any object.
    std::string obtainObjectPath(CMBase* object) override;
};

class CSObjectPathProviderFactory final : public ICSObjectPathProviderFactory {
public:
    explicit CSObjectPathProviderFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    // The kinds with path operations: databases (21), the context (47), models (270), projects (372), saved
    // queries (377), schemas (406), ODBC sources (416) and PostgreSQL servers (418). Until a kind's object
    // service brings its own operations it is served by the base.
    ICSObjectPathProvider* create(std::int32_t objectType) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
};
