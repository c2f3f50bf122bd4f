// Small pieces the kinds' own JSON forms share: writing a text member and making the described object.
#pragma once

#include <cstdint>
#include <string>

#include "engine/formats/COJson.h"
#include "engine/runtime/ICSAppFactory.h"
#include "engine/runtime/ICSObjectFactory.h"

// Adds the member with the text as its string value; the document adopts the value.
inline void addJsonString(COJson& document, const char* member, const std::string& text) {
    auto* value = new COJsonValue(&document);
    value->setString(text);
    document.setMember(member, value);
}

// A new object of the code from the object factory when it is a Model; null (and nothing left behind) otherwise.
template <class Model>
Model* createModelObject(ICSAppFactory* appFactory, std::int32_t objectType) {
    CMObject* made = appFactory->getObjectFactory()->createObject(objectType);
    auto* object = dynamic_cast<Model*>(made);
    if (object == nullptr) delete made;
    return object;
}
