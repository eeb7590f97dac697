#include "ShopPage.h"

namespace testing_support {

std::string productPage(const ShopProduct& product, const std::string& charset) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"" + charset + "\"><title>" + product.name +
         "</title></head>\n<body>\n<div id=\"top\"><a href=\"/\">Corner Shop</a> | <a "
         "href=\"/cart\">Cart</a></div>\n"
         "<div id=\"product\">\n<h1 id=\"name\">" +
         product.name + "</h1>\n<span id=\"price\">" + product.price + "</span>\n<p id=\"description\">" +
         product.description + "</p>\n<img id=\"picture\" src=\"" + product.picturePath +
         "\" alt=\"\">\n<button id=\"buy\">Add to cart</button> <span>In "
         "stock</span>\n</div>\n</body></html>\n";
}

std::string productPicture(const std::string& name) {
  static const char kPixel[] =
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08"
      "\x06"
      "\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\x64\x60\xf8\x5f\x0f\x00\x02"
      "\x87"
      "\x01\x80\xeb\x47\xba\x92\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
  // A decoder stops at the image's end chunk; the name after it only tells the pictures apart.
  return std::string(kPixel, sizeof kPixel - 1) + name;
}

}  // namespace testing_support
