#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vdra {

class VdraContextMsg;

// The product texts that a template text sets. Empty means the text did not set the field.
struct VdraTemplateFields {
  std::string productName;  // at most 127 bytes, never cut inside a UTF-8 character
  std::string description;
  std::string price;  // as util::normalizePrice leaves it
  std::string coupon;
  std::string imageUrl;
  std::string tax;
  std::string shipping;
  std::string review;
  std::string discount;
  std::string other;
  std::string tags;
  std::optional<std::string> pageUrl;  // the page address the bar page sent ("pw")

  // Copies the fields that were set into the context's product texts (not the page address).
  void applyTo(VdraContextMsg& context) const;
};

// A template text turned into the XML template that the service stores and the template
// applier reads, and the product texts that the text carried.
struct VdraTemplateConversion {
  std::string xml;
  VdraTemplateFields fields;
};

// Converts a template text as the plug-in's bar page writes it: records "key^value" joined by
// "|". Path keys (pnp, pdp, ppp, pimgp, ptp, psp, prp, pdip, pop) become elements of the XML
// template in the order of the text; value keys (pn, pd, pp, pc, pimg, pt, ps, pr, pdi, po, ptag,
// pw) set the fields. Records with an empty value and unknown keys are skipped. Returns nothing
// when any record does not split at "^" into exactly two parts: the whole text is then invalid.
// Pure; any thread.
std::optional<VdraTemplateConversion> convertTemplateText(std::string_view text);

// Converts one element path of the plug-in ("BODY[1]/DIV[2]/SPAN[1]") into the template's form
// ("/*body[1]/*div[2]/*span[1]"). A step without "[" ends the conversion; the steps before it
// stay. Characters that are markup in XML are escaped, so a path can never add elements.
std::string convertElementPath(std::string_view path);

}  // namespace Vdra
