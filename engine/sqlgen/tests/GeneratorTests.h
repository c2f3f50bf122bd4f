// What the generator tests share: the application factory and the message of a refused object.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ICSErrorCenter.h"
#include "engine/sqlgen/ICSSQLGenerator.h"
#include "engine/sqltext/CMSQLs.h"

namespace corelline::test {

inline ICSAppFactory* app() { return CSAppFactory::instance(); }

// The message of a refusal, taken out of the error centre; empty when the number names none.
inline std::string takeRefusal(std::int32_t number) {
    std::string code;
    std::string message;
    app()->getErrorCenterFactory()->getShared()->takeError(number, code, message);
    return message;
}

// Whether an element generator writes nothing when asked to add, change, rename or drop its element, or to define
// an object of another kind.
inline bool writesOnlyDefinitions(ICSNestedSQLGenerator& generator, CMBase* element, CMBase* otherKind) {
    CMSQLs output;
    generator.obtainDefinitionSQL(otherKind, nullptr, {0}, {}, output);
    generator.obtainAddSQL(element, nullptr, {0}, {}, output);
    generator.obtainAlterSQLs(element, element, {0}, {}, output);
    generator.obtainRenameSQL(element, element, {0}, {}, output);
    generator.obtainDropSQL(element, output);
    return !output.hasSQL();
}

}  // namespace corelline::test
