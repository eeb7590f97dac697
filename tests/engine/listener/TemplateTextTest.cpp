#include "engine/listener/VdraTemplateText.h"

#include <gtest/gtest.h>

#include "engine/core/VdraContextMsg.h"

namespace {

std::string element(const std::string& name, const std::string& path) {
  return "<" + name + ">\r\n" + path + "</" + name + ">\r\n";
}

std::string data(const std::string& elements) { return "<Data>\r\n" + elements + "</Data>\r\n"; }

struct TmplCase {
  const char* text;
  std::string xml;
  const char* name;
  const char* price;
};

const TmplCase kTmplCases[] = {
    {"pn^Phone|pp^1,299.00|pnp^BODY[1]/H1[1]|ppp^BODY[1]/DIV[3]/SPAN[2]",
     data(element("ProductName", "/*body[1]/*h1[1]") + element("Price", "/*body[1]/*div[3]/*span[2]")),
     "Phone", "1299.00"},
    {"pdp^BODY[1]/P[1]|pnp^BODY[1]/B[1]|pdp^BODY[1]/P[2]|pnp^BODY[1]/I[1]",
     data(element("ProductDescription0", "/*body[1]/*p[1]") + element("ProductName", "/*body[1]/*b[1]") +
          element("ProductDescription1", "/*body[1]/*p[2]") + element("ProductName", "/*body[1]/*i[1]")),
     "", ""},
    {"pimgp^BODY[1]/IMG[1]|ptp^BODY[1]/TD[1]|psp^BODY[1]/TD[2]|prp^BODY[1]/TD[3]|pdip^BODY[1]/TD[4]"
     "|pop^BODY[1]/TD[5]|pcp^BODY[1]/TD[6]",
     data(element("ImageUrl", "/*body[1]/*img[1]") + element("Tax", "/*body[1]/*td[1]") +
          element("Shipping", "/*body[1]/*td[2]") + element("Review", "/*body[1]/*td[3]") +
          element("Discount", "/*body[1]/*td[4]") + element("Other", "/*body[1]/*td[5]")),
     "", ""},
    // Empty values and unknown keys are skipped; the first empty "pdp" does not take a number.
    // A comma before the last one or two digits of a price is its decimal separator.
    {"pn^|pdp^|pdp^BODY[1]/P[1]|zz^q|pp^1,2,3", data(element("ProductDescription0", "/*body[1]/*p[1]")), "",
     "12.3"},
    {"pn^Tasse|pp^1.299,00 \xE2\x82\xAC", data(""), "Tasse", "1299.00 \xE2\x82\xAC"},
    // A step without "[" ends the path; the steps before it stay.
    {"pnp^BODY[1]/DIV[2]/SPAN/B[1]", data(element("ProductName", "/*body[1]/*div[2]")), "", ""},
    {"pnp^BODY", data(element("ProductName", "")), "", ""},
    // Markup in a path is escaped, so it cannot add elements.
    {"pnp^BODY[1]/DIV[1]</ProductName><Price>x[1]",
     data(element("ProductName", "/*body[1]/*div[1]&lt;/*productname&gt;&lt;price&gt;x[1]")), "", ""},
    {"pnp^A[\"&']", data(element("ProductName", "/*a[&quot;&amp;&apos;]")), "", ""},
};

TEST(TemplateText, TextBecomesXmlAndFields) {
  for (const auto& c : kTmplCases) {
    const auto converted = Vdra::convertTemplateText(c.text);
    ASSERT_TRUE(converted) << c.text;
    EXPECT_EQ(converted->xml, c.xml) << c.text;
    EXPECT_EQ(converted->fields.productName, c.name) << c.text;
    EXPECT_EQ(converted->fields.price, c.price) << c.text;
  }
}

TEST(TemplateText, ARecordThatIsNotKeyAndValueDropsTheWholeText) {
  for (const char* text :
       {"pn^Phone|pd^a^b", "pn^Phone|pp", "pn^Phone|", "|pn^Phone", "pn^Phone||pp^1", ""}) {
    EXPECT_FALSE(Vdra::convertTemplateText(text)) << text;
  }
}

TEST(TemplateText, ValueKeysFillTheContext) {
  const auto converted = Vdra::convertTemplateText(
      "pn^Phone|pd^Nice|pp^2,000|pc^SAVE5|pimg^http://i/1.png|pt^1.00|ps^free|pr^good|pdi^10%|po^misc"
      "|ptag^mp3 player|pw^http://shop.example/p?1");
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->fields.pageUrl, "http://shop.example/p?1");
  Vdra::VdraContextMsg context;
  context.setTags("kept when the text has none");
  converted->fields.applyTo(context);
  EXPECT_EQ(context.productName, "Phone");
  EXPECT_EQ(context.description, "Nice");
  EXPECT_EQ(context.price, "2000");
  EXPECT_EQ(context.coupon, "SAVE5");
  EXPECT_EQ(context.imageUrl, "http://i/1.png");
  EXPECT_EQ(context.tax, "1.00");
  EXPECT_EQ(context.shipping, "free");
  EXPECT_EQ(context.review, "good");
  EXPECT_EQ(context.discount, "10%");
  EXPECT_EQ(context.other, "misc");
  EXPECT_EQ(context.tags, "mp3 player");
  EXPECT_EQ(context.pageUrl, "");  // the page address is the caller's to apply

  Vdra::VdraContextMsg untouched;
  untouched.setTags("kept");
  Vdra::convertTemplateText("pn^X")->fields.applyTo(untouched);
  EXPECT_EQ(untouched.tags, "kept");
}

TEST(TemplateText, NamesAreCutTo127Bytes) {
  const std::string ascii128(128, 'a');
  EXPECT_EQ(Vdra::convertTemplateText("pn^" + ascii128)->fields.productName, std::string(127, 'a'));
  EXPECT_EQ(Vdra::convertTemplateText("pn^" + std::string(127, 'b'))->fields.productName,
            std::string(127, 'b'));
  // "é" is two bytes; byte 127 would split the last one, so the name ends before it.
  const std::string accented = std::string(126, 'c') + "\xC3\xA9" + "d";
  EXPECT_EQ(Vdra::convertTemplateText("pn^" + accented)->fields.productName, std::string(126, 'c'));
}

}  // namespace
