// Function parameters as JSON: the document written, the round trip of all eighteen properties, and documents
// that must not give a parameter.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/formats/COJson.h"
#include "engine/formats/ICSSerializer.h"
#include "engine/model/CMFunctionParam.h"
#include "engine/runtime/CSAppFactory.h"
#include "engine/runtime/ObjectTypes.h"

namespace corelline::test {
namespace {

const std::string kGolden =
    R"J({"Name":"amount","ObjectType":"143","Value":"12.5","ValueType":"Custom","InOut":"InOrOut",)J"
    R"J("DataType":"numeric","DefaultValue":"0","TypeOwner":"pg_catalog","TypeName":"numeric",)J"
    R"J("TypeFormatted":"numeric(10,2)","ParameterID":3,"FunctionName":"pay","Number":2,"MaxLength":-1,)J"
    R"J("Precision":10,"Scale":2,"HasDefaultValue":true,"IsOutput":false,"IsReadOnly":true})J";

class FunctionParamSerializerTest : public ::testing::Test {
protected:
    static std::unique_ptr<CMFunctionParam> sample() {
        auto param = std::make_unique<CMFunctionParam>();
        param->name = "amount";
        param->text1 = "12.5";
        param->defaultState = 2;
        param->mode = CMFunctionParam::ModeInOut;
        param->builtinTypeName = "numeric";
        param->defaultValue = "0";
        param->typeSchema = "pg_catalog";
        param->typeName = "numeric";
        param->formattedType = "numeric(10,2)";
        param->value9 = 3;
        param->text10 = "pay";
        param->value11 = 2;
        param->value13 = 10;
        param->value14 = 2;
        param->flag15 = true;
        param->flag17 = true;
        return param;
    }

    std::unique_ptr<CMFunctionParam> read(const std::string& text) {
        COJson document(text);
        return std::unique_ptr<CMFunctionParam>(static_cast<CMFunctionParam*>(serializer->deserialize(&document)));
    }

    static std::string replaced(std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    }

    std::unique_ptr<ICSSerializer> serializer{
        CSAppFactory::instance()->getSerializerFactory()->create(ObjectType::CMFunctionParam)};
};

TEST_F(FunctionParamSerializerTest, WritesTheGoldenDocument) {
    auto param = sample();
    std::unique_ptr<COJson> document(serializer->serialize(param.get()));
    EXPECT_EQ(document->toString(), kGolden);

    // The formatted type falls back to the type name; unknown codes are written as empty words.
    param->formattedType.clear();
    param->mode = 9;
    param->defaultState = -4;
    document.reset(serializer->serialize(param.get()));
    const std::string text = document->toString();
    EXPECT_NE(text.find(R"J("TypeFormatted":"numeric")J"), std::string::npos);
    EXPECT_NE(text.find(R"J("InOut":"")J"), std::string::npos);
    EXPECT_NE(text.find(R"J("ValueType":"")J"), std::string::npos);
}

TEST_F(FunctionParamSerializerTest, RoundTripKeepsEveryProperty) {
    auto param = sample();
    std::unique_ptr<COJson> document(serializer->serialize(param.get()));
    auto back = read(document->toString());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isEqual(*param));
    EXPECT_EQ(back->name, "amount");
    EXPECT_EQ(back->mode, CMFunctionParam::ModeInOut);
    EXPECT_EQ(back->formattedType, "numeric(10,2)");
    EXPECT_EQ(back->value13, 10);
    EXPECT_TRUE(back->flag17);
}

TEST_F(FunctionParamSerializerTest, ReadsTheObjectTypeAsTextOrNumber) {
    auto fromNumber = read(replaced(kGolden, R"J("ObjectType":"143")J", R"J("ObjectType":143)J"));
    ASSERT_NE(fromNumber, nullptr);
    EXPECT_EQ(fromNumber->name, "amount");
}

struct BadDocument {
    std::string name;
    std::string from, to;
};

void PrintTo(const BadDocument& d, std::ostream* os) { *os << d.name; }

class FunctionParamBadDocumentTest : public FunctionParamSerializerTest,
                                     public ::testing::WithParamInterface<BadDocument> {};

TEST_P(FunctionParamBadDocumentTest, GivesNoParameter) {
    EXPECT_EQ(read(replaced(kGolden, GetParam().from, GetParam().to)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, FunctionParamBadDocumentTest,
    ::testing::Values(BadDocument{"MissingReadOnly", R"J(,"IsReadOnly":true)J", ""},
                      BadDocument{"MissingName", R"J("Name":"amount",)J", ""},
                      BadDocument{"OtherObjectType", R"J("ObjectType":"143")J", R"J("ObjectType":"139")J"},
                      BadDocument{"ObjectTypeNotANumber", R"J("ObjectType":"143")J", R"J("ObjectType":"x143")J"},
                      BadDocument{"NumberAsText", R"J("Precision":10)J", R"J("Precision":"10")J"},
                      BadDocument{"NotAnObject", kGolden, "[1,2]"}),
    [](const ::testing::TestParamInfo<BadDocument>& info) { return info.param.name; });

TEST_F(FunctionParamSerializerTest, UnknownWordsKeepTheDefaults) {
    auto param = read(replaced(replaced(kGolden, R"J("InOut":"InOrOut")J", R"J("InOut":"INOUT")J"),
                               R"J("ValueType":"Custom")J", R"J("ValueType":"custom")J"));
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->mode, CMFunctionParam::ModeIn);
    EXPECT_EQ(param->defaultState, 2);
    auto nullValue = read(replaced(kGolden, R"J("ValueType":"Custom")J", R"J("ValueType":"Null")J"));
    ASSERT_NE(nullValue, nullptr);
    EXPECT_EQ(nullValue->defaultState, 1);
}

}  // namespace
}  // namespace corelline::test
