// Sub-factories whose products belong to other database kinds or to forms this system does not make: the recycle
// bin, packages and materialized view logs, the backup, restore and file-browser forms of another server kind and
// the aggregate builder form. Each answers null for every input and records no error; callers test the result.
#pragma once

#include <cstdint>

#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class ICSForm;
class ICSMaterializedViewLogAction;
class ICSPackageAction;
class ICSRecycleBinObjectAction;

class ICSRecycleBinObjectActionFactory : public ICSFactory {
public:
    virtual ICSRecycleBinObjectAction* create(std::int32_t objectType, CMBase* context) = 0;
};

class ICSPackageActionFactory : public ICSFactory {
public:
    virtual ICSPackageAction* create(std::int32_t objectType, CMBase* context) = 0;
};

class ICSMaterializedViewLogActionFactory : public ICSFactory {
public:
    virtual ICSMaterializedViewLogAction* create(std::int32_t objectType, CMBase* context) = 0;
};

// The form factories take the context and the form model, as every form factory does.
class ICSUnservedFormFactory : public ICSFactory {
public:
    virtual ICSForm* create(CMBase* context, CMBase* model) = 0;
};

class ICSSQLServerBackupFormFactory : public ICSUnservedFormFactory {};
class ICSSQLServerRestoreFormFactory : public ICSUnservedFormFactory {};
class ICSServerFileBrowserFormFactory : public ICSUnservedFormFactory {};
class ICSAggregateBuilderFormFactory : public ICSUnservedFormFactory {};

template <class Interface>
class CSUnservedFormFactory : public Interface {
public:
    ICSForm* create(CMBase* /*context*/, CMBase* /*model*/) override { return nullptr; }
};

class CSRecycleBinObjectActionFactory final : public ICSRecycleBinObjectActionFactory {
public:
    ICSRecycleBinObjectAction* create(std::int32_t /*objectType*/, CMBase* /*context*/) override { return nullptr; }
};

class CSPackageActionFactory final : public ICSPackageActionFactory {
public:
    ICSPackageAction* create(std::int32_t /*objectType*/, CMBase* /*context*/) override { return nullptr; }
};

class CSMaterializedViewLogActionFactory final : public ICSMaterializedViewLogActionFactory {
public:
    ICSMaterializedViewLogAction* create(std::int32_t /*objectType*/, CMBase* /*context*/) override { return nullptr; }
};

class CSSQLServerBackupFormFactory final : public CSUnservedFormFactory<ICSSQLServerBackupFormFactory> {};
class CSSQLServerRestoreFormFactory final : public CSUnservedFormFactory<ICSSQLServerRestoreFormFactory> {};
class CSServerFileBrowserFormFactory final : public CSUnservedFormFactory<ICSServerFileBrowserFormFactory> {};
class CSAggregateBuilderFormFactory final : public CSUnservedFormFactory<ICSAggregateBuilderFormFactory> {};
