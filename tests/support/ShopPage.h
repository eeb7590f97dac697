#pragma once

#include <string>

namespace testing_support {

// The product pages of a small shop, as the local sites of the end-to-end tests and benchmarks
// serve them. Every page has the same layout, so a part sits at the same element path on each
// (name BODY[1]/DIV[2]/H1[1], price BODY[1]/DIV[2]/SPAN[1], description BODY[1]/DIV[2]/P[1],
// picture BODY[1]/DIV[2]/IMG[1], and a note when there is one BODY[1]/DIV[2]/P[2]); each holds
// an "Add to cart" button and "In stock".
struct ShopProduct {
  std::string name;
  std::string price;
  std::string description;
  std::string picturePath;  // on the same site, e.g. "/img/kettle.png"
  std::string note;         // a second paragraph below the button ("Ships in 2 days."), or none
};

// The page's bytes. The texts go in as they are, so they must already be in `charset`, which
// the page also names in its meta tag.
std::string productPage(const ShopProduct& product, const std::string& charset = "utf-8");

// A picture of one pixel in PNG, followed by `name` so that every product's picture differs.
std::string productPicture(const std::string& name);

}  // namespace testing_support
