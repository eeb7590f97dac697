#include "ShopPage.h"

namespace testing_support {

std::string productPage(const ShopProduct& product, const std::string& charset) {
  std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"" + charset + "\"><title>" + product.name +
                     "</title></head>\n<body>\n";
  page += "<div id=\"top\"><a href=\"/\">Corner Shop</a> | <a href=\"/cart\">Cart</a></div>\n";
  page += "<div id=\"product\">\n";
  page += "<h1 id=\"name\">" + product.name + "</h1>\n";
  page += "<span id=\"price\">" + product.price + "</span>\n";
  page += "<p id=\"description\">" + product.description + "</p>\n";
  page += "<img id=\"picture\" src=\"" + product.picturePath + "\" alt=\"\">\n";
  page += "<button id=\"buy\">Add to cart</button> <span>In stock</span>\n";
  if (!product.note.empty()) page += "<p id=\"note\">" + product.note + "</p>\n";
  return page + "</div>\n</body></html>\n";
}

std::string productPicture(const std::string& name) {
  static const char kPixel[] =
      "\x89PNG\r\n\x1a\n"
      "\x00\x00\x00\x0dIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89"
      "\x00\x00\x00\x0dIDAT\x78\xda\x63\x64\x60\xf8\x5f\x0f\x00\x02\x87\x01\x80\xeb\x47\xba\x92"
      "\x00\x00\x00\x00IEND\xae\x42\x60\x82";
  // A decoder stops at the image's end chunk; the name after it only tells the pictures apart.
  return std::string(kPixel, sizeof kPixel - 1) + name;
}

}  // namespace testing_support
