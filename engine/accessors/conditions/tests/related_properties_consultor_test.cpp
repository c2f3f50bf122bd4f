// The related-properties consultor: version support narrowed by the kind's conditions, for unit objects and end
// to end against the sandbox server's own type OIDs and version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "engine/accessors/conditions/CSRelatedPropertiesConsultor.h"
#include "engine/accessors/versions/CSVersionPropertySupportFactory.h"
#include "engine/model/CMSQLGenParam.h"
#include "engine/model/CMSequence_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/CMTableField_PGSQL.h"
#include "engine/model/CMTable_PGSQL.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "tests/support/PgFixture.h"

namespace corelline::test {
namespace {

using Ids = std::set<std::int32_t>;

std::unique_ptr<ICSRelatedPropertiesConsultor> consultorFor(std::int32_t objectType, CMSQLGenParam* param) {
    return std::unique_ptr<ICSRelatedPropertiesConsultor>(
        CSAppFactory::instance()->getRelatedPropertiesConsultorFactory()->createRelatedPropertiesConsultor(objectType,
                                                                                                          param));
}

CMSQLGenParam paramFor(std::uint64_t version) {
    CMSQLGenParam param;
    param.serverType = 2;
    param.serverVersionNumber = version;
    param.setServerVersion(static_cast<int>(version));
    return param;
}

Ids versionSupported(std::int32_t objectType, CMSQLGenParam& param) {
    std::unique_ptr<ICSVersionPropertySupport> support(
        CSAppFactory::instance()->getVersionPropertySupportFactory()->createVersionPropertySupport(objectType, &param));
    return support->obtainSupportedProperties();
}

TEST(RelatedPropertiesConsultor, AKindWithoutProviderKeepsItsVersionSet) {
    CMSQLGenParam param = paramFor(150000);
    CMSequence_PGSQL sequence;
    auto consultor = consultorFor(ObjectType::CMSequence_PGSQL, &param);
    EXPECT_EQ(consultor->consultSupportedProperties(&sequence), versionSupported(ObjectType::CMSequence_PGSQL, param));
    EXPECT_EQ(consultor->consultValueListProperties(&sequence), versionSupported(ObjectType::CMSequence_PGSQL, param));
}

TEST(RelatedPropertiesConsultor, AKindWithoutVersionSupportOrNoObjectAnswersTheEmptySet) {
    CMSQLGenParam param = paramFor(150000);
    CMServer_PGSQL server;
    auto consultor = consultorFor(ObjectType::CMServer_PGSQL, &param);
    EXPECT_EQ(consultor->consultSupportedProperties(&server), Ids{});
    EXPECT_EQ(consultor->consultValueListProperties(&server), Ids{});
    EXPECT_EQ(consultor->consultSupportedProperties(nullptr), Ids{});
    EXPECT_EQ(consultor->consultValueListProperties(nullptr), Ids{});
    CMTableField_PGSQL field;
    EXPECT_EQ(consultorFor(ObjectType::CMTableField_PGSQL, nullptr)->consultSupportedProperties(&field), Ids{});
}

// A bytea column offers no length, scale or collation though the version has them; one consultor answers for
// any kind, whatever type it was made for.
TEST(RelatedPropertiesConsultor, DropsIdsWhoseConditionFailsAndAnswersTheSameForAnyRequestedType) {
    CMSQLGenParam param = paramFor(150000);
    CMTable_PGSQL table(ObjectType::CMTableNormal_PGSQL);
    auto* field = new CMTableField_PGSQL();
    field->typeName = "bytea";
    field->length = 5;
    table.insertField(field, -1);

    const Ids version = versionSupported(ObjectType::CMTableField_PGSQL, param);
    ASSERT_TRUE(version.contains(8) && version.contains(9) && version.contains(11));
    for (std::int32_t requestedType : {ObjectType::CMTableField_PGSQL, ObjectType::CMView_PGSQL, 2}) {
        auto consultor = consultorFor(requestedType, &param);
        const Ids supported = consultor->consultSupportedProperties(field);
        for (std::int32_t id : {8, 9, 11, 12, 5, 6, 18, 19, 20}) {
            EXPECT_FALSE(supported.contains(id)) << id;
        }
        EXPECT_TRUE(supported.contains(13) && supported.contains(15)) << "ids without a failing condition stay";
        const Ids values = consultor->consultValueListProperties(field);
        EXPECT_TRUE(std::includes(supported.begin(), supported.end(), values.begin(), values.end()));
        EXPECT_TRUE(std::includes(version.begin(), version.end(), supported.begin(), supported.end()));
    }
}

class RelatedPropertiesOnServer : public PgTest {};

// The sandbox's own type OIDs and version, a server model whose last system OID is 16383, and one column of each
// kind: a built-in varchar and numeric, a domain and an enum made in the scratch schema.
TEST_F(RelatedPropertiesOnServer, ColumnsOfBuiltinAndUserTypesGetTheirLengthScaleCollationAndTypeText) {
    exec("CREATE DOMAIN short_text AS varchar(10)");
    exec("CREATE TYPE mood AS ENUM ('sad', 'happy')");
    PgResult oids = exec("SELECT 'varchar'::regtype::oid, 'numeric'::regtype::oid, 'short_text'::regtype::oid, "
                         "'mood'::regtype::oid, current_setting('server_version_num')::int");
    ASSERT_EQ(PQntuples(oids.get()), 1);
    auto value = [&](int column) { return std::strtoll(PQgetvalue(oids.get(), 0, column), nullptr, 10); };
    const std::uint64_t version = static_cast<std::uint64_t>(value(4));
    ASSERT_GE(version, 100000u);

    CMServer_PGSQL server;
    server.lastSystemOID = 16383;
    server.serverVersion = static_cast<std::int32_t>(version);
    auto* table = new CMTable_PGSQL(ObjectType::CMTableNormal_PGSQL);
    table->setParent(&server);
    std::unique_ptr<CMTable_PGSQL> ownedTable(table);
    auto addColumn = [&](const char* type, std::int64_t oid, std::int32_t length, std::int32_t scale) {
        auto* field = new CMTableField_PGSQL();
        field->typeName = type;
        field->typeOid = oid;
        field->length = length;
        field->scale = scale;
        table->insertField(field, -1);
        return field;
    };
    CMTableField_PGSQL* varcharColumn = addColumn("varchar", value(0), 20, 0);
    CMTableField_PGSQL* numericColumn = addColumn("numeric", value(1), 10, 2);
    CMTableField_PGSQL* domainColumn = addColumn("(Domain)", value(2), 10, 0);
    CMTableField_PGSQL* enumColumn = addColumn("(Type)", value(3), -1, 0);
    ASSERT_GT(value(2), 16383) << "types made by the test are user types";

    CMSQLGenParam param = paramFor(version);
    auto consultor = consultorFor(ObjectType::CMTableField_PGSQL, &param);
    struct Expected {
        CMTableField_PGSQL* column;
        const char* what;
        bool typeTextCounts, length, scale, collation;
    };
    for (const Expected& e : {Expected{varcharColumn, "varchar(20)", true, true, false, true},
                              Expected{numericColumn, "numeric(10,2)", true, true, true, false},
                              Expected{domainColumn, "domain", false, false, false, true},
                              Expected{enumColumn, "enum", false, false, false, true}}) {
        const Ids supported = consultor->consultSupportedProperties(e.column);
        const Ids values = consultor->consultValueListProperties(e.column);
        EXPECT_TRUE(supported.contains(4)) << e.what;
        EXPECT_EQ(values.contains(4), e.typeTextCounts) << e.what;
        EXPECT_EQ(supported.contains(8), e.length) << e.what;
        EXPECT_EQ(supported.contains(9), e.scale) << e.what;
        EXPECT_EQ(supported.contains(11), e.collation) << e.what;
        EXPECT_TRUE(std::includes(supported.begin(), supported.end(), values.begin(), values.end())) << e.what;
    }
}

}  // namespace
}  // namespace corelline::test
