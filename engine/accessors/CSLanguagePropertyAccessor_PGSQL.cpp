// Procedural languages by property id.
#include "engine/accessors/CSLanguagePropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMLanguage_PGSQL.h"

namespace {

using Language = CMLanguage_PGSQL;
namespace Rule = CSPropertyRule;

// Built in only inside a database, by the OID rule.
constexpr CSPropertyHooks kSystemLanguage{
    .getFlag = [](CMObject* m) {
        const auto* language = static_cast<Language*>(m);
        return language->getCatalog() != nullptr && language->isSystemItem();
    },
};

const CSPropertyRow kLanguageRows[] = {
    rows::field<Language>(0, [](Language& m) -> auto& { return m.name; }),
    rows::field<Language>(1, [](Language& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Language>(3, [](Language& m) -> auto& { return m.oid; }),
    rows::computed(4, CSPropertyKind::Bool, &kSystemLanguage, Rule::ReadOnly),
    rows::field<Language>(5, [](Language& m) -> auto& { return m.owner; }),
    rows::field<Language>(6, [](Language& m) -> auto& { return m.acl; }),
    rows::field<Language>(7, [](Language& m) -> auto& { return m.comment; }),
    rows::field<Language>(8, [](Language& m) -> auto& { return m.handlerSchema; }),
    rows::field<Language>(9, [](Language& m) -> auto& { return m.handler; }),
    rows::field<Language>(10, [](Language& m) -> auto& { return m.validatorSchema; }),
    rows::field<Language>(11, [](Language& m) -> auto& { return m.validator; }),
    rows::field<Language>(12, [](Language& m) -> auto& { return m.isTrusted; }),
};

}  // namespace

std::span<const CSPropertyRow> CSLanguagePropertyAccessor_PGSQL::properties() const { return kLanguageRows; }
