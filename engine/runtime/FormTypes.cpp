// Words of the form kinds, routine-parameter modes and storage locations, both ways.
#include "engine/runtime/FormTypes.h"

#include <iterator>

#include "engine/runtime/WordTable.h"

namespace {

#define CORELLINE_FORM_TYPE_ROW(word, code) {code, #word},
constexpr WordTable::Entry kFormTypes[] = {CORELLINE_FORM_TYPES(CORELLINE_FORM_TYPE_ROW)};
#undef CORELLINE_FORM_TYPE_ROW

constexpr WordTable::Entry kParameterModes[] = {
    {ParameterMode::None, "None"},         {ParameterMode::In, "In"},
    {ParameterMode::Out, "Out"},           {ParameterMode::InOut, "InOut"},
    {ParameterMode::Variadic, "Variadic"}, {ParameterMode::Table, "Table"},
};

constexpr WordTable::Entry kStorageLocations[] = {
    {StorageLocation::Local, "Local"},
    {StorageLocation::Cloud, "Cloud"},
};

const WordTable& formTypes() {
    static const WordTable words(kFormTypes, std::size(kFormTypes));
    return words;
}

const WordTable& parameterModes() {
    static const WordTable words(kParameterModes, std::size(kParameterModes));
    return words;
}

const WordTable& storageLocations() {
    static const WordTable words(kStorageLocations, std::size(kStorageLocations));
    return words;
}

}  // namespace

std::string formTypeName(int code) { return formTypes().name(code); }
int formTypeFromName(const std::string& name) { return formTypes().parse(name, FormType::Fallback); }

std::string parameterModeName(int mode) { return parameterModes().name(mode); }
int parameterModeFromName(const std::string& name) { return parameterModes().parse(name, ParameterMode::None); }

std::string storageLocationName(int location) { return storageLocations().name(location); }
int storageLocationFromName(const std::string& name) { return storageLocations().parse(name, StorageLocation::Local); }
