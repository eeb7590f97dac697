// Changing a page: mutation and who owns what, attributes, form values, style, fragments.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/html/HtmlDocument.h"

namespace {

using platform::html::Document;
using platform::html::Element;
using platform::html::Node;

class HtmlDom : public ::testing::Test {
 protected:
  std::unique_ptr<Document> document =
      Document::parse("<p id=a>one <b id=b>two</b></p><p id=c>three</p><!--note-->");
  Element& body = *document->body();
  Element& a = *document->getElementById("a");
  Element& b = *document->getElementById("b");
  Element& c = *document->getElementById("c");
};

TEST_F(HtmlDom, InsertReplaceAndRemoveMoveOwnership) {
  // insertBefore a reference, and at the end without one.
  Node* x = body.insertBefore(document->createElementFromMarkup("<i id=x>x</i>"), &c);
  ASSERT_NE(x, nullptr);
  body.insertBefore(document->createTextNode("<end>"), nullptr);
  EXPECT_EQ(
      body.innerHtml(),
      "<p id=\"a\">one <b id=\"b\">two</b></p><i id=\"x\">x</i><p id=\"c\">three</p><!--note-->&lt;end&gt;");
  EXPECT_EQ(x->ownerDocument(), document.get());

  // replaceChild hands back the old subtree, detached and whole.
  std::unique_ptr<Node> old = body.replaceChild(document->createTextNode("new"), &a);
  ASSERT_EQ(old.get(), &a);
  EXPECT_EQ(a.parentNode(), nullptr);
  EXPECT_EQ(a.ownerDocument(), nullptr);
  EXPECT_EQ(a.textContent(), "one two");
  EXPECT_EQ(document->getElementById("b"), nullptr);

  // removeChild likewise; the taken node can go back in, elsewhere.
  std::unique_ptr<Node> taken = body.removeChild(&c);
  ASSERT_EQ(taken.get(), &c);
  EXPECT_EQ(a.appendChild(std::move(taken)), &c);
  EXPECT_EQ(body.appendChild(std::move(old)), &a);
  EXPECT_EQ(body.innerHtml(),
            "new<i id=\"x\">x</i><!--note-->&lt;end&gt;<p id=\"a\">one <b id=\"b\">two</b><p "
            "id=\"c\">three</p></p>");
}

TEST_F(HtmlDom, RefusedInsertionsLeaveTheNodeWithTheCaller) {
  std::unique_ptr<Node> taken = body.removeChild(&a);
  Node* child = a.childNodes().front().get();
  struct Case {
    const char* what;
    Node* parent;
    Node* reference;
  };
  const Case cases[] = {
      {"into its own subtree", &b, nullptr},
      {"into itself", &a, nullptr},
      {"before a node that is not a child", &body, &b},
      {"before its own child", &c, child},
  };
  for (const auto& kase : cases) {
    EXPECT_EQ(kase.parent->insertBefore(std::move(taken), kase.reference), nullptr) << kase.what;
    ASSERT_EQ(taken.get(), &a) << kase.what;
  }
  EXPECT_EQ(body.replaceChild(std::move(taken), &b), nullptr);  // B is not BODY's child
  ASSERT_EQ(taken.get(), &a);
  EXPECT_EQ(b.replaceChild(std::move(taken), b.childNodes().front().get()), nullptr);  // A holds B
  ASSERT_EQ(taken.get(), &a);
  // A node still in a tree, a document and nothing cannot be inserted.
  std::unique_ptr<Node> other = Document::parse("");
  EXPECT_EQ(body.appendChild(std::move(other)), nullptr);
  EXPECT_NE(other, nullptr);
  EXPECT_EQ(body.appendChild(nullptr), nullptr);
  EXPECT_EQ(body.removeChild(&b), nullptr);  // not a child of BODY
  EXPECT_EQ(body.removeChild(nullptr), nullptr);
  EXPECT_EQ(body.innerHtml(), "<p id=\"c\">three</p><!--note-->");
}

TEST_F(HtmlDom, TextContentAndClone) {
  EXPECT_EQ(body.textContent(), "one twothree");  // comments add nothing
  std::unique_ptr<Node> copy = a.cloneNode(true);
  std::unique_ptr<Node> shallow = a.cloneNode(false);
  EXPECT_EQ(copy->asElement()->outerHtml(), a.outerHtml());
  EXPECT_EQ(shallow->asElement()->outerHtml(), "<p id=\"a\"></p>");
  EXPECT_EQ(copy->parentNode(), nullptr);
  a.setTextContent("<b>plain</b>");
  EXPECT_EQ(a.innerHtml(), "&lt;b&gt;plain&lt;/b&gt;");
  EXPECT_EQ(document->getElementById("b"), nullptr);
  a.setTextContent("");
  EXPECT_TRUE(a.childNodes().empty());
  EXPECT_EQ(copy->textContent(), "one two");  // the copy is its own
}

// Clones share their original's attribute list until one changes it: every change, made on the
// original or on a copy, a style property or a field value among them, stays with that element.
TEST_F(HtmlDom, ClonesKeepTheirOwnAttributes) {
  b.setAttribute("style", "color: red");
  std::unique_ptr<Node> first = b.cloneNode(false);
  std::unique_ptr<Node> second = b.cloneNode(true);
  Element& one = *first->asElement();
  Element& two = *second->asElement();
  one.setAttribute("id", "one");
  two.removeAttribute("style");
  b.setStyleProperty("color", "blue");
  b.setValue("v");
  EXPECT_EQ(one.outerHtml(), "<b id=\"one\" style=\"color: red\"></b>");
  EXPECT_EQ(two.outerHtml(), "<b id=\"b\">two</b>");
  EXPECT_EQ(b.outerHtml(), "<b id=\"b\" style=\"color: blue\" value=\"v\">two</b>");
  // A clone of an element without attributes gains them alone.
  std::unique_ptr<Node> bare = document->createElement("i");
  std::unique_ptr<Node> bareCopy = bare->cloneNode(false);
  bareCopy->asElement()->setAttribute("title", "t");
  EXPECT_TRUE(bare->asElement()->attributes().empty());
  EXPECT_EQ(bareCopy->asElement()->attributes().size(), 1u);
}

TEST_F(HtmlDom, NodeNamesByKind) {
  EXPECT_EQ(a.nodeName(), "P");
  EXPECT_EQ(a.childNodes().front()->nodeName(), "#text");
  EXPECT_EQ(body.childNodes().back()->nodeName(), "#comment");
  EXPECT_EQ(document->nodeName(), "#document");
}

TEST_F(HtmlDom, AttributesSetAndRemoved) {
  b.setAttribute("ID", "b2");
  b.setAttribute("Title", "say \"hi\"");
  EXPECT_EQ(b.outerHtml(), "<b id=\"b2\" title=\"say &quot;hi&quot;\">two</b>");
  EXPECT_EQ(document->getElementById("b2"), &b);
  EXPECT_TRUE(b.removeAttribute("TITLE"));
  EXPECT_FALSE(b.removeAttribute("title"));
  EXPECT_EQ(b.outerHtml(), "<b id=\"b2\">two</b>");
}

TEST(HtmlDomValue, FormValuesLiveApartFromTheMarkup) {
  const auto document = Document::parse(
      "<input id=i value=start><input id=e><textarea id=t>typed &amp; kept</textarea><option id=o value=v>");
  Element& input = *document->getElementById("i");
  Element& empty = *document->getElementById("e");
  Element& area = *document->getElementById("t");
  Element& option = *document->getElementById("o");
  EXPECT_EQ(input.value(), "start");
  EXPECT_EQ(empty.value(), "");
  EXPECT_EQ(area.value(), "typed & kept");
  EXPECT_EQ(option.value(), "v");
  input.setValue("changed");
  area.setValue("");
  EXPECT_EQ(input.value(), "changed");
  EXPECT_EQ(area.value(), "");
  // The markup still shows what the page had.
  EXPECT_EQ(input.outerHtml(), "<input id=\"i\" value=\"start\">");
  EXPECT_EQ(area.innerHtml(), "typed &amp; kept");
  option.setValue("w");
  EXPECT_EQ(*option.attribute("value"), "w");
}

TEST(HtmlDomStyle, OnePropertyOverTheStyleAttribute) {
  struct Case {
    const char* style;  // null: no attribute
    const char* name;
    const char* value;
    const char* before;  // the property's value before setting
    const char* after;   // the style attribute after; null: removed
  };
  const Case cases[] = {
      {nullptr, "display", "none", "", "display: none"},
      {"color:red;DISPLAY : block", "display", "none", "block", "color: red; display: none"},
      {"color: red", "LEFT", "10px", "", "color: red; left: 10px"},
      {"display: inline; background-color: lightblue", "backgroundColor", "cyan", "lightblue",
       "display: inline; background-color: cyan"},
      {"display: none", "display", "", "none", nullptr},
      {"color: red; display: none; top: 1px", "display", "", "none", "color: red; top: 1px"},
      {"junk; color: red;;", "color", "blue", "red", "color: blue"},
  };
  for (const auto& kase : cases) {
    Element element("span");
    if (kase.style != nullptr) element.setAttribute("style", kase.style);
    EXPECT_EQ(element.styleProperty(kase.name), kase.before) << kase.style;
    element.setStyleProperty(kase.name, kase.value);
    const std::string* style = element.attribute("style");
    if (kase.after == nullptr) {
      EXPECT_EQ(style, nullptr) << kase.name;
    } else {
      ASSERT_NE(style, nullptr) << kase.name;
      EXPECT_EQ(*style, kase.after);
      EXPECT_EQ(element.styleProperty(kase.name), kase.value);
    }
  }
}

TEST(HtmlDomFragment, FixedMarkupMakesDetachedNodes) {
  const auto document = Document::parse("");
  auto nodes = document->parseFragment("<span class=h>a</span> b<!--c-->");
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0]->asElement()->outerHtml(), "<span class=\"h\">a</span>");
  EXPECT_EQ(nodes[1]->textContent(), " b");
  EXPECT_EQ(nodes[0]->parentNode(), nullptr);
  // No HTML, HEAD or BODY is implied around a fragment; table parts need their context.
  EXPECT_EQ(document->parseFragment("<td>x</td>", "tr").front()->asElement()->tagName(), "TD");
  EXPECT_EQ(document->parseFragment("").size(), 0u);

  const auto input = document->createElementFromMarkup("<INPUT type=text name=q>");
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->outerHtml(), "<input type=\"text\" name=\"q\">");
  for (const char* bad : {"", "text", "<b>1</b><b>2</b>", "<!--x-->"}) {
    EXPECT_EQ(document->createElementFromMarkup(bad), nullptr) << bad;
  }
  EXPECT_EQ(document->createElement("vindara")->tagName(), "VINDARA");
  EXPECT_EQ(document->body()->appendChild(std::move(nodes[0]))->ownerDocument(), document.get());
}

TEST(HtmlDomScroll, OffsetsAreTheHosts) {
  Element element("div");
  element.setScrollLeft(12);
  element.setScrollTop(340);
  EXPECT_EQ(element.scrollLeft(), 12);
  EXPECT_EQ(element.scrollTop(), 340);
}

}  // namespace
