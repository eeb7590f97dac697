// Pages nested far deeper than any real page: the parse caps the depth, the parser is handed a
// page it can build in linear time, and no walk of the tree recurses.
#include <gtest/gtest.h>
#include <gumbo.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/html/HtmlDocument.h"
#include "platform/html/detail/HtmlNesting.h"

namespace {

using platform::html::Document;
using platform::html::Element;
using platform::html::Node;

constexpr std::size_t kLimit = Document::kMaxDepth - 2;  // the elements allowed below BODY

std::string repeat(const std::string& text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// The depth of the deepest element (HTML is 1).
std::size_t depthOf(const Node& root) {
  std::size_t deepest = 0;
  std::vector<std::pair<const Node*, std::size_t>> pending{{&root, 0}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    for (const auto& child : node->childNodes()) {
      if (child->asElement() != nullptr) pending.push_back({child.get(), depth + 1});
    }
  }
  return deepest;
}

// The depth of the deepest element the bare parser builds from `html`, or with `tag` the depth
// of the first element of that tag (0 when there is none).
std::size_t parserDepthOf(const std::string& html, GumboTag tag = GUMBO_TAG_UNKNOWN) {
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
  std::size_t deepest = 0;
  std::size_t first = 0;
  std::vector<std::pair<const GumboNode*, std::size_t>> pending{{output->document, 0}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    if (tag != GUMBO_TAG_UNKNOWN && first == 0 && node->type == GUMBO_NODE_ELEMENT &&
        node->v.element.tag == tag)
      first = depth;
    const GumboVector& children =
        node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
      const auto* child = static_cast<const GumboNode*>(children.data[i]);
      if (child->type == GUMBO_NODE_ELEMENT || child->type == GUMBO_NODE_TEMPLATE)
        pending.push_back({child, depth + 1});
    }
  }
  gumbo_destroy_output(&options, output);
  return tag != GUMBO_TAG_UNKNOWN ? first : deepest;
}

struct HostileCase {
  const char* what;
  std::string html;
  // Plain phrasing or custom elements, which the parser nests in linear time: they reach it
  // unchanged, and only what follows them and makes it search its stack is kept within the cap.
  bool parserNests = false;
};

// Shapes that nest without end: each would make the bare parser build thousands of levels (and
// most would cost it time in the square of the size).
std::vector<HostileCase> hostileCases() {
  constexpr std::size_t n = 6000;  // far beyond the cap, cheap in the sanitizer builds
  return {
      {"nested blocks", repeat("<div>", n) + "deep" + repeat("</div>", n)},
      {"nested inline elements", repeat("<span>", n) + "deep", true},
      {"blocks in inline elements that cannot end them", repeat("<span><div></span>", n / 2)},
      {"formatting elements around blocks", repeat("<b><div></b>", n / 2)},
      {"self-closed blocks", repeat("<div/>", n)},
      {"nested tables", repeat("<table><tr><td>", n / 3) + "deep"},
      {"formatting elements with different attributes",
       [] {
         std::string html;
         for (std::size_t i = 0; i < n; ++i) html += "<b id=" + std::to_string(i) + ">";
         return html;
       }()},
      {"nested lists", repeat("<ul><li>", n / 2)},
      {"links around blocks", repeat("<a href=x><div>", n / 2)},
      {"nested SVG groups", "<svg>" + repeat("<g>", n)},
      {"nested custom elements", repeat("<x-item>", n), true},
  };
}

TEST(HtmlDeepPage, HostilePagesParseWithTheDepthCappedAndTheRestIntact) {
  for (const auto& c : hostileCases()) {
    const auto document = Document::parse(c.html + "<h1 id=after>after</h1>");
    EXPECT_LE(depthOf(*document), Document::kMaxDepth) << c.what;
    // What follows the deep part still reads; the page's whole text and markup can be taken.
    const std::string text = document->body()->innerText();
    EXPECT_NE(text.find("after"), std::string::npos) << c.what;
    EXPECT_FALSE(document->body()->outerHtml().empty()) << c.what;
    if (c.parserNests) {
      EXPECT_FALSE(platform::html::limitNesting(c.html, kLimit).has_value()) << c.what;
      for (const char* next : {"<h1>after</h1>", "</p><h1>after</h1>"}) {
        const auto limited = platform::html::limitNesting(c.html + next, kLimit);
        ASSERT_TRUE(limited.has_value()) << c.what;
        EXPECT_LE(parserDepthOf(*limited, GUMBO_TAG_H1), Document::kMaxDepth) << c.what << next;
      }
      continue;
    }
    // The parser itself was handed a page of bounded depth (a few levels of slack for the
    // elements it implies).
    const auto limited = platform::html::limitNesting(c.html, kLimit);
    ASSERT_TRUE(limited.has_value()) << c.what;
    EXPECT_LE(parserDepthOf(*limited), Document::kMaxDepth + 8) << c.what;
  }
}

TEST(HtmlDeepPage, AfterADeepPartThePageKeepsItsPlaces) {
  const std::string html =
      repeat("<div>", 50000) + "deep" + repeat("</div>", 50000) + "<h1>Phone</h1><span>$9</span>";
  const auto document = Document::parse(html);
  const auto children = document->body()->children();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[1]->innerText(), "Phone");
  EXPECT_EQ(children[2]->innerText(), "$9");
  EXPECT_EQ(children[0]->innerText(), "deep");
}

