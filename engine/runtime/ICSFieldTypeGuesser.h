// The field-type guesser: proposes a column's type, length and decimals from the column's name, for designers
// and importers that make a column whose type is still empty.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/CSMakerRegistry.h"
#include "engine/runtime/ICSAppFactory.h"

class ICSFieldTypeGuesser {
public:
    virtual ~ICSFieldTypeGuesser() = default;
    virtual std::string guessFieldType(const std::string& fieldName) = 0;
    // -1 when the type takes no length (or decimals).
    virtual std::int32_t guessFieldLength(const std::string& typeName) = 0;
    virtual std::int32_t guessFieldScale(const std::string& typeName) = 0;
};

// Makes the guesser of one database kind, owned by the caller.
using CSFieldTypeGuesserMaker = ICSFieldTypeGuesser* (*)(ICSAppFactory* appFactory);

class ICSFieldTypeGuesserFactory : public ICSFactory {
public:
    // A new guesser owned by the caller, or null for a database kind without one.
    virtual ICSFieldTypeGuesser* create(std::int32_t databaseType) = 0;
    // Serves the database kind with the maker from now on (a null maker stops serving it).
    virtual void registerGuesser(std::int32_t databaseType, CSFieldTypeGuesserMaker maker) = 0;
};

class CSFieldTypeGuesserFactory final : public ICSFieldTypeGuesserFactory {
public:
    explicit CSFieldTypeGuesserFactory(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ICSFieldTypeGuesser* create(std::int32_t databaseType) override {
        const CSFieldTypeGuesserMaker maker = m_makers.find(databaseType);
        return maker != nullptr ? maker(m_appFactory) : nullptr;
    }
    void registerGuesser(std::int32_t databaseType, CSFieldTypeGuesserMaker maker) override {
        m_makers.set(databaseType, maker);
    }

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSFieldTypeGuesserMaker> m_makers;
};
