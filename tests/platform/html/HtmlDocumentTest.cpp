#include "platform/html/HtmlDocument.h"

#include <gtest/gtest.h>

namespace {

using platform::html::Document;
using platform::html::Element;
using platform::html::NodeType;

std::string tagsOf(const std::vector<Element*>& elements) {
  std::string tags;
  for (const Element* element : elements) tags += (tags.empty() ? "" : " ") + element->tagName();
  return tags;
}

TEST(HtmlDocument, BuildsTheTreeABrowserBuilds) {
  const auto document = Document::parse(
      "<table><tr><td>a</td></tr></table><form><p>x<div>y</div></form><custom-tag></custom-tag>");
  Element* body = document->body();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(tagsOf(document->documentElement()->children()), "HEAD BODY");
  EXPECT_EQ(tagsOf(body->children()), "TABLE FORM CUSTOM-TAG");
  Element* table = body->children()[0];
  EXPECT_EQ(tagsOf(table->children()), "TBODY");
  Element* row = table->children()[0]->children()[0];
  EXPECT_EQ(row->tagName(), "TR");
  EXPECT_EQ(row->parentElement()->parentElement(), table);
  // The unclosed P is closed by the DIV, as a browser does.
  EXPECT_EQ(tagsOf(body->children()[1]->children()), "P DIV");
}

TEST(HtmlDocument, EmptyAndBrokenInputStillGiveABody) {
  for (const char* html : {"", "<<<>>>", "\x80\xff not utf-8", "</body></html><div"}) {
    const auto document = Document::parse(html);
    ASSERT_NE(document->body(), nullptr) << html;
    EXPECT_EQ(document->head()->parentNode(), document->documentElement()) << html;
  }
  // A NUL byte inside the page does not end it.
  const auto document = Document::parse(std::string("<p>a\0b</p><i>c</i>", 18));
  EXPECT_EQ(tagsOf(document->body()->children()), "P I");
}

TEST(HtmlDocument, AttributesAndTextsAreDecoded) {
  const auto document = Document::parse(
      "<img SRC=\"a.jpg?x=1&amp;y=2\" Alt='&quot;q&quot;'><p>1 &lt; 2 &amp;&nbsp;3</p><!--note-->");
  const Element* image = document->body()->children()[0];
  ASSERT_NE(image->attribute("src"), nullptr);
  EXPECT_EQ(*image->attribute("Src"), "a.jpg?x=1&y=2");
  EXPECT_EQ(*image->attribute("alt"), "\"q\"");
  EXPECT_EQ(image->attribute("title"), nullptr);
  const auto& nodes = document->body()->childNodes();
  EXPECT_EQ(nodes.back()->type(), NodeType::Comment);
  EXPECT_EQ(document->body()->children()[1]->innerText(),
            "1 < 2 &\xC2\xA0"
            "3");
}

struct TextCase {
  const char* what;
  const char* html;
  const char* text;
};

const TextCase kTextCases[] = {
    {"white space collapses", "<div>  a \n\t b  <b> c </b> d </div>", "a b c d"},
    {"script and style add nothing", "<div>a<script>var x = 1;</script><style>p{}</style>b</div>", "ab"},
    {"BR is a line break", "<div>a<br>b<br><br>c</div>", "a\nb\n\nc"},
    {"BR at the start and end", "<div><br>a<br></div>", "\na\n"},
    {"blank around BR vanishes", "<div>a <br> b</div>", "a\nb"},
    {"blocks are lines", "<div><div>a</div> <div> b </div>c</div>", "a\nb\nc"},
    {"paragraphs leave an empty line", "<div><p>a</p><p>b</p></div>", "a\n\nb"},
    {"a block after BR adds no second break", "<div>a<br><div>b</div></div>", "a\nb"},
    {"list items", "<ul><li>one</li>\n<li>two</li></ul>", "one\ntwo"},
    {"cells are tab separated, rows are lines",
     "<table><tr><td> a </td> <td>b</td></tr><tr><th>c</th><td>d</td></tr></table>", "a\tb\nc\td"},
    {"PRE keeps its white space", "<div>x<pre>  a\n  b</pre>y</div>", "x\n  a\n  b\ny"},
    {"comments add nothing", "<div>a<!-- b -->c</div>", "ac"},
    {"inline elements join", "<div>$<span>1</span>,<span>299</span>.00</div>", "$1,299.00"},
};

TEST(HtmlDocument, InnerTextFollowsTheReadersRules) {
  for (const auto& c : kTextCases) {
    const auto document = Document::parse(c.html);
    const Element* element = document->body()->children().at(0);
    EXPECT_EQ(element->innerText(), c.text) << c.what;
    EXPECT_EQ(element->outerText(), c.text) << c.what;
  }
}

TEST(HtmlDocument, SerialisesInnerAndOuterHtml) {
  const auto document = Document::parse(
      "<div class=\"a&quot;b\" data-x='1&amp;2'>x &lt; y&nbsp;<br><img src=a.png>"
      "<script>if (a < b && c) {}</script><!--c--></div>");
  const Element* div = document->body()->children()[0];
  const std::string inner =
      "x &lt; y&nbsp;<br><img src=\"a.png\"><script>if (a < b && c) {}</script><!--c-->";
  EXPECT_EQ(div->innerHtml(), inner);
  EXPECT_EQ(div->outerHtml(), "<div class=\"a&quot;b\" data-x=\"1&amp;2\">" + inner + "</div>");
}

TEST(HtmlDocument, SerialisedBodyParsesToTheSameTree) {
  const auto first = Document::parse(
      "<table><tr><td>a&amp;b</td></tr></table><p title='\"'>t<em>e</em><textarea>&lt;x&gt;"
      "</textarea><select><option selected>o</select>");
  const std::string html = first->body()->outerHtml();
  const auto second = Document::parse(html);
  EXPECT_EQ(second->body()->outerHtml(), html);
  EXPECT_NE(html.find("<tbody>"), std::string::npos);
}

}  // namespace
