#pragma once

#include <string>

// A listing page of about 1 MB (some 30,000 elements): product blocks with links, prices,
// pictures, text and a small table each.
inline std::string listingPage() {
  std::string html = "<html><head><title>Offers</title><style>.price{color:red}</style></head><body>\n";
  for (int i = 0; html.size() < 1024 * 1024; ++i) {
    const std::string n = std::to_string(i);
    html +=
        "<div class=\"item\" id=\"item" + n + "\"><a href=\"/product/" + n + "\">Product number " + n +
        "</a><span class=\"price\">$" + std::to_string(i % 500) + ".99</span><img src=\"/img/" + n +
        ".jpg\" alt=\"picture " + n +
        "\"><p>A fine thing &amp; a useful one, in stock with free "
        "delivery.<br>Rated <b>4</b> of 5.</p><table><tr><td>Colour</td><td>blue</td></tr></table></div>\n";
  }
  return html + "</body></html>\n";
}
