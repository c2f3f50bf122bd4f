// The object SQL builder: the create statements of one object with some of its properties left out, without a
// design form (data transfer creates a sequence without its owner, its owning column and its current value and
// sets those later), and the statements that set one property of an existing object. It is the shared part of the
// object services of tables and sequences, which register their makers with the factory by object-type code.
#pragma once

#include <cstdint>
#include <set>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class CMBase;
class CMSQLs;
class CMSQLGenParam;

class ICSObjectSQLBuilder {
public:
    virtual ~ICSObjectSQLBuilder() = default;
    // The object's create statements, appended to the output, with the left-out properties taken out of every
    // step. The block's per-kind left-out map is replaced by one entry for the object's kind.
    virtual void obtainCreateSQLs(CMBase* object, CMSQLs& output, CMSQLGenParam& param,
                                  const std::set<std::int32_t>& leftOut) = 0;
    // The statements that set one property of an existing object of the kind.
    virtual void obtainPropertySQLs(CMBase* object, CMSQLs& output, CMSQLGenParam& param,
                                    std::int32_t propertyId) = 0;
};

class CSObjectSQLBuilder : public ICSObjectSQLBuilder {
public:
    explicit CSObjectSQLBuilder(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    // Only the object services of the kinds are made.
    ~CSObjectSQLBuilder() override = 0;

    // Runs the SQL service of a copy of the block over the object under its read lock. Nothing is written when
    // no service or no accessor can be made.
    void obtainCreateSQLs(CMBase* object, CMSQLs& output, CMSQLGenParam& param,
                          const std::set<std::int32_t>& leftOut) override;

protected:
    ICSAppFactory* m_appFactory;  // not owned
};

using CSObjectSQLBuilderMaker = CSObjectSQLBuilder* (*)(ICSAppFactory* appFactory);

class ICSObjectSQLBuilderFactory : public ICSFactory {
public:
    // A new builder owned by the caller: the object service of a table kind (477 to 480) or of sequences (412);
    // null for every other code and for a kind whose service has not registered.
    virtual CSObjectSQLBuilder* createObjectSQLBuilder(std::int32_t objectType) = 0;
    // Serves the code with the maker from now on; codes the factory does not serve are ignored.
    virtual void registerBuilder(std::int32_t objectType, CSObjectSQLBuilderMaker maker) = 0;
};

class CSObjectSQLBuilderFactory final : public ICSObjectSQLBuilderFactory {
public:
    explicit CSObjectSQLBuilderFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    CSObjectSQLBuilder* createObjectSQLBuilder(std::int32_t objectType) override;
    void registerBuilder(std::int32_t objectType, CSObjectSQLBuilderMaker maker) override;

    // Whether the factory serves the code.
    static bool isServed(std::int32_t objectType);

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSObjectSQLBuilderMaker> m_makers;
};
