// Exported connection files: the chosen connections written as "Connection" elements under a "Connections" root,
// and such a file read back into the context's local project, with the user deciding each name clash.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMContext;

// Asked at each name clash: (connection name, project name, in/out apply-to-all, out cancel) → true to overwrite
// the existing connection, false to skip the file's one.
using CSNameClashCallback =
    std::function<bool(const std::string& connectionName, const std::string& projectName, bool& applyToAll,
                       bool& cancel)>;

class ICSConnImportExportService {
public:
    virtual ~ICSConnImportExportService() = default;
    // Writes the connections, in list order, into the file (replaced whole, or left as it was on failure). 0 on
    // success, else an error number of the error centre.
    virtual std::int32_t exportConnections(const std::vector<CMBase*>& connections, const std::string& path,
                                           bool includePasswords) = 0;
    // Reads the file into the local project and stores each connection read. 0 on success and after a cancel.
    virtual std::int32_t importConnections(const std::string& path, const CSNameClashCallback& nameClashCallback) = 0;
};

class CSConnImportExportService final : public ICSConnImportExportService {
public:
    CSConnImportExportService(ICSAppFactory* appFactory, CMContext* context)
        : m_appFactory(appFactory), m_context(context) {}

    std::int32_t exportConnections(const std::vector<CMBase*>& connections, const std::string& path,
                                   bool includePasswords) override;
    // Elements without a connection type or name, of a kind without a connection class, or whose name is empty,
    // holds one of \ / : * ? " < > |, or is "." or "..", are skipped and not counted.
    std::int32_t importConnections(const std::string& path, const CSNameClashCallback& nameClashCallback) override;

    // The server kind a "ConnType" names (any letter case); 0 for anything unknown.
    static std::int32_t serverKindFromConnType(const std::string& connType);
    // The object-type code of a new connection of the kind.
    static std::int32_t newServerObjectType(std::int32_t serverKind);

private:
    ICSAppFactory* m_appFactory;  // not owned
    CMContext* m_context;         // not owned
};

class ICSConnImportExportServiceFactory : public ICSFactory {
public:
    // A service for the root context, owned by the caller.
    virtual ICSConnImportExportService* create(CMContext* context) = 0;
};

class CSConnImportExportServiceFactory final : public ICSConnImportExportServiceFactory {
public:
    explicit CSConnImportExportServiceFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSConnImportExportService* create(CMContext* context) override {
        return new CSConnImportExportService(m_appFactory, context);
    }

private:
    ICSAppFactory* m_appFactory;  // not owned
};
