// CMTypeComposite_PGSQL: a composite type (code 517) with its attributes (CMTypeCompositeMember_PGSQL, code 518)
// in the attribute order of the type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/CMOwnedList.h"
#include "engine/model/CMTypeBase_PGSQL.h"

// One attribute of a composite type. It is no database object of its own: it answers database kind 0, and its
// property ids 1 and 2 are members, not oldName and the display name.
class CMTypeCompositeMember_PGSQL : public CMBase {
public:
    enum Property : int {
        PropName = 0,             // string
        PropDataType = 1,         // string
        PropTypeSchema = 2,       // string
        PropTypeName = 3,         // string
        PropLength = 4,           // int
        PropScale = 5,            // int
        PropDimensions = 6,       // int
        PropCollationSchema = 7,  // string
        PropCollation = 8,        // string
    };

    CMTypeCompositeMember_PGSQL();
    // Names, parent link and every member; no virtual group.
    CMTypeCompositeMember_PGSQL* copy() const override;

    // A built-in type name, or the marker "(Type)" or "(Domain)" (read ignoring ASCII case) for a user-defined
    // type or a domain named by typeSchema and typeName.
    std::string dataType;
    std::string typeSchema;
    std::string typeName;
    // -1 when not given.
    std::int32_t length = -1;
    std::int32_t scale = -1;
    std::int32_t dimensions = -1;
    std::string collationSchema;
    std::string collation;

protected:
    CMTypeCompositeMember_PGSQL(const CMTypeCompositeMember_PGSQL& other) = default;
};

class CMTypeComposite_PGSQL : public CMTypeBase_PGSQL {
public:
    // The attributes take id 37 of the composite accessor; the ids CMType_PGSQL gives from 37 on move up by one
    // there.
    enum CompositeProperty : int { PropMembers = 37 };

    using MemberList = COObjectList<CMTypeCompositeMember_PGSQL>;

    CMTypeComposite_PGSQL();
    ~CMTypeComposite_PGSQL() override;

    // The attributes in order; they stay owned by the type.
    std::vector<CMObject*> getSubObjects() const override;
    // Code, names, parent link, virtual group, every member and a copy of every attribute (with the copy as
    // parent).
    CMTypeComposite_PGSQL* copy() const override;

    MemberList* getMembers() const { return members_.get(); }
    // The type owns an attribute it is given and becomes its parent. A null attribute is ignored.
    void addMember(CMTypeCompositeMember_PGSQL* member);
    // A negative index (or one at or beyond the count) appends, any other inserts before that attribute.
    void insertMember(CMTypeCompositeMember_PGSQL* member, int index);
    // Takes the first occurrence out without deleting it; the caller owns it afterwards.
    void removeMember(CMTypeCompositeMember_PGSQL* member) { members_->remove(member); }
    // Empties the list without deleting the attributes.
    void clearMembers() { members_->clear(); }

protected:
    CMTypeComposite_PGSQL(const CMTypeComposite_PGSQL& other) = default;

private:
    CMOwnedList<CMTypeCompositeMember_PGSQL> members_;
};
