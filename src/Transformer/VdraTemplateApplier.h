#pragma once

#include <string>

#include "Transformer/VdraHTMLDoc.h"
#include "records/VdraCaptureFields.h"

// Applies a capture template (an XML text whose document element holds one element per product
// field, each holding an element path) to a visited page and writes the values found into the
// capture fields. Runs on the caller's thread; touches only the context it is given.
namespace Vdra {

// Parses the context's pageHtml and applies the template to it. Returns false when the template
// is not well-formed XML (nothing is then written but the cleared fields); true otherwise, also
// when no path found anything. Before applying, the product fields that a template can set
// (productName, description, price, tax, shipping, review, imageUrl, discount, other) and
// extractedText are cleared, so one candidate's values never mix with another's.
bool applyTemplate(const std::string& templateText, VdraCaptureFields& context);

// The same on a page parsed beforehand, so several candidates can share one parse.
bool applyTemplateToDocument(const std::string& templateText, VdraCaptureFields& context,
                             const VdraHTMLDoc& document);

// An image address as the page names it, made absolute: an address behind "about:blank" (a
// relative one) is resolved against the context's page, anything else is returned unchanged.
std::string resolveExtractedUrl(const std::string& address, const VdraCaptureFields& context);

}  // namespace Vdra
