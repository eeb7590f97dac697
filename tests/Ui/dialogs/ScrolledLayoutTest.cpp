// The layouts of the Record Details and Refine Search dialogs, with a fixed-width measurer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ui/dialogs/detail/VdraKeywordsLayout.h"
#include "Ui/document/CVindarauiDoc.h"
#include "Ui/document/VdraQuery.h"
#include "Ui/controls/VdraWebAddress.h"
#include "Ui/dialogs/detail/VdraRecordDetailsLayout.h"

namespace {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

// Every byte 7 pixels wide, every line 18 high (16 and 2 of external leading); wrapping breaks at
// blanks and line breaks, a word wider than the line getting a line of its own.
class FixedMeasurer final : public VdraTextMeasurer {
 public:
  static constexpr int kChar = 7;
  static constexpr int kLine = 18;

  Size lineExtent(std::string_view text) const override {
    return {static_cast<int>(text.size()) * kChar, kLine};
  }
  int wrappedHeight(std::string_view text, int width) const override {
    int lines = 0;
    std::size_t start = 0;
    while (true) {
      const std::size_t end = text.find('\n', start);
      lines += paragraphLines(
          text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), width);
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    return lines * kLine;
  }

 private:
  static int paragraphLines(std::string_view paragraph, int width) {
    int lines = 1;
    int used = 0;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
      std::size_t end = paragraph.find(' ', start);
      if (end == std::string_view::npos) end = paragraph.size();
      const int word = static_cast<int>(end - start) * kChar;
      const int needed = used == 0 ? word : used + kChar + word;
      if (used != 0 && needed > width) {
        ++lines;
        used = word;
      } else {
        used = needed;
      }
      start = end + 1;
    }
    return lines;
  }
};

constexpr int kLineHeight = 18;
constexpr int kCharWidth = 7;
const Rect kClient{0, 0, 600, 300};  // content from x 3 to 597, top at 9

VdraResultRow sampleRow() {
  VdraResultRow row;
  row.itemName = "Red shoes";
  row.description = "Leather";
  row.price = "$10";
  row.pageAddress = "http://shop.example/red/shoes.html";
  row.user = "alice";
  row.date = "2024-01-02";
  return row;
}

VdraRecordDetailsLayout layoutOf(const VdraResultRow& row) {
  return layoutRecordDetails(row, kClient, kLineHeight, kCharWidth, FixedMeasurer());
}

const VdraDetailsBlock& block(const VdraRecordDetailsLayout& layout, const std::string& prefix) {
  const VdraDetailsBlock* found = layout.find(prefix);
  EXPECT_NE(found, nullptr) << prefix;
  static const VdraDetailsBlock kNone{VdraDetailsBlock::Kind::Line, "", {}};
  return found != nullptr ? *found : kNone;
}

TEST(RecordDetailsLayout, StacksTheBlocksBelowTheImageAndTheDescription) {
  const auto layout = layoutOf(sampleRow());
  const Rect image = layout.blocks.front().rect;
  EXPECT_EQ(image, (Rect{3, 9, 131, 105}));
  EXPECT_EQ(block(layout, "Red shoes").rect, (Rect{145, 9, 597, 27})) << "name beside the image, 2 chars on";
  EXPECT_EQ(block(layout, "Leather").rect.top, 27 + kLineHeight);
  const Rect price = block(layout, "Price: $10").rect;
  EXPECT_EQ(price, (Rect{3, 105 + kLineHeight, 597, 105 + 2 * kLineHeight})) << "below the taller image";
  EXPECT_EQ(block(layout, "Saved by: alice").rect.top, price.bottom);
  EXPECT_EQ(block(layout, "Date saved: 2024-01-02").rect.top, price.bottom + kLineHeight);
  const Rect website = block(layout, "Website: ").rect;
  EXPECT_EQ(layout.websiteLink, (Rect{website.right, website.top, website.right + 12 * 7, website.bottom}));
  EXPECT_EQ(block(layout, "shop.example").kind, VdraDetailsBlock::Kind::Link);
  const Rect tags = block(layout, "Tags: ").rect;
  EXPECT_EQ(tags.top, website.bottom + kLineHeight);
  EXPECT_EQ(layout.addLink, (Rect{tags.right, tags.top, tags.right + 21, tags.bottom}));
  EXPECT_EQ(layout.contentHeight, tags.bottom + kLineHeight / 2);
  EXPECT_EQ(layout.find("Discount: "), nullptr);
  EXPECT_EQ(layout.find("Reviews:"), nullptr);
}

TEST(RecordDetailsLayout, ShowsPresentAttributesAndLeavesOutMissingOnes) {
  VdraResultRow row = sampleRow();
  row.attributes = {{"tax", ""}, {"coupon", "SAVE5"}, {"shipping", "free"}};
  const auto layout = layoutOf(row);
  const Rect price = block(layout, "Price: ").rect;
  EXPECT_EQ(layout.find("Discount: "), nullptr);
  const auto& tax = block(layout, "Tax: ");
  EXPECT_EQ(tax.text, "Tax: ") << "an empty value still shows its line";
  EXPECT_EQ(tax.rect.top, price.bottom) << "no discount: the tax line moves up";
  EXPECT_EQ(block(layout, "Shipping: free").rect.top, price.bottom + kLineHeight);
  EXPECT_EQ(block(layout, "Coupon/Promo Code: SAVE5").rect.top, price.bottom + 2 * kLineHeight);
  EXPECT_EQ(block(layout, "Saved by: ").rect.top, price.bottom + 3 * kLineHeight);
}

