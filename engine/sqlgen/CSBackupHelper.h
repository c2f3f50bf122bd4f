// CSBackupHelper: the base of the per-database-kind backup helpers. It owns the generation parameters of every
// statement of a backup run and answers "no" to every kind question a database kind does not answer itself.
#pragma once

#include <memory>

#include "engine/sqlgen/ICSBackupHelper.h"

class CMSQLGenParam;
class ICSAppFactory;
class ICSPropertyAccessorFactory;

class CSBackupHelper : public ICSBackupHelper {
public:
    ~CSBackupHelper() override;

    bool isFunction(CMBase*) override { return false; }
    bool isProcedure(CMBase*) override { return false; }
    bool isOtherKind(CMBase*) override { return false; }
    bool isSequence(CMBase*) override { return false; }
    bool isType(CMBase*) override { return false; }
    bool isTrigger(CMBase*) override { return false; }
    bool isIndex(CMBase*) override { return false; }
    // Writes nothing.
    std::int32_t obtainObjectDDL(CMBase*, std::string&) override { return 0; }

    CMSQLGenParam* generationParameters() const { return m_param.get(); }
    void* passedValue() const { return m_value; }

protected:
    // Parameters with their defaults, joined alterations off, case-sensitive names and kept constraint names on,
    // and no property left out for any object type; server kind and version stay 0 until the subclass fills them.
    CSBackupHelper(ICSAppFactory* appFactory, void* value);

    ICSAppFactory* m_appFactory;
    // Handed through by the helper factory and kept unchanged.
    void* m_value;
    // Filled by the subclass (the PostgreSQL helper keeps its SQL helper here).
    void* m_helper = nullptr;
    ICSPropertyAccessorFactory* m_accessors;

private:
    std::unique_ptr<CMSQLGenParam> m_param;
};
