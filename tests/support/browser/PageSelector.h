#pragma once

#include <string>
#include <string_view>

namespace platform::html {
class Document;
class Element;
}  // namespace platform::html

// Finds the element a test script names on a page:
//   #price                  the element with that id
//   h1                      the first element with that tag, in document order (any letter case)
//   BODY[1]/DIV[2]/H1[1]    an element path as the capture writes it: from BODY down, each step
//                           the i-th child element of that name (also as stored templates write
//                           it: /*body[1]/*div[2]/*h1[1])
// The highlights that capture mode wraps around the page's texts, pictures and inputs are looked
// through, so a path finds the same element with capture mode on or off. Used on the page's
// window thread.
namespace vindara::testing::browser {

// Null when nothing matches; `why` (when given) then says which part found nothing.
platform::html::Element* findElement(platform::html::Document& document, std::string_view selector,
                                     std::string* why = nullptr);

}  // namespace vindara::testing::browser
