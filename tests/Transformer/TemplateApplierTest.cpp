#include "Transformer/VdraTemplateApplier.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/VdraContextMsg.h"
#include "platform/core/Trace.h"

namespace {

using Vdra::VdraContextMsg;
using Vdra::VdraHTMLDoc;

// The BODY's children: DIV, DIV, TABLE (no TBODY written), FORM, DIV, IMG, IMG, DIV, TABLE.
const char kPage[] =
    "<html><head><title>t</title></head><body>\n"
    "<div>header</div>\n"
    "<div><h1>  Phone  X </h1><span>red</span></div>\n"
    "<table><tr><td>Price:</td><td> $1,299.00 </td></tr></table>\n"
    "<form><input value=\"7 left\"><p>in form</p><input type=checkbox></form>\n"
    "<div>third</div>\n"
    "<img src=\"img/a.jpg\"><img src=\" https://cdn.example/b.png \">\n"
    "<div>one<br>two</div>\n"
    "<table><thead><tr><th>head</th></tr></thead></table>\n"
    "</body></html>";

struct PathCase {
  const char* path;
  const char* value;
};

const PathCase kPathCases[] = {
    {"BODY[1]", ""},
    {"BODY[1]/DIV[2]", "Phone X\nred"},
    {"/*body[1]/*div[2]/*h1[1]", "Phone X"},
    {"\n/*body[1]/*div[2]/*h1[1]\n", "Phone X"},
    {"\r\n/*body[1]/*div[2]/*h1[1]", ""},
    {"/*div[1]", "header"},
    // The parser put a TBODY into the first table, as a browser does; the second has only a
    // THEAD. A TBODY step that is missing is passed over; any other missing step ends the walk.
    {"/*body[1]/*table[1]/*tbody[1]/*tr[1]/*td[2]", "$1,299.00"},
    {"/*body[1]/*table[1]/*tr[1]/*td[2]", ""},
    {"/*body[1]/*table[2]/*tbody[1]/*thead[1]/*tr[1]/*th[1]", "head"},
    {"/*body[1]/*tbody[1]/*div[1]", "header"},
    {"/*body[1]/*table[1]/*tbody[2]", ""},
    {"/*body[1]/*table[1]/*thead[1]/*tr[1]/*td[1]", ""},
    // Children of a FORM are found without a FORM step; a step that fails under a FORM is
    // tried among the FORM's siblings.
    {"/*body[1]/*input[1]", "7 left"},
    {"/*body[1]/*p[1]", "in form"},
    {"/*body[1]/*input[2]", ""},
    {"/*body[1]/*form[1]/*div[3]", "third"},
    {"/*body[1]/*form[1]/*p[1]", "in form"},
    // Indexes are C literals and count from 1.
    {"/*body[1]/*div[0x2]/*h1[1]", "Phone X"},
    {"/*body[1]/*div[03]", "third"},
    {"/*body[1]/*div[010]", ""},
    {"/*body[1]/*div[0]", ""},
    {"/*body[1]/*div[-1]", ""},
    {"/*body[1]/*div[x]", ""},
    {"/*body[1]/*div[4]", "one\ntwo"},
    {"/*body[1]/*div[2]extra/*h1[1]", "Phone X"},
    // Malformed steps and missing elements give nothing.
    {"/*body[1]/*div", ""},
    {"/*body[1]/*div]2[", ""},
    {"/*body[1]/*span[1]", ""},
    {"", ""},
    // An image reports its address; a relative one behind about:blank.
    {"/*body[1]/*img[1]", "about:blankimg/a.jpg"},
    {"/*body[1]/*img[2]", "https://cdn.example/b.png"},
};

TEST(TemplateApplier, EvaluatesPaths) {
  VdraHTMLDoc document;
  document.loadHtml(kPage);
  for (const auto& c : kPathCases) EXPECT_EQ(document.evaluatePath(c.path), c.value) << c.path;
}

// A page nested deeper than the tree keeps: the elements beyond the cap stand side by side
// below the one at the cap, each counted by the paths, the empty ones too.
TEST(TemplateApplier, EvaluatesPathsBeyondTheDepthCap) {
  std::string page = "<html><body>";
  for (int i = 0; i < 600; ++i) page += "<div>";
  page += "<div>Phone</div><DIV>$9<section>s</section>";
  VdraHTMLDoc document;
  document.loadHtml(page);
  // BODY is at depth 2: 509 DIVs lead to the one at the cap's parent, whose children are the
  // other 91 DIVs, then the two with texts and the SECTION.
  std::string toCap = "/*body[1]";
  for (int i = 0; i < 509; ++i) toCap += "/*div[1]";
  const std::pair<std::string, std::string> cases[] = {
      {toCap + "/*div[1]", ""},          {toCap + "/*div[91]", ""}, {toCap + "/*div[92]", "Phone"},
      {toCap + "/*div[93]", "$9"},       {toCap + "/*div[94]", ""}, {toCap + "/*section[1]", "s"},
      {toCap + "/*div[91]/*div[1]", ""},
  };
  for (const auto& [path, value] : cases)
    EXPECT_EQ(document.evaluatePath(path), value) << path.substr(toCap.size());
}

TEST(TemplateApplier, PathOnAnEmptyOrUnloadedPageIsEmpty) {
  VdraHTMLDoc unloaded;
  EXPECT_EQ(unloaded.evaluatePath("/*body[1]/*div[1]"), "");
  VdraHTMLDoc empty;
  empty.loadHtml("");
  EXPECT_EQ(empty.evaluatePath("/*body[1]/*div[1]"), "");
}

struct Traced {
  Traced() {
    previous = platform::setTraceSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~Traced() { platform::setTraceSink(previous); }
  bool has(const std::string& line) const {
    for (const auto& l : lines) {
      if (l == line) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
  platform::TraceSink previous;
};

VdraContextMsg* newContext(const std::string& url, const std::string& html) {
  auto* context = new VdraContextMsg;
  context->setUrl(url);
  context->setHtml(html);
  return context;
}

struct ContextHolder {
  explicit ContextHolder(VdraContextMsg* c) : context(c) {}
  ~ContextHolder() { context->release(); }
  VdraContextMsg* operator->() const { return context; }
  VdraContextMsg& operator*() const { return *context; }
  VdraContextMsg* context;
};

std::string element(const std::string& name, const std::string& path) {
  return "<" + name + ">\r\n" + path + "</" + name + ">\r\n";
}

std::string dataOf(const std::string& elements) { return "<Data>\r\n" + elements + "</Data>\r\n"; }

TEST(TemplateApplier, WritesTheFieldsTheTemplateNames) {
  const std::string page =
      "<body><h1>Phone</h1><p>first</p><p>second</p><span>1,299.00</span><i>5.00</i>"
      "<b>9.99</b><em>good</em><img src=\"/img/a.jpg\"><u>10%</u><s>misc</s></body>";
  ContextHolder context(newContext("http://shop.example/dir/p.html?id=1", page));
  context->setTags("kept");
  context->setCoupon("kept too");
  Traced traced;
  const std::string xml =
      dataOf(element("ProductName", "/*body[1]/*h1[1]") + element("ProductDescription0", "/*body[1]/*p[1]") +
             element("ProductDescription1", "/*body[1]/*p[2]") + element("Price", "/*body[1]/*span[1]") +
             element("Tax", "/*body[1]/*i[1]") + element("Shipping", "/*body[1]/*b[1]") +
             element("Review", "/*body[1]/*em[1]") + element("ImageUrl", "/*body[1]/*img[1]") +
             element("Discount", "/*body[1]/*u[1]") + element("Other", "/*body[1]/*s[1]") +
             element("Unknown", "/*body[1]/*h1[1]"));
  ASSERT_TRUE(Vdra::applyTemplate(xml, *context));
  EXPECT_EQ(context->productName, "Phone");
  EXPECT_EQ(context->description, "first\nsecond");
  EXPECT_EQ(context->price, "1299.00");
  EXPECT_EQ(context->tax, "5.00");
  EXPECT_EQ(context->shipping, "9.99");
  EXPECT_EQ(context->review, "good");
  EXPECT_EQ(context->imageUrl, "http://shop.example/img/a.jpg");
  EXPECT_EQ(context->discount, "10%");
  EXPECT_EQ(context->other, "misc");
  EXPECT_EQ(context->tags, "kept");
  EXPECT_EQ(context->coupon, "kept too");
  EXPECT_EQ(context->extractedText, "Phone\nfirst\nfirst\nsecond\n1299.00\n5.00\n9.99\ngood");
  EXPECT_TRUE(traced.has("name=ProductName eVal=\n/*body[1]/*h1[1]\n"));
}

TEST(TemplateApplier, DescriptionsCountFromZeroWithoutGaps) {
  ContextHolder context(newContext("http://h/p", "<body><p>d1</p><p>d2</p></body>"));
  ASSERT_TRUE(Vdra::applyTemplate(dataOf(element("ProductDescription1", "/*body[1]/*p[1]")), *context));
  EXPECT_EQ(context->description, "");
  EXPECT_EQ(context->extractedText, "");
  ASSERT_TRUE(Vdra::applyTemplate(dataOf(element("ProductDescription0", "/*body[1]/*p[1]") +
                                         element("ProductDescription2", "/*body[1]/*p[2]") +
                                         element("ProductDescription1", "/*body[1]/*p[2]")),
                                  *context));
  EXPECT_EQ(context->description, "d1\nd2");
  EXPECT_EQ(context->extractedText, "\nd1\nd1\nd2");
}

TEST(TemplateApplier, CutsLongNamesAndRemovesCommasFromPrices) {
  struct Case {
    std::string text;
    std::string name;
  };
  const std::string accented = std::string(126, 'a') + "\xC3\xA9" + "zz";  // é spans bytes 127-128
  const Case cases[] = {
      {std::string(200, 'n'), std::string(127, 'n')},
      {std::string(128, 'n'), std::string(127, 'n')},
      {std::string(127, 'n'), std::string(127, 'n')},
      {accented, std::string(126, 'a')},
  };
  for (const auto& c : cases) {
    ContextHolder context(newContext("http://h/p", "<body><h1>" + c.text + "</h1><b>1,2,99.00,</b></body>"));
    ASSERT_TRUE(Vdra::applyTemplate(
        dataOf(element("ProductName", "/*body[1]/*h1[1]") + element("Price", "/*body[1]/*b[1]")), *context));
    EXPECT_EQ(context->productName, c.name);
    EXPECT_EQ(context->price, "1299.00");
    EXPECT_EQ(context->extractedText, c.name + "\n1299.00");
  }
}

TEST(TemplateApplier, ADecimalCommaInAPriceBecomesAPoint) {
  ContextHolder context(newContext("http://h/p", "<body><b>1.299,00&nbsp;&euro;</b></body>"));
  ASSERT_TRUE(Vdra::applyTemplate(dataOf(element("Price", "/*body[1]/*b[1]")), *context));
  EXPECT_EQ(context->price, "1299.00\xC2\xA0\xE2\x82\xAC");
  EXPECT_EQ(context->extractedText, "\n1299.00\xC2\xA0\xE2\x82\xAC");
}

TEST(TemplateApplier, LaterElementsOverwriteEarlierOnes) {
  ContextHolder context(newContext("http://h/p", "<body><i>a</i><i>b</i></body>"));
  ASSERT_TRUE(
      Vdra::applyTemplate(dataOf(element("Tax", "/*body[1]/*i[1]") + element("Tax", "/*body[1]/*i[2]") +
                                 element("Price", "/*body[1]/*i[1]") + element("Price", "/*body[1]/*u[1]")),
                          *context));
  EXPECT_EQ(context->tax, "b");
  EXPECT_EQ(context->price, "");  // a failing path writes an empty value
  EXPECT_EQ(context->extractedText, "\na\nb\na\n");
}

TEST(TemplateApplier, TemplateWhosePathsAllFailStillApplies) {
  ContextHolder context(newContext("http://h/p", kPage));
  ASSERT_TRUE(Vdra::applyTemplate(
      dataOf(element("ProductName", "/*body[1]/*nav[1]") + element("Price", "BODY[1]")), *context));
  EXPECT_EQ(context->productName, "");
  EXPECT_EQ(context->price, "");
}

TEST(TemplateApplier, RefusesTemplatesThatAreNotWellFormed) {
  for (const char* xml : {"", "<Data><ProductName>/*body[1]/*h1[1]</Data>", "pn^Phone",
                          "<!DOCTYPE Data [<!ENTITY e \"x\">]><Data><Price>&e;</Price></Data>"}) {
    ContextHolder context(newContext("http://h/p", "<body><h1>Phone</h1></body>"));
    Traced traced;
    EXPECT_FALSE(Vdra::applyTemplate(xml, *context)) << xml;
    EXPECT_TRUE(traced.has("COM Error near line: 828\n")) << xml;
  }
}

// A product must never carry values of two different templates.
TEST(TemplateApplier, EachApplicationStartsFromClearedFields) {
  ContextHolder context(newContext("http://h/p", "<body><h1>Phone</h1><b>9</b><i>1</i></body>"));
  ASSERT_TRUE(Vdra::applyTemplate(
      dataOf(element("ProductName", "/*body[1]/*h1[1]") + element("Tax", "/*body[1]/*i[1]") +
             element("ProductDescription0", "/*body[1]/*i[1]") + element("Other", "/*body[1]/*i[1]")),
      *context));
  EXPECT_EQ(context->tax, "1");
  ASSERT_TRUE(Vdra::applyTemplate(dataOf(element("Price", "/*body[1]/*b[1]")), *context));
  EXPECT_EQ(context->price, "9");
  for (const std::string* field :
       {&context->productName, &context->tax, &context->description, &context->other}) {
    EXPECT_EQ(*field, "");
  }
  EXPECT_EQ(context->extractedText, "\n9");
  EXPECT_FALSE(Vdra::applyTemplate("<broken", *context));
  EXPECT_EQ(context->price, "");
}

TEST(TemplateApplier, CandidatesShareOneParsedPage) {
  ContextHolder context(newContext("http://h/p", ""));
  VdraHTMLDoc document;
  document.loadHtml("<body><h1>Phone</h1><b>9</b></body>");
  ASSERT_TRUE(
      Vdra::applyTemplateToDocument(dataOf(element("ProductName", "/*body[1]/*h1[1]")), *context, document));
  ASSERT_TRUE(Vdra::applyTemplateToDocument(dataOf(element("Price", "/*body[1]/*b[1]")), *context, document));
  EXPECT_EQ(context->productName, "");
  EXPECT_EQ(context->price, "9");
}

struct UrlCase {
  const char* page;
  const char* address;
  const char* resolved;
};

const UrlCase kUrlCases[] = {
    {"http://H/dir/p.html?x=1", "about:blankimg/a.jpg", "http://H/dir/img/a.jpg"},
    {"http://H/dir/p.html?x=1", "about:blank/img/a.jpg", "http://H/img/a.jpg"},
    {"http://H/dir/p.html", "about:blank//cdn.shop.com/a.jpg", "http://cdn.shop.com/a.jpg"},
    // An address that names its own host takes the page's scheme, whatever its host looks like.
    {"https://H/dir/p.html", "about:blank//cdn.shop.com/a.jpg", "https://cdn.shop.com/a.jpg"},
    {"https://H/dir/p.html", "about:blank//cdn.example.org/a.jpg", "https://cdn.example.org/a.jpg"},
    // A path from the root stays on the page's host, even with ".com" in it.
    {"http://H/dir/p.html", "about:blank/shop.com/a.jpg", "http://H/shop.com/a.jpg"},
    {"http://H", "about:blanka.jpg", "http://H/a.jpg"},
    {"http://H/dir/p.html", "https://other/x.jpg", "https://other/x.jpg"},
    {"http://H/dir/p.html", "http://other/x.jpg", "http://other/x.jpg"},
    {"http://H/dir/p.html", "", ""},
};

TEST(TemplateApplier, ResolvesImageAddressesAgainstThePage) {
  for (const auto& c : kUrlCases) {
    ContextHolder context(newContext(c.page, ""));
    EXPECT_EQ(Vdra::resolveExtractedUrl(c.address, *context), c.resolved) << c.page << " " << c.address;
  }
}

}  // namespace
