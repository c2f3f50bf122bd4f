// The engine's backup service of the backup tool and the sub-factory that makes it. The service is only its
// shell so far: the backup tool fills it with the backup and restore of its own file format.
#pragma once

#include "engine/runtime/ICSAppFactory.h"

class CMContext;

class ICSBackup {
public:
    virtual ~ICSBackup() = default;
};

class CSBackup : public ICSBackup {
public:
    CSBackup(ICSAppFactory* appFactory, CMContext* context) : m_appFactory(appFactory), m_context(context) {}

    ICSAppFactory* appFactory() const { return m_appFactory; }
    CMContext* context() const { return m_context; }

private:
    ICSAppFactory* m_appFactory;
    CMContext* m_context;
};

class ICSBackupFactory : public ICSFactory {
public:
    // A new backup service over the context, owned by the caller.
    virtual ICSBackup* create(CMContext* context) = 0;
};

class CSBackupFactory final : public ICSBackupFactory {
public:
    explicit CSBackupFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSBackup* create(CMContext* context) override { return new CSBackup(m_appFactory, context); }

private:
    ICSAppFactory* m_appFactory;
};
