// The two generator factories: generators of whole objects and of parts of objects, by object-type code. Each
// generator kind registers its maker under its codes; the generators of this folder are registered when the
// factory is made.
#pragma once

#include <cstdint>

#include "engine/model/CMSQLGenParam.h"
#include "engine/runtime/CSMakerRegistry.h"
#include "engine/sqlgen/ICSSQLGenerator.h"

using CSSQLGeneratorMaker = ICSSQLGenerator* (*)(ICSAppFactory* appFactory, CMSQLGenParam* param);
using CSNestedSQLGeneratorMaker = ICSNestedSQLGenerator* (*)(ICSAppFactory* appFactory, CMSQLGenParam* param);

class CSSQLGeneratorFactory final : public ICSSQLGeneratorFactory {
public:
    explicit CSSQLGeneratorFactory(ICSAppFactory* appFactory);
    // Null for a code without a maker and for a null block.
    ICSSQLGenerator* create(CMSQLGenParam* param, std::int32_t objectType) override;
    // Replaces the maker of the code; a null maker removes it.
    void registerGenerator(std::int32_t objectType, CSSQLGeneratorMaker maker) { m_makers.set(objectType, maker); }
    // Routines (code 139) have two generators: the one of the whole stored definition, made while the block's
    // fullDefinition is on, and the one that writes property by property.
    void registerFunctionGenerators(CSSQLGeneratorMaker fullDefinition, CSSQLGeneratorMaker byProperty) {
        m_fullFunction.set(0, fullDefinition);
        m_fullFunction.set(1, byProperty);
    }

private:
    // Schemas, databases, tablespaces, casts, languages, sequences, groups, views, materialized views, rules,
    // triggers and user mappings.
    void registerServerObjectGenerators();

    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSSQLGeneratorMaker> m_makers;
    CSMakerRegistry<CSSQLGeneratorMaker> m_fullFunction;
};

class CSNestedSQLGeneratorFactory final : public ICSNestedSQLGeneratorFactory {
public:
    explicit CSNestedSQLGeneratorFactory(ICSAppFactory* appFactory);
    ICSNestedSQLGenerator* create(CMSQLGenParam* param, std::int32_t objectType) override;
    void registerGenerator(std::int32_t objectType, CSNestedSQLGeneratorMaker maker) {
        m_makers.set(objectType, maker);
    }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSNestedSQLGeneratorMaker> m_makers;
};

// Makers for generators built with the whole block and with the server version alone.
template <class Generator, class Interface>
Interface* makeWithParam(ICSAppFactory* appFactory, CMSQLGenParam* param) {
    return new Generator(appFactory, param);
}
template <class Generator, class Interface>
Interface* makeWithVersion(ICSAppFactory* appFactory, CMSQLGenParam* param) {
    return new Generator(appFactory, static_cast<std::int64_t>(param->serverVersionNumber));
}
