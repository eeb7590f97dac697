// The keyword list the installation ships: it takes product offer pages and leaves other pages.
#include <gtest/gtest.h>

#include "Util/ConfigFile.h"
#include "engine/listener/VdraIntake.h"

namespace {

struct PageCase {
  const char* what;
  const char* html;
  bool taken;
};

const PageCase kPages[] = {
    {"shop page in dollars",
     "<h1>Trail Shoe</h1><span class=price>$89.99</span><button>Add to Cart</button><p>In stock</p>", true},
    {"shop page with free shipping and a wish list",
     "<div>$1,299</div><a>Buy now</a><a>Add to wish list</a><small>Free shipping</small>", true},
    {"shop page in euros with product markup",
     R"(<script type="application/ld+json">{"@type": "Product", "offers": {"@type": "Offer"}}</script>)"
     "<b>49,90 €</b><button>In den Warenkorb</button><p>Delivery in 2 days</p>",
     true},
    {"shop page in pounds", "<p>£12.50</p><button>Add to basket</button><p>Only 3 left</p>", true},
    {"news about a price rise", "<p>Stamps now cost $0.73, and shipping companies follow.</p>", false},
    {"blog with a cart mention", "<p>I added the book to cart and forgot it. $20 well spent.</p>", false},
    {"plain page", "<html><body><h1>Welcome</h1><p>About us</p></body></html>", false},
};

TEST(DefaultKeywords, TakesOfferPagesAndLeavesOthers) {
  util::ConfigFile keywords(VINDARA_SHIPPED_KEYWORDS);
  EXPECT_EQ(keywords.get("detector_port", "port").toString(), "8888");
  const int threshold = util::configNumber(keywords.get("keys", "match").toString());
  for (const auto& page : kPages) {
    testing::internal::CaptureStdout();  // "match success!" lines
    const auto count = Vdra::VdKeywordList(keywords).countMatches(page.html);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(count) << page.what;
    EXPECT_EQ(*count >= threshold, page.taken) << page.what << ": " << *count << " of " << threshold;
  }
}

}  // namespace
