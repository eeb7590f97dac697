// Entering and leaving capture mode, element paths and drops into the bar page's fields.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "CaptureFixture.h"
#include "Transformer/VdraHTMLDoc.h"
#include "engine/listener/VdraTemplateText.h"

namespace vindara::testing::capture {
namespace {

using vdrabar::PageCapture;

// Every node below `root` in document order, walked with a list of our own.
std::vector<Node*> nodesBelow(Node& root) {
  std::vector<Node*> out;
  std::vector<Node*> pending{&root};
  while (!pending.empty()) {
    Node* node = pending.back();
    pending.pop_back();
    if (node != &root) out.push_back(node);
    const auto& children = node->childNodes();
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(it->get());
  }
  return out;
}

std::size_t countTag(Node& root, std::string_view tag) {
  std::size_t count = 0;
  for (Node* node : nodesBelow(root)) {
    if (const Element* element = node->asElement(); element != nullptr && element->hasTag(tag)) ++count;
  }
  return count;
}

platform::html::Text* textNode(Node& root, std::string_view data) {
  for (Node* node : nodesBelow(root)) {
    if (node->type() == platform::html::NodeType::Text &&
        static_cast<platform::html::Text*>(node)->data() == data) {
      return static_cast<platform::html::Text*>(node);
    }
  }
  return nullptr;
}

constexpr const char* kBarBoxHidden =
    "<div id=\"vindaraBarDragDrop\" style=\"visibility: hidden; position: absolute; border: solid 1px; "
    "background-color: lightblue\">&nbsp;</div>";

// --- Entering and leaving -------------------------------------------------------------------

struct RestoreCase {
  const char* name;
  const char* html;
  std::size_t highlights;  // while capturing
};

const RestoreCase kRestoreCases[] = {
    {"text and nested inline elements", "<p>Price: <b>10 <i>EUR</i></b> now</p>tail", 5},
    {"images and inputs",
     "<div><img src=a.png><input value=q><input type=checkbox><INPUT TYPE=TEXT value=x>"
     "<input type=fancy><input type=hidden value=h></div>",
     4},
    {"comments, white space and no-break spaces",
     "<p> </p>\n<p>&nbsp;</p><!-- note --><p>\t\n</p><p>&nbsp;x</p>", 1},
    {"text that is not shown",
     "<script>if (a < b) x();</script><style>p > b {}</style><textarea>t &amp; a</textarea>"
     "<select><option>o</option></select><title>t</title><noscript>n</noscript>",
     0},
    {"entities and markup-like text", "<p>&lt;b&gt; &amp;nbsp; &amp;</p>", 1},
};

void PrintTo(const RestoreCase& c, std::ostream* out) { *out << c.name; }

class CaptureRestore : public CaptureTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(CaptureRestore, LeavingGivesBackTheBodyByteForByte) {
  const RestoreCase& c = GetParam();
  visit(std::string("<!DOCTYPE html><html><head><title>x</title></head><body class=page>") + c.html +
        "</body></html>");
  const std::string before = bodyHtml();
  const std::string barBefore = barById("vindaraBarDragDrop").outerHtml();
  ASSERT_EQ(barBefore, kBarBoxHidden);

  ASSERT_EQ(capture->mapPage(), 0);
  EXPECT_TRUE(capture->capturing());
  EXPECT_EQ(countTag(*page().body(), "VINDARA"), c.highlights);
  // Carry something, so that both drag boxes were filled and shown.
  if (c.highlights > 0) {
    for (Node* node : nodesBelow(*page().body())) {
      if (Element* element = node->asElement(); element != nullptr && element->hasTag("VINDARA")) {
        press(*element);
        break;
      }
    }
    EXPECT_TRUE(capture->dragging());
  }

