// Services of casts, conversions, languages, databases and data-model files: the cast's JSON form, starting values,
// used names, the database's object path and the model file's path.
#include "engine/session/services/CSCast_PGSQL.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/formats/COJson.h"
#include "engine/formats/ICSSerializer.h"
#include "engine/model/CMCast_PGSQL.h"
#include "engine/model/CMCatalog_PGSQL.h"
#include "engine/model/CMContext.h"
#include "engine/model/CMConversion_PGSQL.h"
#include "engine/model/CMLanguage_PGSQL.h"
#include "engine/model/CMModel.h"
#include "engine/model/CMProject.h"
#include "engine/model/CMSchema_PGSQL.h"
#include "engine/model/CMServer_PGSQL.h"
#include "engine/model/ICSObjectValuePreparator.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"
#include "engine/session/services/tests/ObjectServiceTest.h"

namespace corelline::test {
namespace {

using CastServicesTest = ObjectServiceTest;

TEST_F(CastServicesTest, CastJsonGoldenTextAndItsReading) {
    CMCast_PGSQL cast;
    cast.name = "int4 AS text";
    cast.sourceTypeSchema = "pg_catalog";
    cast.sourceType = "int4";
    cast.targetTypeSchema = "my \"schema\"";
    cast.targetType = "text";
    cast.function = "f";
    auto json = serializer(ObjectType::CMCast_PGSQL);
    ASSERT_NE(json, nullptr);
    std::unique_ptr<COJson> document(json->serialize(&cast));
    EXPECT_EQ(document->toString(),
              R"({"Name":"int4 AS text","ObjectType":"Cast_PGSQL","SourceTypeSchema":"pg_catalog",)"
              R"("SourceType":"int4","TargetTypeSchema":"my \"schema\"","TargetType":"text"})");

    std::unique_ptr<CMBase> back(json->deserialize(document.get()));
    auto* read = dynamic_cast<CMCast_PGSQL*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name, "int4 AS text");
    EXPECT_EQ(read->sourceTypeSchema, "pg_catalog");
    EXPECT_EQ(read->sourceType, "int4");
    EXPECT_EQ(read->targetTypeSchema, "my \"schema\"");
    EXPECT_EQ(read->targetType, "text");
    EXPECT_EQ(read->function, "");
    EXPECT_EQ(read->getParent(), nullptr);

    struct Case {
        const char* text;
        bool made;
    };
    const std::string members = R"("Name":"c","SourceTypeSchema":"a","SourceType":"b","TargetTypeSchema":"c")";
    for (const Case& c : {Case{R"({"Name":"c","ObjectType":"cast_pgsql","SourceTypeSchema":"a","SourceType":"b",)"
                               R"("TargetTypeSchema":"c","TargetType":"d"})",
                               true},
                          Case{R"({"Name":"c","ObjectType":"Cast_PGSQL","SourceTypeSchema":"a","SourceType":"b",)"
                               R"("TargetType":"d"})",
                               false},
                          Case{R"({"Name":"c","ObjectType":"Conversion_PGSQL","SourceTypeSchema":"a",)"
                               R"("SourceType":"b","TargetTypeSchema":"c","TargetType":"d"})",
                               false},
                          Case{R"({"ObjectType":"Cast_PGSQL","SourceTypeSchema":"a","SourceType":"b",)"
                               R"("TargetTypeSchema":"c","TargetType":"d"})",
                               false},
                          Case{R"({"Name":"c","ObjectType":"Nothing","SourceTypeSchema":"a","SourceType":"b",)"
                               R"("TargetTypeSchema":"c","TargetType":"d"})",
                               false}}) {
        SCOPED_TRACE(c.text);
        COJson input(c.text);
        std::unique_ptr<CMBase> object(json->deserialize(&input));
        EXPECT_EQ(object != nullptr, c.made);
        if (object != nullptr) {
            EXPECT_EQ(static_cast<CMCast_PGSQL*>(object.get())->targetType, "d");
        }
    }
    EXPECT_EQ(json->deserialize(nullptr), nullptr);
}

