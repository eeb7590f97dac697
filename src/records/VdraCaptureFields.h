#pragma once

#include <string>

namespace Vdra {

// The page and product fields of one capture: what the template applier reads (the page, its
// address and host) and writes (the product values and the extracted text). A plain value; the
// capture context derives from it, so the applier needs nothing of the task framework.
struct VdraCaptureFields {
  std::string host;         // the site's host
  std::string hostKey;      // host made safe as a file name, at most 100 characters
  std::string siteAddress;  // pageUrl without scheme and query: the service's template key
  std::string pageUrl;      // as the plug-in sent it
  std::string pageHtml;     // as the plug-in sent it

  std::string productName;
  std::string description;
  std::string price;
  std::string tax;
  std::string shipping;
  std::string review;
  std::string imageUrl;
  std::string coupon;
  std::string discount;
  std::string other;
  std::string tags;

  std::string extractedText;  // written by the template applier
};

}  // namespace Vdra
