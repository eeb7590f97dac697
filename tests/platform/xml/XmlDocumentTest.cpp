#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

namespace {

using platform::xml::Document;
using platform::xml::Node;
using platform::xml::NodeType;

TEST(XmlDocument, ReadsATemplate) {
  std::string error;
  const auto document = Document::parse(
      "<Data>\r\n<ProductName>\r\n/*body[1]/*h1[1]</ProductName>\r\n"
      "<Price><!-- c --><![CDATA[/*x[1]]]>/*body[1]/*div[3]</Price>\r\n<?pi data?></Data>\r\n",
      error);
  ASSERT_NE(document, nullptr) << error;
  const Node root = document->documentElement();
  EXPECT_EQ(root.type(), NodeType::Element);
  EXPECT_EQ(root.name(), "Data");
  EXPECT_EQ(root.value(), "");
  // The line breaks between the elements are not nodes.
  const auto children = root.childNodes();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0].name(), "ProductName");
  EXPECT_EQ(children[2].type(), NodeType::ProcessingInstruction);

  const auto nameNodes = children[0].childNodes();
  ASSERT_EQ(nameNodes.size(), 1u);
  EXPECT_EQ(nameNodes[0].type(), NodeType::Text);
  EXPECT_EQ(nameNodes[0].name(), "#text");
  EXPECT_EQ(nameNodes[0].value(), "\n/*body[1]/*h1[1]");  // line ends are normalised

  const auto priceNodes = children[1].childNodes();
  ASSERT_EQ(priceNodes.size(), 3u);
  EXPECT_EQ(priceNodes[0].type(), NodeType::Comment);
  EXPECT_EQ(priceNodes[1].type(), NodeType::CData);
  EXPECT_EQ(priceNodes[1].value(), "/*x[1]");
  EXPECT_EQ(priceNodes[2].value(), "/*body[1]/*div[3]");
}

TEST(XmlDocument, RefusesTextsThatAreNotWellFormed) {
  for (const char* text : {"", "   ", "<Data>", "<Data><a></b></Data>", "<Data>&undefined;</Data>",
                           "<a/><b/>", "plain text", "<Data>\x01</Data>"}) {
    std::string error;
    EXPECT_EQ(Document::parse(text, error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(XmlDocument, RefusesDocumentTypesSoNoEntityIsExpandedOrLoaded) {
  testing_support::TempFolder folder;
  testing_support::writeFile(folder / "secret.txt", "SECRET");
  const std::string external = "<!DOCTYPE Data [<!ENTITY x SYSTEM \"file://" +
                               (folder / "secret.txt").string() + "\">]><Data>&x;</Data>";
  std::string laughs = "<!DOCTYPE Data [<!ENTITY a \"aaaaaaaaaa\">";
  for (char c = 'b'; c <= 'k'; ++c) {
    laughs += std::string("<!ENTITY ") + c + " \"";
    for (int i = 0; i < 10; ++i) laughs += std::string("&") + static_cast<char>(c - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><Data>&k;</Data>";
  const std::string cases[] = {
      external,
      laughs,
      "<!DOCTYPE Data SYSTEM \"http://127.0.0.1:9/x.dtd\"><Data/>",
      "<!DOCTYPE Data><Data/>",
  };
  for (const auto& text : cases) {
    std::string error;
    EXPECT_EQ(Document::parse(text, error), nullptr) << text;
    EXPECT_NE(error.find("document type"), std::string::npos) << error;
  }
}

TEST(XmlDocument, DecodesThePredefinedEntitiesAndUtf8) {
  std::string error;
  const auto document = Document::parse("<D><N>a &lt;&amp;&gt; \xC3\xA9&#x20AC;</N></D>", error);
  ASSERT_NE(document, nullptr) << error;
  EXPECT_EQ(document->documentElement().childNodes()[0].childNodes()[0].value(),
            "a <&> \xC3\xA9\xE2\x82\xAC");
}

}  // namespace
