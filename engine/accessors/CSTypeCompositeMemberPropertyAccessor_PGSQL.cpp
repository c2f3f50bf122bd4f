// Composite-type attributes by property id.
#include "engine/accessors/CSTypeCompositeMemberPropertyAccessor_PGSQL.h"

#include "engine/accessors/CSPropertyRows.h"
#include "engine/model/CMTypeComposite_PGSQL.h"

namespace {

using Member = CMTypeCompositeMember_PGSQL;

const CSPropertyRow kMemberRows[] = {
    rows::field<Member>(0, [](Member& m) -> auto& { return m.name; }),
    rows::field<Member>(1, [](Member& m) -> auto& { return m.dataType; }),
    rows::field<Member>(2, [](Member& m) -> auto& { return m.typeSchema; }),
    rows::field<Member>(3, [](Member& m) -> auto& { return m.typeName; }),
    rows::field<Member>(4, [](Member& m) -> auto& { return m.length; }),
    rows::field<Member>(5, [](Member& m) -> auto& { return m.scale; }),
    rows::field<Member>(6, [](Member& m) -> auto& { return m.dimensions; }),
    rows::field<Member>(7, [](Member& m) -> auto& { return m.collationSchema; }),
    rows::field<Member>(8, [](Member& m) -> auto& { return m.collation; }),
};

}  // namespace

std::span<const CSPropertyRow> CSTypeCompositeMemberPropertyAccessor_PGSQL::properties() const {
    return kMemberRows;
}