TEST(RecordDetailsLayout, WebsiteShowsTheHostOfTheAddress) {
  struct Case {
    const char* address;
    const char* shown;
  };
  const Case cases[] = {{"https://secure.example/cart?id=1", "secure.example"},
                        {"http://shop.example/a/b", "shop.example"},
                        {"shop.example", "shop.example"}};
  for (const Case& c : cases) {
    VdraResultRow row = sampleRow();
    row.pageAddress = c.address;
    const auto layout = layoutOf(row);
    const Rect website = block(layout, "Website: ").rect;
    const auto& link = block(layout, c.shown);
    EXPECT_EQ(link.kind, VdraDetailsBlock::Kind::Link) << c.address;
    EXPECT_EQ(link.rect.left, website.right) << c.address;
  }
}

TEST(RecordDetailsLayout, TagsFollowAddAndWrapToTheLeftEdge) {
  VdraResultRow row = sampleRow();
  // "Tags: " is 42 wide and "ADD" 21: the first tag starts at 3 + 42 + 21 + 14 = 80.
  row.tags = {std::string(60, 'a'), std::string(12, 'b'), std::string(30, 'c'), std::string(100, 'd'), "e"};
  const auto layout = layoutOf(row);
  const Rect label = block(layout, "Tags: ").rect;
  ASSERT_EQ(layout.tags.size(), 5u);
  EXPECT_EQ(layout.tags[0], (Rect{80, label.top, 80 + 420, label.bottom}));
  EXPECT_EQ(layout.tags[1], (Rect{3, label.bottom, 87, label.bottom + kLineHeight}))
      << "no room left: next line";
  EXPECT_EQ(layout.tags[2], (Rect{101, label.bottom, 311, label.bottom + kLineHeight}));
  EXPECT_EQ(layout.tags[3].left, 3) << "a tag wider than the content gets a line of its own";
  EXPECT_EQ(layout.tags[3].width(), 700);
  EXPECT_EQ(layout.tags[3].top, label.bottom + kLineHeight);
  EXPECT_EQ(layout.tags[4], (Rect{3, label.bottom + 2 * kLineHeight, 10, label.bottom + 3 * kLineHeight}));
  EXPECT_EQ(layout.contentHeight, layout.tags[4].bottom + kLineHeight / 2);
}

TEST(RecordDetailsLayout, ReviewAndAdditionalInformationCloseTheContent) {
  VdraResultRow row = sampleRow();
  row.tags = {"x"};
  row.review = "Fits well";
  row.attributes = {{"other", "Ships in a box"}};
  const auto layout = layoutOf(row);
  const auto& reviews = block(layout, "Reviews:");
  EXPECT_EQ(reviews.text, "Reviews:\nFits well");
  EXPECT_EQ(reviews.kind, VdraDetailsBlock::Kind::Wrapped);
  EXPECT_EQ(reviews.rect.top, layout.tags[0].bottom + kLineHeight);
  EXPECT_EQ(reviews.rect.height(), 2 * kLineHeight);
  const auto& other = block(layout, "Additional Information:");
  EXPECT_EQ(other.text, "Additional Information:\nShips in a box");
  EXPECT_EQ(other.rect.top, reviews.rect.bottom + kLineHeight);
  EXPECT_EQ(layout.contentHeight, other.rect.bottom + kLineHeight / 2);
}

TEST(RecordDetailsLayout, LongDescriptionPushesThePriceBelowIt) {
  VdraResultRow row = sampleRow();
  row.description = std::string(2000, 'x') + " end";
  for (int i = 0; i < 30; ++i) row.description += " word";
  const auto layout = layoutOf(row);
  const Rect description = block(layout, "xxx").rect;
  EXPECT_GT(description.bottom, 105);
  EXPECT_EQ(block(layout, "Price: ").rect.top, description.bottom + kLineHeight);
}

TEST(KeywordsLayout, WordsWithCountsWrapHalfALineBelow) {
  const Rect client{0, 0, 300, 200};  // content from x 3 to 297
  const std::vector<std::pair<std::string, int>> words = {
      {"shoes", 12}, {"boots", 3}, {std::string(17, 's'), 1}, {std::string(50, 'w'), 7}, {"x", 2}};
  const auto layout = layoutKeywords(words, client, kLineHeight, kCharWidth, FixedMeasurer());
  ASSERT_EQ(layout.texts.size(), 5u);
  EXPECT_EQ(layout.texts[0], "shoes(12)");
  EXPECT_EQ(layout.texts[3], std::string(50, 'w') + "(7)");
  const int firstTop = 9;
  const int lineBox = kLineHeight + 1;
  EXPECT_EQ(layout.boxes[0], (Rect{3, firstTop, 66, firstTop + lineBox}));
  EXPECT_EQ(layout.boxes[1], (Rect{80, firstTop, 136, firstTop + lineBox}));
  EXPECT_EQ(layout.boxes[2], (Rect{150, firstTop, 290, firstTop + lineBox})) << "fits up to 297";
  const int second = firstTop + lineBox + kLineHeight / 2;
  EXPECT_EQ(layout.boxes[3], (Rect{3, second, 3 + 53 * 7, second + lineBox}))
      << "wider than the line: its own";
  const int third = second + lineBox + kLineHeight / 2;
  EXPECT_EQ(layout.boxes[4], (Rect{3, third, 3 + 4 * 7, third + lineBox}));
  EXPECT_EQ(layout.contentHeight, third + lineBox + kLineHeight / 2);
  EXPECT_EQ(layout.wordAt({85, firstTop + 3}), 1);
  EXPECT_EQ(layout.wordAt({70, firstTop + 3}), -1) << "between two words";
}

}  // namespace
