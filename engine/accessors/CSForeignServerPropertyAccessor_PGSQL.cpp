// Foreign servers, user mappings and their options by property id.
#include "engine/accessors/CSForeignServerPropertyAccessor_PGSQL.h"

#include <string>

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMForeignServer_PGSQL.h"

namespace {

using Server = CMForeignServer_PGSQL;
using Mapping = CMForeignServerUserMapping_PGSQL;
using Option = CMOptionEntry_PGSQL;
namespace Rule = CSPropertyRule;

// Writes a field that an option mirrors. An option the model makes for the value is a part of the owner's tree
// from then on, so it takes the owner's lock owner: an accessor on the option locks what one on the owner locks.
template <class Owner, void (Owner::*Setter)(const std::string&)>
void setMirrored(CMObject* model, const std::string& value) {
    auto& owner = *static_cast<Owner*>(model);
    const auto before = owner.getOptions()->count();
    (owner.*Setter)(value);
    for (auto i = before; i < owner.getOptions()->count(); ++i) {
        owner.getOptions()->at(i)->setLockOwner(owner.getLockOwner());
    }
}

template <class Owner, std::string (Owner::*Getter)() const, void (Owner::*Setter)(const std::string&)>
struct MirroredHooks {
    static constexpr CSPropertyHooks hooks{
        .getText = [](CMObject* m) { return (static_cast<Owner*>(m)->*Getter)(); },
        .setText = &setMirrored<Owner, Setter>,
    };
};

// An option list: index -1 merges the option by name through the owner's addOption, which disposes of an option
// it merged into a listed one; any other index places it without looking at names.
template <class Owner>
constexpr CSPropertyHooks optionListHooks() {
    constexpr auto list = [](Owner& m) { return m.getOptions(); };
    CSPropertyHooks hooks = rows::listHooks<Owner>(list);
    hooks.merge = [](CMObject* m, CMObject* option) {
        using Entry = rows::ElementOf<typename Owner::OptionList>;
        static_cast<Owner*>(m)->addOption(static_cast<Entry*>(option));
    };
    return hooks;
}

constexpr CSPropertyHooks kServerOptionHooks = optionListHooks<Server>();
constexpr CSPropertyHooks kMappingOptionHooks = optionListHooks<Mapping>();
constexpr CSPropertyHooks kNameOnServerWritten{
    .setText = [](CMObject* m, const std::string& value) { static_cast<Server*>(m)->oldName = value; }};

constexpr std::uint32_t kPart = Rule::Owned | Rule::Parented;

const CSPropertyRow kServerRows[] = {
    rows::field<Server>(0, [](Server& m) -> auto& { return m.name; }),
    rows::computed(1, CSPropertyKind::String, &kNameOnServerWritten),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Server>(3, [](Server& m) -> auto& { return m.oid; }),
    rows::computed(4, CSPropertyKind::Bool, &rows::kSystemItemHooks, Rule::ReadOnly),
    rows::field<Server>(5, [](Server& m) -> auto& { return m.owner; }),
    rows::field<Server>(6, [](Server& m) -> auto& { return m.acl; }),
    rows::field<Server>(7, [](Server& m) -> auto& { return m.comment; }),
    rows::field<Server>(8, [](Server& m) -> auto& { return m.wrapper; }),
    rows::computed(9, CSPropertyKind::String, &MirroredHooks<Server, &Server::getHost, &Server::setHost>::hooks),
    rows::computed(10, CSPropertyKind::String, &MirroredHooks<Server, &Server::getPort, &Server::setPort>::hooks),
    rows::computed(11, CSPropertyKind::String, &MirroredHooks<Server, &Server::getDbName, &Server::setDbName>::hooks),
    rows::computed(12, CSPropertyKind::ObjectList, &kServerOptionHooks, kPart),
    rows::field<Server>(13, [](Server& m) -> auto& { return m.optionsText; }),
    rows::field<Server>(14, [](Server& m) -> auto& { return m.serverType; }),
    rows::field<Server>(15, [](Server& m) -> auto& { return m.serverVersion; }),
    rows::objects<Server>(16, [](Server& m) { return m.getUserMappings(); }, kPart),
};

const CSPropertyRow kMappingRows[] = {
    rows::field<Mapping>(0, [](Mapping& m) -> auto& { return m.name; }),
    rows::readOnly<Mapping>(1, [](Mapping& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::computed(3, CSPropertyKind::String, &MirroredHooks<Mapping, &Mapping::getUser, &Mapping::setUser>::hooks),
    rows::computed(4, CSPropertyKind::String,
                   &MirroredHooks<Mapping, &Mapping::getPassword, &Mapping::setPassword>::hooks),
    rows::computed(5, CSPropertyKind::ObjectList, &kMappingOptionHooks, kPart),
};

const CSPropertyRow kOptionRows[] = {
    rows::field<Option>(0, [](Option& m) -> auto& { return m.name; }),
    rows::field<Option>(1, [](Option& m) -> auto& { return m.oldName; }),
    rows::computed(2, CSPropertyKind::String, &rows::kDisplayNameHooks, Rule::ReadOnly),
    rows::field<Option>(3, [](Option& m) -> auto& { return m.value; }),
};

}  // namespace

std::span<const CSPropertyRow> CSForeignServerPropertyAccessor_PGSQL::properties() const { return kServerRows; }

std::span<const CSPropertyRow> CSForeignServerUserMappingPropertyAccessor_PGSQL::properties() const {
    return kMappingRows;
}

std::span<const CSPropertyRow> CSForeignServerOptionPropertyAccessor_PGSQL::properties() const { return kOptionRows; }

std::span<const CSPropertyRow> CSForeignServerUserMappingOptionPropertyAccessor_PGSQL::properties() const {
    return kOptionRows;
}
