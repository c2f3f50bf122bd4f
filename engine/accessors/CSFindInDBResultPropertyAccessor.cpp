// Find results and their contents by property id.
#include "engine/accessors/CSFindInDBResultPropertyAccessor.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/tools/CMFindInDBForm.h"

namespace {

using Result = CMFindInDBResult;
using Content = CMFindInDBResultContent;

const CSPropertyRow kResultRows[] = {
    rows::field<Result>(0, [](Result& m) -> auto& { return m.name; }),
    rows::field<Result>(1, [](Result& m) -> auto& { return m.matchedCount; }),
    rows::objectGetter<Result>(2, [](Result& m) { return m.object; }),
    rows::field<Result>(3, [](Result& m) -> auto& { return m.propertyType; }),
    rows::field<Result>(4, [](Result& m) -> auto& { return m.text; }),
    rows::objects<Result>(5, [](Result& m) { return m.getContents(); }, CSPropertyRule::ReadOnly),
};

const CSPropertyRow kContentRows[] = {
    rows::field<Content>(0, [](Content& m) -> auto& { return m.name; }),
    rows::field<Content>(1, [](Content& m) -> auto& { return m.content; }),
    rows::field<Content>(2, [](Content& m) -> auto& { return m.highlightStart; }),
    rows::field<Content>(3, [](Content& m) -> auto& { return m.highlightLength; }),
    rows::objectGetter<Content>(4, [](Content& m) { return m.object; }),
    rows::field<Content>(5, [](Content& m) -> auto& { return m.propertyType; }),
};

}  // namespace

std::span<const CSPropertyRow> CSFindInDBResultPropertyAccessor::properties() const { return kResultRows; }

std::span<const CSPropertyRow> CSFindInDBResultContentPropertyAccessor::properties() const { return kContentRows; }
