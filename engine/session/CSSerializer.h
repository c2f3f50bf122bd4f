// The shared serializer that most object services inherit, and the factory that hands out the serializer part of
// the service of an object-type code.
#pragma once

#include "engine/formats/ICSSerializer.h"
#include "engine/runtime/CSMakerRegistry.h"

// Writes {"Name", "ObjectType"[, "Path"]}: the name, the stored word of the object-type code and, for objects kept
// as files, the path. Reading makes the object through the object factory and gives it only name and path.
class CSSerializer : public ICSSerializer {
public:
    explicit CSSerializer(ICSAppFactory* appFactory) : m_appFactory(appFactory) {}
    ~CSSerializer() override = default;

    COJson* serialize(CMBase* object) override;
    CMBase* deserialize(ICOJsonValue* value) override;

protected:
    ICSAppFactory* m_appFactory;  // not owned
};

class CSSerializerFactory final : public ICSSerializerFactory {
public:
    explicit CSSerializerFactory(ICSAppFactory* appFactory);

    ICSSerializer* create(std::int32_t objectType) override;
    void registerSerializer(std::int32_t objectType, CSSerializerMaker maker) override;

private:
    ICSAppFactory* m_appFactory;  // not owned
    CSMakerRegistry<CSSerializerMaker> m_makers;
};