  ASSERT_EQ(capture->unmapPage(), 0);
  EXPECT_FALSE(capture->capturing());
  EXPECT_EQ(bodyHtml(), before);
  EXPECT_EQ(barById("vindaraBarDragDrop").outerHtml(), kBarBoxHidden);
}

INSTANTIATE_TEST_SUITE_P(Pages, CaptureRestore, ::testing::ValuesIn(kRestoreCases),
                         [](const ::testing::TestParamInfo<RestoreCase>& pageCase) {
                           std::string name;
                           for (const char* c = pageCase.param.name; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

TEST_F(CaptureTest, HighlightsTheShownPiecesAndAppendsTheDragBox) {
  visit(
      "<p id=p>Price: 10</p><script id=s>var a = '<b>';</script><input id=t type=Text value=v>"
      "<input id=c type=checkbox><img id=i src=x.png>");
  ASSERT_EQ(capture->mapPage(), 0);
  EXPECT_EQ(highlightIn("p").childNodes().front()->nodeName(), "#text");
  EXPECT_EQ(pageById("s").childNodes().size(), 1u);
  EXPECT_EQ(pageById("s").childNodes().front()->nodeName(), "#text");
  highlightAround("t");
  highlightAround("i");
  EXPECT_EQ(pageById("c").parentElement(), page().body());
  const Element& box = pageById("vindaraDragDrop");
  EXPECT_EQ(box.parentElement(), page().body());
  EXPECT_EQ(page().body()->childNodes().back().get(), &box);
  EXPECT_EQ(box.styleProperty("visibility"), "hidden");
  // The markup's own hover colours.
  Element& highlight = highlightIn("p");
  dispatch(highlight, "mouseover");
  EXPECT_EQ(highlight.styleProperty("background-color"), "cyan");
  dispatch(highlight, "mouseout");
  EXPECT_EQ(highlight.styleProperty("background-color"), "lightblue");
}

TEST_F(CaptureTest, EnteringRefusesASecondTimeAndPagesWithoutBody) {
  EXPECT_EQ(capture->mapPage(), 1);  // no visited document at all

  visit("<!DOCTYPE html><frameset><frame src=a.html></frameset>");
  EXPECT_EQ(capture->mapPage(), 1);
  host.visited =
      HostDocument::create<HostDocument>(kPageUrl, std::make_unique<Document>(), "", host.record, 5);
  EXPECT_EQ(capture->mapPage(), 1);
  EXPECT_FALSE(capture->capturing());

  visit("<p>x</p>");
  EXPECT_EQ(capture->mapPage(), 0);
  const std::string mapped = bodyHtml();
  EXPECT_EQ(capture->mapPage(), 1);
  EXPECT_EQ(bodyHtml(), mapped);  // nothing wrapped twice
  // "|" and "^" separate the bar page's records: the address carries them escaped.
  EXPECT_EQ(barById("map_pw").value(), "http://shop.example/goods/item.html?a=1%7C2%5E3");
}

// --- Element paths --------------------------------------------------------------------------

constexpr const char* kPathPage =
    "<p id=p1>one</p><p id=p2>two</p><p id=price>Price: 10</p>\n"
    "<div>lead <img id=a src=\"http://img.example/a.png\"> and <img id=b "
    "src=\"http://img.example/b.png\"></div>\n"
    "<form><input type=checkbox name=c> <input id=q type=text value=\"blue shoe\"></form>\n"
    "body text\n"
    "<div><span>s</span><span>t <b>deep</b></span></div>\n"
    "<table><tr><td>9.99</td></tr></table>\n"
    "<a|b>odd</a|b>";

struct PathCase {
  const char* text;     // the selected text node's data, or null
  const char* id;       // else the selected element
  const char* path;     // as the capture writes it
  const char* applied;  // what the template applier reads there; null: nothing
};

const PathCase kPathCases[] = {
    {"Price: 10", nullptr, "BODY[1]/P[3]", "Price: 10"},
    {nullptr, "b", "BODY[1]/DIV[1]/IMG[2]", "http://img.example/b.png"},
    {nullptr, "q", "BODY[1]/FORM[1]/INPUT[2]", "blue shoe"},
    {"deep", nullptr, "BODY[1]/DIV[2]/SPAN[2]/B[1]", "deep"},
    {"9.99", nullptr, "BODY[1]/TABLE[1]/TBODY[1]/TR[1]/TD[1]", "9.99"},
    {"\nbody text\n", nullptr, "BODY[1]", nullptr},
    {"odd", nullptr, "", nullptr},  // a step name the path syntax cannot carry
};

void PrintTo(const PathCase& c, std::ostream* out) {
  *out << (c.text != nullptr ? c.text : c.id) << " -> " << c.path;
}

class CapturePaths : public CaptureTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(CapturePaths, CountThroughHighlightsAndAreFoundByTheApplier) {
  const PathCase& c = GetParam();
  visit(kPathPage);
  ASSERT_EQ(capture->mapPage(), 0);
  Node* node = c.text != nullptr ? static_cast<Node*>(textNode(*page().body(), c.text)) : &pageById(c.id);
  ASSERT_NE(node, nullptr);
  ASSERT_TRUE(node->parentElement()->hasTag("VINDARA"));
  EXPECT_EQ(PageCapture::elementPath(*node), c.path);

  if (c.applied != nullptr) {
    Vdra::VdraHTMLDoc unmodified;
    unmodified.loadHtml(kPathPage);
    EXPECT_EQ(unmodified.evaluatePath(Vdra::convertElementPath(c.path)), c.applied);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CapturePaths, ::testing::ValuesIn(kPathCases));

// --- Drops ----------------------------------------------------------------------------------

TEST_F(CaptureTest, ClickedTextDropsIntoTheFieldWithItsPath) {
  visit(kPathPage);
  ASSERT_EQ(capture->mapPage(), 0);
  press(highlightIn("price"));
  ASSERT_TRUE(capture->dragging());
  Element& barBox = barById("vindaraBarDragDrop");
  EXPECT_EQ(barBox.innerHtml(), "Price: 10");
  Element& pageBox = pageById("vindaraDragDrop");
  EXPECT_EQ(pageBox.styleProperty("visibility"), "visible");
  EXPECT_EQ(pageBox.innerHtml(),
            "<b>Use CTRL Key and Left Button on your mouse to Select multiple items.</b><br><b>After you "
            "select&nbsp;lines of text, you can use the Right button of your mouse to access the "
            "quick-add-to-fields feature.</b><br>Price: 10");

  capture->endDrag("map_pp");
  EXPECT_FALSE(capture->dragging());
  EXPECT_EQ(barById("map_pp").value(), "Price: 10");
  EXPECT_EQ(barById("map_ppp").value(), "BODY[1]/P[3]");
  EXPECT_EQ(barBox.outerHtml(), kBarBoxHidden);
  EXPECT_EQ(pageBox.innerHtml(), "&nbsp;");
  EXPECT_EQ(pageBox.styleProperty("visibility"), "hidden");

  // A second drop on a field with one path replaces the path and appends the text.
  press(highlightIn("p1"));
  capture->endDrag("map_pp");
  EXPECT_EQ(barById("map_pp").value(), "Price: 10\none");
  EXPECT_EQ(barById("map_ppp").value(), "BODY[1]/P[1]");
}

struct AccumulatingField {
  const char* field;
  const char* pathField;
  const char* separator;
};

void PrintTo(const AccumulatingField& f, std::ostream* out) { *out << f.field; }

class CaptureAccumulates : public CaptureTest, public ::testing::WithParamInterface<AccumulatingField> {};

TEST_P(CaptureAccumulates, ItemAndDescriptionKeepEveryPath) {
  const AccumulatingField& f = GetParam();
  visit(kPathPage);
  ASSERT_EQ(capture->mapPage(), 0);
  press(highlightIn("p1"));
  capture->endDrag(f.field);
  press(highlightIn("p2"), true);
  press(highlightIn("price"), true);
  capture->endDrag(f.field);
  EXPECT_EQ(barById(f.field).value(), "one\ntwo\nPrice: 10");
  const std::string sep = f.separator;
  EXPECT_EQ(barById(f.pathField).value(), "BODY[1]/P[1]" + sep + "BODY[1]/P[2]" + sep + "BODY[1]/P[3]");
}

INSTANTIATE_TEST_SUITE_P(Fields, CaptureAccumulates,
                         ::testing::Values(AccumulatingField{"map_pn", "map_pnp", "|pnp^"},
                                           AccumulatingField{"map_pd", "map_pdp", "|pdp^"}));

TEST_F(CaptureTest, CtrlClickingOneHighlightTwiceEndsTheDrag) {
  visit(kPathPage);
  ASSERT_EQ(capture->mapPage(), 0);
  const std::string barBefore = barPage().body()->outerHtml();
  press(highlightIn("p1"), true);
  EXPECT_TRUE(capture->dragging());
  press(highlightIn("p1"), true);
  EXPECT_FALSE(capture->dragging());
  EXPECT_EQ(barPage().body()->outerHtml(), barBefore);
  EXPECT_EQ(pageById("vindaraDragDrop").styleProperty("visibility"), "hidden");
}

TEST_F(CaptureTest, DropsNowhereOnlyEndTheDrag) {
  visit(kPathPage);
  ASSERT_EQ(capture->mapPage(), 0);
  const std::string barBefore = barPage().body()->outerHtml();
  for (const char* id : {"", "no_such_field", "vindaraBarDragDrop", "textfield"}) {
    press(highlightIn("price"));
    capture->endDrag(id);
    EXPECT_FALSE(capture->dragging()) << id;
    if (std::string_view(id) != "textfield") {
      EXPECT_EQ(barPage().body()->outerHtml(), barBefore) << id;
    }
  }
  EXPECT_EQ(barById("textfield").value(), "Price: 10");  // an input of the bar page takes it
  capture->endDrag("map_pp");                            // no drag: nothing
  EXPECT_EQ(barById("map_pp").value(), "");
}

struct ImageCase {
  const char* first;
  const char* second;
  const char* src;   // map_pimg's src after the drop
  const char* path;  // map_pimgp's value
};

void PrintTo(const ImageCase& c, std::ostream* out) {
  *out << c.first << " + " << c.second << " -> " << c.src;
}

class CaptureImage : public CaptureTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(CaptureImage, TheLastWebImageOfTheSelectionGoesToTheImageField) {
  const ImageCase& c = GetParam();
  visit(std::string("<p id=t>Price: 10</p><div><img id=a src=\"") + c.first + "\"><img id=b src=\"" +
        c.second + "\"></div>");
  ASSERT_EQ(capture->mapPage(), 0);
  press(highlightAround("a"), true);
  press(highlightIn("t"), true);
  press(highlightAround("b"), true);
  capture->endDrag("map_pimg");
  EXPECT_EQ(*barById("map_pimg").attribute("src"), c.src);
  EXPECT_EQ(barById("map_pimgp").value(), c.path);
  EXPECT_FALSE(capture->dragging());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CaptureImage,
    ::testing::Values(ImageCase{"http://img.example/a.png", "../b.png", "http://shop.example/b.png",
                                "BODY[1]/DIV[1]/IMG[2]"},
                      ImageCase{"HTTPS://img.example/a.png", "data:image/png;base64,AAAA",
                                "https://img.example/a.png", "BODY[1]/DIV[1]/IMG[1]"},
                      ImageCase{"javascript:alert(1)", "data:image/png;base64,AAAA", "/image/251", ""},
                      ImageCase{"x|y^z.png", "  java\tscript:alert(1)",
                                "http://shop.example/goods/x%7Cy%5Ez.png", "BODY[1]/DIV[1]/IMG[1]"}));

TEST_F(CaptureTest, ASelectionWithoutImagesLeavesTheImageField) {
  visit(kPathPage);
  ASSERT_EQ(capture->mapPage(), 0);
  press(highlightIn("price"));
  capture->endDrag("map_pimg");
  EXPECT_EQ(*barById("map_pimg").attribute("src"), "/image/251");
  EXPECT_EQ(barById("map_pimgp").value(), "");
}

TEST_F(CaptureTest, PageTextReachesTheFieldAsTextNeverAsMarkup) {
  visit(
      "<p id=h>&lt;img src=x onerror=alert(1)&gt; &amp;nbsp; &amp;lt;</p><p id=n>a&nbsp;b</p>"
      "<input id=v value=\"<script>x()</script>\">");
  ASSERT_EQ(capture->mapPage(), 0);
  const std::size_t barImages = countTag(*barPage().body(), "IMG");
  press(highlightIn("h"));
  press(highlightIn("n"), true);
  press(highlightAround("v"), true);
  Element& barBox = barById("vindaraBarDragDrop");
  EXPECT_EQ(countTag(barBox, "IMG") + countTag(barBox, "SCRIPT"), 0u);
  EXPECT_EQ(countTag(barBox, "BR"), 2u);
  EXPECT_EQ(countTag(pageById("vindaraDragDrop"), "IMG"), 0u);

  capture->endDrag("map_pd");
  EXPECT_EQ(barById("map_pd").value(), "<img src=x onerror=alert(1)> &nbsp; &lt;\na b\n<script>x()</script>");
  EXPECT_EQ(countTag(*barPage().body(), "IMG"), barImages);
  EXPECT_EQ(countTag(*barPage().body(), "SCRIPT"), 0u);
}

}  // namespace
}  // namespace vindara::testing::capture
