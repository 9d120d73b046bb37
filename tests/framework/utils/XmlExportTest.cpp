// The XML builder: declaration switch, finding children and attributes, loading and saving.
#include "framework/utils/uXML_Export.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/os/Xml.h"
#include "platform/rtl/Files.h"

// Follows an XML document from building through lookup and editing to a file and back. The
// constructor takes the root's name and a switch that decides whether a declaration precedes the
// root. The Built fixture adds a small tree on which the other tests run. Lookups report a miss
// with a null node, while loading malformed XML throws.
FORMS_TEST_ENVIRONMENT;

namespace
{
TEST(XmlExport, TheDeclarationComesFirstUnlessTheSwitchIsIndiferentInAnyCase)
{
    struct Case
    {
        const char* sw;
        bool declaration;
    } cases[] = {{"INDIFERENT", false}, {"indiferent", false}, {"Indiferent", false}, {"Retann", true}, {"", true}};
    for (const Case& c : cases)
    {
        TMXmlExport x("XML", c.sw);
        // The declaration counts as a top-level node, giving two nodes with it and one without;
        // the root is last in both cases.
        const std::vector<TXmlNode> top = x.GetXMLDocument().Children();
        ASSERT_EQ(top.size(), c.declaration ? 2u : 1u) << c.sw;
        EXPECT_EQ(top.back().Name(), "XML") << c.sw;
        EXPECT_EQ(x.GetXMLDocumentRoot(), x.root) << c.sw;
        if (c.declaration)
        {
            EXPECT_EQ(top[0].NodeKind(), TXmlNode::Kind::ProcessingInstruction);
            // The declaration is exactly 38 characters long, so whatever follows it is left out of
            // the comparison.
            EXPECT_EQ(QString::fromStdString(x.Text()).left(38), "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
        }
    }
}

struct Built : ::testing::Test
{
    // The two children differ only in case, and only the second has cod, so the tests can tell a
    // search that stops at the first name from one that goes on.
    void SetUp() override
    {
        a1 = x.AddNode(x.root, "Linie"); // no attribute
        x.AddText(x.root, "text intre");
        a2 = x.AddNode(x.root, "LINIE");
        x.AddAttribute(a2, "cod", "7");
        x.AddNode(a1, "Nepot");
    }
    TMXmlExport x{"Comanda", "INDIFERENT"};
    TXmlNode a1, a2;
};

TEST_F(Built, ChildrenByNameWithoutCaseButNoGrandchildren)
{
    // Both children match this name; the first in document order is returned.
    EXPECT_EQ(x.FindNode(x.root, "linie"), a1);
    EXPECT_TRUE(x.FindNode(x.root, "Nepot").IsNull());
    EXPECT_FALSE(x.FindNode(a1, "NEPOT").IsNull());
    EXPECT_TRUE(x.FindNode(TXmlNode(), "Linie").IsNull());
}

TEST_F(Built, AttributeOfTheSecondChildWhenTheFirstLacksIt)
{
    const TXmlNode cod = x.FindNodeAttr(x.root, "Linie", "cod");
    ASSERT_FALSE(cod.IsNull());
    EXPECT_EQ(cod.NodeKind(), TXmlNode::Kind::Attribute);
    EXPECT_EQ(cod.Value(), "7");
    // the attribute's name is exact
    EXPECT_TRUE(x.FindNodeAttr(x.root, "Linie", "COD").IsNull());
    EXPECT_TRUE(x.FindNodeAttr(TXmlNode(), "Linie", "cod").IsNull());
}

TEST_F(Built, SetAttrChangesOnlyAnExistingAttribute)
{
    EXPECT_TRUE(x.SetAttr(a2, "cod", "8"));
    EXPECT_EQ(a2.Attribute("cod"), "8");
    EXPECT_FALSE(x.SetAttr(a1, "cod", "8"));
    EXPECT_FALSE(a1.HasAttribute("cod"));
    // AddAttribute creates or replaces
    EXPECT_EQ(x.AddAttribute(a1, "cod", "1"), a1);
    x.AddAttribute(a1, "cod", "2");
    EXPECT_EQ(a1.Attribute("cod"), "2");
}

TEST_F(Built, SavedAndLoadedBackAMissingFileKeepsTheDocument)
{
    const String file = ProgramFolder() + "comanda.xml";
    ASSERT_TRUE(x.SaveToFile(file));
    EXPECT_FALSE(x.SaveToFile(ProgramFolder() + "lipsa/nu/aici.xml"));
    // Starts with another root name, so finding Comanda proves that loading replaced the document.
    TMXmlExport y("XML", "INDIFERENT");
    EXPECT_TRUE(y.LoadFromFile(file));
    EXPECT_EQ(y.GetXMLDocumentRoot().Name(), "Comanda");
    EXPECT_EQ(y.FindNodeAttr(y.GetXMLDocumentRoot(), "linie", "cod").Value(), "7");
    // True does not mean that something was read: a missing file also returns it and leaves the
    // loaded document in place.
    EXPECT_TRUE(y.LoadFromFile(ProgramFolder() + "nu-exista.xml"));
    EXPECT_EQ(y.GetXMLDocumentRoot().Name(), "Comanda");
    // a file that is not XML raises to the caller
    WriteFileBytes(ProgramFolder() + "rupt.xml", "<a><b></a>");
    EXPECT_THROW(y.LoadFromFile(ProgramFolder() + "rupt.xml"), platform::EXmlError);
    EXPECT_TRUE(y.ClearXML());
    EXPECT_TRUE(y.GetXMLDocumentRoot().IsNull());
}
} // namespace
