// Builders of property-table rows: a row names a field through a captureless lambda that answers a reference to
// it, and the builder derives the value kind from the field's type.
//
//   static const CSPropertyRow kRows[] = {
//       rows::field<CMSSL>(0, [](CMSSL& m) -> auto& { return m.useAuthentication; }),
//       rows::objects<CMProject>(11, [](CMProject& m) { return m.getModels(); }, CSPropertyRule::Parented),
//   };
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/accessors/CSPropertyAccessor.h"
#include "engine/model/CMBookmarkedPath.h"
#include "engine/runtime/CODateTime.h"
#include "engine/runtime/CMObject.h"

namespace rows {

template <class T>
constexpr CSPropertyKind kindOf() {
    if constexpr (std::is_same_v<T, bool>) return CSPropertyKind::Bool;
    else if constexpr (std::is_same_v<T, std::string>) return CSPropertyKind::String;
    else if constexpr (std::is_same_v<T, std::uint8_t>) return CSPropertyKind::Byte;
    else if constexpr (std::is_same_v<T, std::uint16_t>) return CSPropertyKind::UShort;
    else if constexpr (std::is_same_v<T, std::int32_t>) return CSPropertyKind::Int;
    else if constexpr (std::is_same_v<T, std::uint32_t>) return CSPropertyKind::UInt;
    else if constexpr (std::is_same_v<T, std::int64_t>) return CSPropertyKind::Int64;
    else if constexpr (std::is_same_v<T, std::uint64_t>) return CSPropertyKind::UInt64;
    else if constexpr (std::is_same_v<T, double>) return CSPropertyKind::Double;
    else if constexpr (std::is_same_v<T, CMBookmarkedPath>) return CSPropertyKind::Data;
    else if constexpr (std::is_same_v<T, std::vector<std::string>>) return CSPropertyKind::StringList;
    else static_assert(sizeof(T) == 0, "no property kind for this field type");
}

// A plain field: the lambda answers a reference to it.
template <class Model, class F>
CSPropertyRow field(std::int32_t id, F, std::uint32_t rules = 0) {
    static_assert(std::is_empty_v<F>, "rows name their field through a captureless lambda");
    using Field = std::remove_cvref_t<decltype(F{}(std::declval<Model&>()))>;
    return CSPropertyRow{id, kindOf<Field>(), rules,
                         [](CMObject* model) -> void* { return &F{}(*static_cast<Model*>(model)); }, nullptr};
}

// Hooks shared by many tables: the display name a named object's naming operation gives (read only), and the
// virtual group an object is filed under (a reference: only a CMVirtualGroup is taken, and it keeps its own tree).
extern const CSPropertyHooks kDisplayNameHooks;
extern const CSPropertyHooks kVirtualGroupHooks;
// Whether the object is a built-in object of its server, as the model's own test answers it (read only; false for
// an object that makes no such test).
extern const CSPropertyHooks kSystemItemHooks;
// A saved file's (CMFile) size and path, through the file class's own operations.
extern const CSPropertyHooks kFileSizeHooks;
extern const CSPropertyHooks kFilePathHooks;

// A date and time as the file accessors answer it: "%Y-%m-%d %H:%M:%S".
std::string dateTimeText(const CODateTime& date);

// A read-only field.
template <class Model, class F>
CSPropertyRow readOnly(std::int32_t id, F f) {
    return field<Model>(id, f, CSPropertyRule::ReadOnly);
}

// A row whose value is computed or written by its hooks (the kind says which hooks it uses).
inline CSPropertyRow computed(std::int32_t id, CSPropertyKind kind, const CSPropertyHooks* hooks,
                              std::uint32_t rules = 0) {
    return CSPropertyRow{id, kind, rules, nullptr, hooks};
}

template <class Element>
bool isA(CMObject* object) {
    return dynamic_cast<Element*>(object) != nullptr;
}

template <class Model, class Element, class F>
struct ReferenceHooks {
    static constexpr CSPropertyHooks hooks{
        .accepts = &isA<Element>,
        .getRef = [](CMObject* model) -> CMObject* { return F{}(*static_cast<Model*>(model)); },
        .setRef = [](CMObject* model, CMObject* element) {
            F{}(*static_cast<Model*>(model)) = dynamic_cast<Element*>(element);
        },
    };
};

// One object held in a pointer field of class Element: the lambda answers a reference to the pointer. Set takes
// only an Element (rules decide about null and ownership).
template <class Model, class F>
CSPropertyRow reference(std::int32_t id, F, std::uint32_t rules = 0) {
    using Pointer = std::remove_cvref_t<decltype(F{}(std::declval<Model&>()))>;
    using Element = std::remove_pointer_t<Pointer>;
    return CSPropertyRow{id, CSPropertyKind::Object, rules, nullptr, &ReferenceHooks<Model, Element, F>::hooks};
}

// One object that is read only: the lambda answers it.
template <class Model, class F>
struct GetterHooks {
    static constexpr CSPropertyHooks hooks{
        .getRef = [](CMObject* model) -> CMObject* { return F{}(*static_cast<Model*>(model)); },
    };
};

template <class Model, class F>
CSPropertyRow objectGetter(std::int32_t id, F) {
    return CSPropertyRow{id, CSPropertyKind::Object, CSPropertyRule::ReadOnly, nullptr, &GetterHooks<Model, F>::hooks};
}

template <class List>
using ElementOf = std::remove_pointer_t<std::remove_cvref_t<decltype(*std::declval<List&>().begin())>>;

template <class Model, class F>
struct ListHooks {
    using List = std::remove_pointer_t<decltype(F{}(std::declval<Model&>()))>;
    using Element = ElementOf<List>;
    static List& list(CMObject* model) { return *F{}(*static_cast<Model*>(model)); }

    static constexpr CSPropertyHooks hooks{
        .accepts = &isA<Element>,
        .count = [](CMObject* model) { return static_cast<std::int32_t>(list(model).count()); },
        .at = [](CMObject* model, std::int32_t index) -> CMObject* {
            return list(model).at(static_cast<std::uint64_t>(index));
        },
        .insert = [](CMObject* model, CMObject* element, std::int32_t index) {
            auto* typed = dynamic_cast<Element*>(element);
            if (index < 0) {
                list(model).add(typed);
            } else {
                list(model).insert(static_cast<std::uint64_t>(index), typed);
            }
        },
        .remove = [](CMObject* model, CMObject* element) { list(model).remove(dynamic_cast<Element*>(element)); },
        .removeAt = [](CMObject* model, std::int32_t index) {
            list(model).removeAt(static_cast<std::uint64_t>(index));
        },
    };
};

// An object list (a COList of Element pointers): the lambda answers a pointer to it. Inserts take only an Element.
template <class Model, class F>
CSPropertyRow objects(std::int32_t id, F, std::uint32_t rules = 0) {
    return CSPropertyRow{id, CSPropertyKind::ObjectList, rules, nullptr, &ListHooks<Model, F>::hooks};
}

// An object list whose rows need one further hook: the list's hooks with the given changes.
template <class Model, class F>
constexpr CSPropertyHooks listHooks(F) {
    return ListHooks<Model, F>::hooks;
}

}  // namespace rows