// Elements deeper than the cap are attached side by side at the cap, in page order, each with
// its own text; an end tag after them goes back to the parent at the cap. Blocks are closed
// ahead of the parser, plain inline elements only as the tree is copied: the trees are the same.
TEST(HtmlDeepPage, DeeperElementsLandBesideTheOneAtTheCap) {
  for (const std::string tag : {"div", "span"}) {
    std::string html;
    constexpr int kLevels = 600;
    for (int i = 1; i <= kLevels; ++i)
      html += "<" + tag + " id=d" + std::to_string(i) + ">t" + std::to_string(i);
    html += "</" + tag + ">after";
    const auto document = Document::parse(html);
    EXPECT_EQ(depthOf(*document), Document::kMaxDepth) << tag;
    // HTML and BODY take two levels: d1 is at depth 3, so d509 is the parent at the cap.
    const Element* parent = document->body();
    for (int i = 1; i <= 509; ++i) parent = parent->children().at(0);
    ASSERT_EQ(*parent->attribute("id"), "d509") << tag;
    const auto atCap = parent->children();
    ASSERT_EQ(atCap.size(), static_cast<std::size_t>(kLevels - 509)) << tag;
    for (std::size_t i = 0; i < atCap.size(); ++i) {
      EXPECT_EQ(*atCap[i]->attribute("id"), "d" + std::to_string(510 + i)) << tag;
      EXPECT_TRUE(atCap[i]->hasTag(tag == "div" ? "DIV" : "SPAN")) << tag;
      EXPECT_EQ(atCap[i]->innerText(), "t" + std::to_string(510 + i)) << tag;
    }
    const Node& last = *parent->childNodes().back();
    ASSERT_EQ(last.type(), platform::html::NodeType::Text) << tag;
    EXPECT_EQ(static_cast<const platform::html::Text&>(last).data(), "after") << tag;
  }
}

// Blocks at the cap reach the parser under another name where that spares it a search of its
// whole stack; the tree is the one the parser builds from the page with the depth limited alone
// (which a second parse of that page gives, as nothing in it goes beyond the limit).
TEST(HtmlDeepPage, RenamedBlocksAtTheCapGiveTheSameTree) {
  const std::pair<const char*, std::string> pages[] = {
      {"nested blocks with text", repeat("<div class=x>t", 700)},
      {"other blocks", repeat("<section>a<article id=b>c<aside>", 250)},
      {"end tags among them", repeat("<div>x</div><div>y", 700) + repeat("</div>", 300) + "after"},
      {"inline elements and stray end tags",
       repeat("<div><span>s</span></em></span><br>t", 600) + "</section></div><hr>end"},
      {"an inline element right below the cap",
       repeat("<div>", kLimit - 2) + "<span>" + repeat("<div>t", 50) + "</span>after"},
      {"a paragraph and a list at the cap", repeat("<div>", 600) + "<p>para<div>in</div><ul><li>one<li>two"},
      {"a formatting element midway", repeat("<div>", 560) + "<b>bold" + repeat("<div>", 100) + "</b>x"},
      {"a table midway", repeat("<div>", 560) + "<table><tr><td>" + repeat("<div>", 100)},
  };
  for (const auto& [what, html] : pages) {
    const auto limited = platform::html::limitNesting(html, kLimit);
    ASSERT_TRUE(limited.has_value()) << what;
    const std::string tree = Document::parse(html)->body()->outerHtml();
    EXPECT_TRUE(tree == Document::parse(*limited)->body()->outerHtml()) << what;  // (long texts)
  }
}