TEST_F(CastServicesTest, NewCastsConversionsLanguagesAndDatabases) {
    CMCast_PGSQL cast;
    cast.name = cast.oldName = cast.comment = cast.sourceType = cast.targetType = cast.function = "x";
    cast.sourceTypeSchema = cast.targetTypeSchema = cast.functionSchema = "x";
    cast.oid = 4;
    cast.context = 1;
    cast.method = 2;
    preparator(ObjectType::CMCast_PGSQL)->prepareDesignedObject(&cast, 0);
    EXPECT_EQ(cast.name + cast.oldName + cast.comment + cast.sourceType + cast.targetType + cast.function +
                  cast.sourceTypeSchema + cast.targetTypeSchema + cast.functionSchema,
              "");
    EXPECT_EQ(cast.oid, 0u);
    EXPECT_EQ(cast.context, 0);  // explicit
    EXPECT_EQ(cast.method, 1);   // without function

    CMConversion_PGSQL conversion;
    conversion.name = conversion.oldName = conversion.owner = conversion.comment = "x";
    conversion.sourceEncoding = conversion.targetEncoding = conversion.functionSchema = conversion.functionName = "x";
    conversion.oid = 3;
    conversion.isDefault = true;
    preparator(ObjectType::CMConversion_PGSQL)->prepareNewObject(&conversion, -1);
    EXPECT_EQ(conversion.name + conversion.oldName + conversion.owner + conversion.comment + conversion.sourceEncoding +
                  conversion.targetEncoding + conversion.functionSchema + conversion.functionName,
              "");
    EXPECT_EQ(conversion.oid, 0u);
    EXPECT_FALSE(conversion.isDefault);

    CMLanguage_PGSQL language;
    language.name = language.oldName = language.owner = language.comment = "x";
    language.handlerSchema = language.handler = language.validatorSchema = language.validator = "x";
    language.oid = 13;
    language.acl = "{=U/postgres}";
    language.isTrusted = true;
    preparator(ObjectType::CMLanguage_PGSQL)->prepareNewObject(&language, -1);
    EXPECT_EQ(language.name + language.oldName + language.owner + language.comment + language.handlerSchema +
                  language.handler + language.validatorSchema + language.validator,
              "");
    EXPECT_FALSE(language.isTrusted);
    EXPECT_EQ(language.oid, 13u);
    EXPECT_EQ(language.acl, "{=U/postgres}");

    CMCatalog_PGSQL database;
    database.name = database.oldName = database.owner = database.tablespace = database.path = "x";
    database.encodingName = database.comment = database.collation = database.characterClassification = "x";
    database.templateName = "template0";
    database.encoding = 6;
    database.connectionLimit = 0;
    database.allowsConnections = false;
    database.isTemplate = true;
    preparator(ObjectType::CMCatalog_PGSQL)->prepareNewObject(&database, -1);
    EXPECT_EQ(database.name + database.oldName + database.owner + database.tablespace + database.path +
                  database.encodingName + database.comment + database.collation + database.characterClassification +
                  database.templateName,
              "");
    EXPECT_EQ(database.encoding, 0);
    EXPECT_EQ(database.connectionLimit, -1);
    EXPECT_TRUE(database.allowsConnections);
    EXPECT_TRUE(database.isTemplate);

    CMModel model;
    model.name = "m";
    preparator(ObjectType::CMModel)->prepareNewObject(&model, 0);
    EXPECT_EQ(model.name, "m");
}

TEST_F(CastServicesTest, WhichKindsNumberCopies) {
    CMCatalog_PGSQL database;
    auto* schema = new CMSchema_PGSQL;
    database.addSchema(schema);
    auto* conversion = new CMConversion_PGSQL;
    conversion->name = "conv";
    schema->addConversion(conversion);
    auto* language = new CMLanguage_PGSQL;
    language->name = "plpgsql";
    database.addLanguage(language);
    CMProject project;
    auto* model = new CMModel;
    model->name = "erd";
    model->oldName = "erd";  // a model read from its file carries its name as the stored name too
    model->setParent(&project);
    project.getModels()->add(model);

    struct Row {
        std::int32_t code;
        CMBase* object;
        CMBase* container;
    };
    for (const Row& row :
         {Row{ObjectType::CMConversion_PGSQL, conversion, schema}, Row{ObjectType::CMLanguage_PGSQL, language, schema},
          Row{ObjectType::CMModel, model, model}}) {
        SCOPED_TRACE(row.code);
        auto names = namer(row.code);
        ASSERT_NE(names, nullptr);
        std::string name;
        EXPECT_EQ(names->generateUniqueName(row.object, "_copy", row.container, false, name), 0);
        EXPECT_EQ(name, row.object->name + "_copy1");
        EXPECT_EQ(names->generateUniqueName(row.object, "_copy", row.container, true, name), 0);
        EXPECT_EQ(name, row.object->name);
    }
    // Casts are made for no namer: a copied cast is never renamed.
    EXPECT_EQ(namer(ObjectType::CMCast_PGSQL), nullptr);
}

TEST_F(CastServicesTest, DatabasePathNamesTheCatalogsLevel) {
    CMContext context;
    auto* server = new CMServer_PGSQL;
    server->name = "main";
    context.getLocalProject()->addObject(server);
    auto* database = new CMCatalog_PGSQL;
    database->name = "sales";
    server->addCatalog(database);

    const std::string serverPath = paths(ObjectType::CMServer_PGSQL)->obtainObjectPath(server);
    EXPECT_EQ(paths(ObjectType::CMCatalog_PGSQL)->obtainObjectPath(database), serverPath + "\\Catalogs\\sales");
    CMCatalog_PGSQL orphan;
    EXPECT_EQ(paths(ObjectType::CMCatalog_PGSQL)->obtainObjectPath(&orphan),
              "do not return empty string, it is very dangerous");
}

// The model file lies in its project's folder, its name one path component whatever it holds.
TEST_F(CastServicesTest, ModelFilePathStaysInTheProjectFolder) {
    CMContext context;
    CMProject* project = context.getLocalProject();
    const std::string folder = paths(ObjectType::CMProject)->obtainSettingsPath(project);
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    struct Case {
        const char* name;
        const char* file;
    };
    for (const Case& c :
         {Case{"erd", "erd.kdm"}, Case{"../../x", "%2E%2E%2F%2E%2E%2Fx%2Ekdm"}, Case{"a/b", "a%2Fb%2Ekdm"}}) {
        SCOPED_TRACE(c.name);
        auto* model = new CMModel;
        model->name = c.name;
        model->setParent(project);
        project->getModels()->add(model);
        EXPECT_EQ(paths(ObjectType::CMModel)->obtainSettingsPath(model), prefix + c.file);
    }
    CMModel outside;
    outside.name = "erd";
    EXPECT_EQ(paths(ObjectType::CMModel)->obtainSettingsPath(&outside), "");
}

}  // namespace
}  // namespace corelline::test
