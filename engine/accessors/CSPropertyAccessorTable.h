// The engine's accessors by the object-type code of the model class they serve.
#pragma once

#include <cstdint>
#include <span>

#include "engine/accessors/ICSPropertyAccessor.h"

struct CSPropertyAccessorTableRow {
    std::int32_t objectType;
    CSPropertyAccessorMaker maker;
};

// Every code the engine serves; a part that brings an accessor adds its rows.
std::span<const CSPropertyAccessorTableRow> propertyAccessorTable();

// The accessor of a record model (CMStruct) whose code has no accessor of its own.
ICSPropertyAccessor* makeStructPropertyAccessor(ICSAppFactory* appFactory, CMObject* object);