std::vector<std::string> splitPieces(const std::string& text) {
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t bar = std::min(text.find('|', at), text.size());
    pieces.push_back(text.substr(at, bar - at));
    at = bar + 1;
  }
  return pieces;
}

// Random markup at and around the cap, in a few mixes of pieces (separated by "|"), now and then
// in runs, so that many pages keep some beyond the cap. The tree must be the one the page with
// the depth limited alone gives.
TEST(HtmlDeepPage, RandomPagesAtTheCapGiveTheSameTreeAsThePlainlyLimitedPage) {
  struct Mix {
    const char* what;
    std::vector<std::string> openers;  // one of these, repeated to about the cap, starts a page
    std::vector<std::string> pieces;
  };
  const Mix mixes[] = {
      // Every rule the model of the parser knows (implied end tags, paragraphs, lists, options,
      // tables, formatting elements, stray end tags, raw text) mixed with runs of blocks that
      // reach the parser renamed, or not at all when they are empty.
      {"every rule",
       {"<div>"},
       splitPieces("<div>|<div>|<div>|<DIV>|<section>|<DIV class=a>|<section id=s>|<article>|<aside>|<nav>|"
                   "<header>|<footer>|<main>|<blockquote>|<center>|<details>|<fieldset>|<figure>|<summary>|"
                   "</div>|</div>|</section>|</article>|</main>|text| |a &amp; b|<!-- c -->|<span>|</span>|"
                   "<em>|</em>|<x-el>|</x-el>|<option>|<option value=1>|</option>|<optgroup>|</optgroup>|"
                   "<select>|</select>|<p>|</p>|<b>|</b>|<a href=x>|</a>|<li>|</li>|<ul>|</ul>|<dd>|<dt>|"
                   "<h2>|</h2>|<table>|<tr>|<td>|</td>|</table>|<br>|<img src=i.png>|<hr>|<input value=v>|"
                   "<div/>|<ruby>|<rt>|<rp>|</ruby>|<button>|</button>|<form>|</form>|"
                   "<textarea><div></textarea>|<script>'<div>'</script>|<svg><g>|</svg>|<math>|</math>|"
                   "</body>|</html>|<label>|</label>|<option><div>|<div><option>|<template>|</template>")},
      // Plain inline elements beyond the cap, which reach the parser renamed while nothing has
      // made the model unsure of it: among blocks renamed at the cap, paragraphs, texts, their
      // own and stray end tags, custom elements (never renamed), and now and then a formatting
      // element or a table after which nothing may be renamed.
      {"inline elements",
       {"<div>", "<span>", "<div><span>", "<x-el>"},
       splitPieces("<span>|<span>|<span>|<SPAN>|<span class=s>|<abbr>|<q>|<label>|<sub>|<span/>|"
                   "</span>|</span>|</abbr>|</q>|</label>|text|t|  |a &amp; b|<!-- c -->|<x-el>|</x-el>|"
                   "<div>|<div>|<div class=d>|</div>|<section>|<p>|</p>|<br>|<img src=i.png>|<option>|"
                   "<b>|</b>|<table><tr><td>|</em>|<h2>|</body>")},
  };
  std::mt19937 random(20261217);
  for (const Mix& mix : mixes) {
    for (int page = 0; page < 300; ++page) {
      std::string html = repeat(mix.openers[random() % mix.openers.size()], kLimit - 4 + random() % 8);
      const std::size_t length = 20 + random() % 200;
      for (std::size_t i = 0; i < length; ++i) {
        const std::size_t times = random() % 6 == 0 ? 1 + random() % 20 : 1;
        html += repeat(mix.pieces[random() % mix.pieces.size()], times);
      }
      const auto limited = platform::html::limitNesting(html, kLimit);
      const std::string plain =
          Document::parseLimited(limited ? *limited : html, {})->documentElement()->outerHtml();
      const std::string fast = Document::parse(html)->documentElement()->outerHtml();
      ASSERT_TRUE(fast == plain) << mix.what << ", page " << page << ":\n" << html.substr(kLimit * 5);
    }
  }
}

