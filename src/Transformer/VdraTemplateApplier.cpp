#include "Transformer/VdraTemplateApplier.h"

#include <exception>

#include "Util/PriceText.h"
#include "Util/StringHelpers.h"
#include "platform/core/Trace.h"
#include "platform/xml/XmlDocument.h"

namespace Vdra {
namespace {

constexpr std::string_view kBlankPrefix = "about:blank";
constexpr std::size_t kMaxNameBytes = 127;

void clearTemplateFields(VdraCaptureFields& context) {
  for (std::string* field :
       {&context.productName, &context.description, &context.price, &context.tax, &context.shipping,
        &context.review, &context.imageUrl, &context.discount, &context.other, &context.extractedText}) {
    field->clear();
  }
}

bool applyElements(const platform::xml::Node& root, VdraCaptureFields& context, const VdraHTMLDoc& document) {
  int descriptionNumber = 0;
  std::string descriptions;
  std::string extracted;
  for (const auto& element : root.childNodes()) {
    if (element.type() != platform::xml::NodeType::Element) continue;
    const std::string field = element.name();
    for (const auto& child : element.childNodes()) {
      if (child.type() != platform::xml::NodeType::Text) continue;
      const std::string path = child.value();
      platform::tracef("name=%s eVal=%s\n", field.c_str(), path.c_str());
      if (field == "ProductName") {
        context.productName = util::cutText(document.evaluatePath(path), kMaxNameBytes);
        extracted += context.productName;
      } else if (field == "ProductDescription" + std::to_string(descriptionNumber)) {
        const std::string value = document.evaluatePath(path);
        ++descriptionNumber;
        descriptions = descriptions.empty() ? value : descriptions + "\n" + value;
        extracted += "\n" + descriptions;
      } else if (field == "Price") {
        context.price = util::normalizePrice(document.evaluatePath(path));
        extracted += "\n" + context.price;
      } else if (field == "Tax") {
        context.tax = document.evaluatePath(path);
        extracted += "\n" + context.tax;
      } else if (field == "Shipping") {
        context.shipping = document.evaluatePath(path);
        extracted += "\n" + context.shipping;
      } else if (field == "Review") {
        context.review = document.evaluatePath(path);
        extracted += "\n" + context.review;
      } else if (field == "ImageUrl") {
        context.imageUrl = resolveExtractedUrl(document.evaluatePath(path), context);
      } else if (field == "Discount") {
        context.discount = document.evaluatePath(path);
      } else if (field == "Other") {
        context.other = document.evaluatePath(path);
      }
    }
    context.description = descriptions;
  }
  context.extractedText = extracted;
  return true;
}

}  // namespace

bool applyTemplateToDocument(const std::string& templateText, VdraCaptureFields& context,
                             const VdraHTMLDoc& document) {
  try {
    clearTemplateFields(context);
    std::string error;
    const auto xml = platform::xml::Document::parse(templateText, error);
    if (!xml) {
      platform::trace("COM Error near line: 828\n");
      return false;
    }
    const platform::xml::Node root = xml->documentElement();
    if (!root) {
      platform::trace("COM Error near line: 832\n");
      return false;
    }
    return applyElements(root, context, document);
  } catch (const std::exception&) {
    platform::trace("Exceptions happened!\n");
    return false;
  }
}

bool applyTemplate(const std::string& templateText, VdraCaptureFields& context) {
  try {
    VdraHTMLDoc document;
    document.loadHtml(context.pageHtml);
    return applyTemplateToDocument(templateText, context, document);
  } catch (const std::exception&) {
    platform::trace("Exceptions happened!\n");
    return false;
  }
}

std::string resolveExtractedUrl(const std::string& address, const VdraCaptureFields& context) {
  if (address.compare(0, kBlankPrefix.size(), kBlankPrefix) != 0) return address;
  const std::string rest = address.substr(kBlankPrefix.size());
  if (rest.compare(0, 2, "//") == 0) {
    // An address that names its own host takes the page's scheme.
    std::string scheme;
    util::urlScheme(context.pageUrl, scheme);
    return scheme + ":" + rest;
  }
  if (!rest.empty() && rest[0] == '/') return "http://" + context.host + rest;
  std::string base = context.siteAddress;
  const std::size_t slash = base.rfind('/');
  if (slash != std::string::npos) base.resize(slash);
  return "http://" + base + "/" + rest;
}

}  // namespace Vdra
