// XML document: parsing, navigation and editing through handles, and the exact printed bytes.
#include <gtest/gtest.h>

#include <string>

#include "engine/formats/COXml.h"
#include "engine/runtime/COBuffer.h"

namespace {

struct ValidityCase {
    const char* name;
    std::string text;
    bool valid;
    unsigned topLevel;
};

class XmlValidity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(XmlValidity, ParsesOrRefuses) {
    COXml xml(GetParam().text);
    EXPECT_EQ(xml.isValid(), GetParam().valid);
    if (GetParam().valid) {
        EXPECT_EQ(xml.nodeCount(), GetParam().topLevel);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, XmlValidity,
    ::testing::Values(ValidityCase{"empty", "", false, 0}, ValidityCase{"blank_lines", " \n\n ", false, 0},
                      ValidityCase{"unknown_markup_only", "<!x>", false, 0},
                      ValidityCase{"declaration_only", "<?xml version='1.0'?>", false, 0},
                      ValidityCase{"comment_before_root", "<!--c--><r/>", true, 2},
                      ValidityCase{"two_top_level", "<a>1</a><b/>", true, 2},
                      ValidityCase{"wrong_close", "<a></b>", false, 0}, ValidityCase{"text_after", "<a/>x", false, 0},
                      ValidityCase{"mark", "\xEF\xBB\xBF<r/>", true, 1}, ValidityCase{"unclosed", "<a><b>", false, 0},
                      ValidityCase{"unterminated_attr", "<a x='1", false, 0},
                      ValidityCase{"bad_reference", "<a>&#x110000;</a>", false, 0},
                      ValidityCase{"nul_reference", "<a>x&#0;y</a>", false, 0},
                      ValidityCase{"empty_reference", "<a b='&#;'/>", false, 0},
                      ValidityCase{"nul_reference_deep", "<a><b/><c><d>&#x0;</d></c></a>", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlDocument, CutOffTextsNeverReadPastTheEnd) {
    const std::string full =
        "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY e 'x'>]><r a=\"1\" b='2'><!--c--><?pi d?>"
        "<x><![CDATA[z]]></x>&#65;&amp;</r>";
    // Every prefix is parsed under the address sanitizer; the prefix that ends inside the root
    // element must be refused.
    for (std::size_t n = 0; n < full.size(); ++n) {
        COXml xml(full.substr(0, n));
        if (n > full.find("<r ")) {
            EXPECT_FALSE(xml.isValid()) << n;
        }
        xml.toPrettyString();
    }
    EXPECT_TRUE(COXml(full).isValid());
}

TEST(XmlDocument, ParsesABufferCopy) {
    const std::string text = "\xEF\xBB\xBF<r a='1'>x</r>";
    COBuffer buffer(text.data(), text.size());
    COXml xml(&buffer);
    ASSERT_TRUE(xml.isValid());
    EXPECT_EQ(xml.toString(), "<r a=\"1\">x</r>");
    COBuffer empty;
    EXPECT_FALSE(COXml(&empty).isValid());
}

TEST(XmlDocument, DeepNestingIsRefused) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    EXPECT_FALSE(COXml(deep).isValid());

    // Openers that a careless scan reads otherwise than the parser: the nesting behind them still counts.
    for (const std::string opener : {"<!x[>", "<?xml v=\"?><x '\"?>", "<!DOCTYPE d [<!ENTITY e ']>'>]>",
                                     "<?pi '?>", "<!-- ' -->", "<a b='>'/>"}) {
        SCOPED_TRACE(opener);
        EXPECT_FALSE(COXml(opener + deep).isValid());
    }

    std::string fine;
    for (unsigned i = 0; i < COXml::kMaxDepth; ++i) fine += "<a x='>'><!-- <b> --><c/>";
    for (unsigned i = 0; i < COXml::kMaxDepth; ++i) fine += "</a>";
    EXPECT_TRUE(COXml(fine).isValid());
}

TEST(XmlDocument, PrintedTextIsStableAndKeepsEveryByte) {
    const std::string texts[] = {
        "<?xml version=\"1.0\" encoding='UTF-8'?><a/>",
        "<?xml version='1.0' a=\"x'y\"?><r/>",
        "<?pi/x?><?pi>y?><?pi  z?><r/>",
        "<?xml  version=\"1.0\"  ?>\n<r>\n <b t='1'>x</b>\n</r>",
        "<?xml ?><r/>",
        "<?xml?><?XML/x?><r/>",
        "<r>&#32;<a/>&#10;&#9;<b>&#32;</b></r>",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        COXml first(text);
        ASSERT_TRUE(first.isValid());
        const std::string once = first.toString();
        COXml second(once);
        ASSERT_TRUE(second.isValid());
        EXPECT_EQ(second.toString(), once);
        EXPECT_EQ(second.firstNode()->getType(), first.firstNode()->getType());
        // Indenting adds blanks around mixed text, so only documents without it print the same indented.
        if (text.find("&#") != std::string::npos) continue;
        const std::string pretty = first.toPrettyString();
        EXPECT_EQ(COXml(pretty).toPrettyString(), pretty);
    }
    EXPECT_EQ(COXml("<r><b>&#32;</b></r>").toString(), "<r><b>&#32;</b></r>");
    COXml pi("<?pi/x?><r/>");
    EXPECT_EQ(pi.toString(), "<?pi/x?><r/>");
    EXPECT_EQ(COXml("<?pi  x y?><r/>").toString(), "<?pi x y?><r/>");
}

TEST(XmlDocument, DeclarationIsTheFirstNode) {
    COXml xml("<?xml version=\"1.0\"?><r/>");
    ASSERT_TRUE(xml.isValid());
    auto* first = xml.firstNode();
    EXPECT_EQ(first->getType(), 5);
    EXPECT_EQ(first->attributeCount(), 1u);
    EXPECT_EQ(first->firstAttribute()->getName(), "version");
    ASSERT_NE(xml.findNode("r"), nullptr);
    EXPECT_EQ(xml.findNode("r")->getType(), 1);
    EXPECT_EQ(xml.toString(), "<?xml version=\"1.0\"?><r/>");
    EXPECT_EQ(xml.findNode("")->getType(), 5);
}

TEST(XmlDocument, ValuesOfElements) {
    EXPECT_EQ(COXml("<a><![CDATA[x<y]]></a>").firstNode()->getValue(), "x<y");
    EXPECT_EQ(COXml("<a>  x </a>").firstNode()->getValue(), "  x ");
    EXPECT_EQ(COXml("<a/>").firstNode()->getValue(), "");
    EXPECT_EQ(COXml("<a>&#65;&#x42;&amp;&unknown;&#233;</a>").firstNode()->getValue(), "AB&&unknown;\xC3\xA9");

    COXml built;
    auto* node = built.appendNewNode();
    node->setName("name");
    node->setValue("v");
    EXPECT_EQ(node->getValue(), "");
    EXPECT_EQ(built.toString(), "<name>v</name>");
}

TEST(XmlDocument, AttributeQuotingAndTabEscape) {
    COXml xml;
    auto* node = xml.appendNewNode();
    node->setName("n");
    auto* tab = node->appendNewAttribute();
    tab->setName("t");
    tab->setValue("a\tb");
    auto* dq = node->appendNewAttribute();
    dq->setName("d");
    dq->setValue("say \"hi\" it's");
    auto* sq = node->appendNewAttribute();
    sq->setName("s");
    sq->setValue("it's <&>");
    EXPECT_EQ(xml.toString(), "<n t=\"a&#9;b\" d='say \"hi\" it&apos;s' s=\"it's &lt;&amp;&gt;\"/>");
}

TEST(XmlDocument, PrettyPrintUsesTabsAndEndsWithTwoLineFeeds) {
    COXml xml;
    auto* decl = xml.appendNewNode();
    decl->setType(5);
    auto* version = decl->appendNewAttribute();
    version->setName("version");
    version->setValue("1.0");
    auto* encoding = decl->appendNewAttribute();
    encoding->setName("encoding");
    encoding->setValue("UTF-8");
    auto* root = xml.appendNewNode();
    root->setName("Connections");
    auto* child = root->appendNewNode();
    child->setName("Connection");
    auto* data = child->appendNewNode();
    data->setType(2);
    data->setValue("a\tb");
    EXPECT_EQ(xml.toPrettyString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Connections>\n\t<Connection>a&#9;b</Connection>\n"
              "</Connections>\n\n");
    EXPECT_EQ(xml.toString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Connections><Connection>a&#9;b</Connection></Connections>");
}

TEST(XmlDocument, PrintsEveryNodeKind) {
    const std::string text = "<!DOCTYPE r><r><!--c--><?pi x y?><![CDATA[a&b]]><e/>t\t</r>";
    COXml xml(text);
    ASSERT_TRUE(xml.isValid());
    EXPECT_EQ(xml.toString(), "<!DOCTYPE r><r><!--c--><?pi x y?><![CDATA[a&b]]><e/>t&#9;</r>");
    EXPECT_EQ(xml.toPrettyString(),
              "<!DOCTYPE r>\n<r>\n\t<!--c-->\n\t<?pi x y?>\n\t<![CDATA[a&b]]>\n\t<e/>\n\tt&#9;\n</r>\n\n");
}

TEST(XmlDocument, EditingEdges) {
    COXml xml("<r><a/><b/></r>");
    auto* r = xml.firstNode();
    auto* empty = r->findNode("a");
    empty->removeFirstNode();
    empty->removeLastNode();
    empty->removeFirstAttribute();
    EXPECT_EQ(empty->nodeCount(), 0u);

    auto* appended = r->insertNewNode(nullptr);
    appended->setName("c");
    auto* before = r->insertNewNode(r->findNode("b"));
    before->setName("x");
    EXPECT_EQ(xml.toString(), "<r><a/><x/><b/><c/></r>");

    auto* b = r->findNode("b");
    r->removeNode(b);
    EXPECT_EQ(b->parentNode(), nullptr);
    r->findNode("a")->appendNode(b);
    EXPECT_EQ(xml.toString(), "<r><a><b/></a><x/><c/></r>");

    // Refused: a node that already has a parent, a position that is not a child, a cycle.
    r->appendNode(b);
    EXPECT_EQ(r->insertNode(b, new COXmlNode(&xml)), nullptr);
    r->removeNode(b);
    auto* a = r->findNode("a");
    r->removeNode(a);
    b->appendNode(a);
    EXPECT_EQ(a->nodeCount(), 1u);
    EXPECT_EQ(xml.toString(), "<r><x/><c/></r>");

    auto* top = r->parentNode();
    EXPECT_EQ(top->getType(), 0);
    EXPECT_EQ(top->parentNode(), nullptr);
    EXPECT_NE(static_cast<ICOXmlNode*>(&xml), top);
}

TEST(XmlDocument, AttributeNavigation) {
    COXml xml("<r a='1' b='2' c='3'/>");
    auto* r = xml.firstNode();
    auto* b = r->findAttribute("b");
    EXPECT_EQ(b->previousAttribute()->getName(), "a");
    EXPECT_EQ(b->nextAttribute()->getValue(), "3");
    EXPECT_EQ(r->lastAttribute()->getName(), "c");
    r->removeAttribute(b);
    EXPECT_EQ(b->parentNode(), nullptr);
    EXPECT_EQ(b->nextAttribute(), nullptr);
    r->prependAttribute(b);
    EXPECT_EQ(xml.toString(), "<r b=\"2\" a=\"1\" c=\"3\"/>");
    r->removeLastAttribute();
    r->removeAllNodes();
    EXPECT_EQ(r->attributeCount(), 2u);
    EXPECT_EQ(r->findAttribute("zz"), nullptr);
}

TEST(XmlDocument, SetTypeOutsideRangeMakesAnElement) {
    COXml xml;
    auto* node = xml.appendNewNode();
    node->setType(42);
    EXPECT_EQ(node->getType(), 1);
}

}  // namespace