TEST(HtmlDeepPage, OrdinaryPagesAreHandedToTheParserUnchanged) {
  const std::pair<const char*, std::string> pages[] = {
      {"unclosed paragraphs", repeat("<p>text <b>bold</b> more", 3000)},
      {"unclosed list items", "<ul>" + repeat("<li>item <a href=x>link</a>", 3000) + "</ul>"},
      {"unclosed options", "<select>" + repeat("<option value=1>one", 3000) + "</select>"},
      {"unclosed rows and cells", "<table>" + repeat("<tr><td>a<td>b<th>c", 3000) + "</table>"},
      {"definition lists", "<dl>" + repeat("<dt>term<dd>meaning", 3000) + "</dl>"},
      {"unclosed links", repeat("<a href=x>link ", 3000)},
      {"headings in headings", repeat("<h2>title<h3>sub", 3000)},
      {"markup in scripts, comments and attributes",
       repeat(
           "<script>var s = '<div><div>';</script><!-- <div> --><img alt='<div>'><textarea><div></textarea>",
           3000)},
      {"void elements written self-closed", repeat("<br/><img src=a.png /><hr/>", 3000)},
      {"blocks closed by their own end tags", repeat("<div><section><span>x</span></section></div>", 3000)},
      {"forms and buttons", repeat("<form><button>go<button>again</form>", 3000)},
  };
  for (const auto& [what, html] : pages) {
    EXPECT_FALSE(platform::html::limitNesting(html, kLimit).has_value()) << what;
  }
}

// Trees built by hand are not capped: every walk must still take them without recursing.
TEST(HtmlDeepPage, WalksOfAVeryDeepHandBuiltTreeDoNotRecurse) {
  constexpr int kLevels = 200000;
  auto root = std::make_unique<Element>("div");
  Node* current = root.get();
  for (int i = 0; i < kLevels; ++i) {
    current = current->appendChild(std::make_unique<Element>(i % 2 == 0 ? "td" : "span"));
  }
  current->appendChild(std::make_unique<platform::html::Text>("x"));
  EXPECT_EQ(root->innerText(), "x");
  const std::string html = root->outerHtml();
  EXPECT_EQ(html.size(),
            std::string("<div></div>x").size() + kLevels * std::string("<td></td><span></span>").size() / 2);
  root.reset();  // takes the tree apart without recursing
}

// The DOM operations the plug-in's host uses walk a very deep tree without recursing too.
TEST(HtmlDeepPage, DomOperationsOnAVeryDeepTreeDoNotRecurse) {
  constexpr int kLevels = 200000;
  auto document = std::make_unique<Document>();
  Node* current = document->appendChild(document->createElement("html"));
  for (int i = 0; i < kLevels; ++i) current = current->appendChild(document->createElement("span"));
  auto* deepest = current->appendChild(document->createElement("b"))->asElement();
  deepest->setAttribute("id", "deep");
  deepest->appendChild(document->createTextNode("x"));

  EXPECT_EQ(document->getElementById("deep"), deepest);
  EXPECT_EQ(document->getElementById("none"), nullptr);
  EXPECT_EQ(document->documentElement()->textContent(), "x");
  EXPECT_EQ(deepest->ownerDocument(), document.get());

  std::unique_ptr<Node> copy = document->documentElement()->cloneNode(true);
  EXPECT_EQ(copy->textContent(), "x");
  EXPECT_EQ(copy->asElement()->outerHtml().size(), document->documentElement()->outerHtml().size());

  int heard = 0;
  document->documentElement()->registerEventSink([&](platform::html::Event&) { ++heard; });
  deepest->registerEventSink([&](platform::html::Event&) { ++heard; });
  platform::html::Event event{.type = "click", .target = deepest};
  EXPECT_TRUE(document->dispatchEvent(event));
  EXPECT_EQ(heard, 2);

  // A deep subtree taken out is the caller's, and goes without recursing.
  Node* top = document->documentElement()->childNodes().front().get();
  std::unique_ptr<Node> taken = document->documentElement()->removeChild(top);
  EXPECT_EQ(deepest->ownerDocument(), nullptr);
  EXPECT_EQ(document->getElementById("deep"), nullptr);
  taken.reset();
  copy.reset();
  document->documentElement()->setTextContent(std::string(3, 'y'));
  EXPECT_EQ(document->documentElement()->textContent(), "yyy");
}

}  // namespace
