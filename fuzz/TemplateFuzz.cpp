// Fuzzes the XML template parse and the applier that reads a page with the template's paths.
//
// The input is a template text. The applier must answer true or false and never fail otherwise;
// a template that is refused writes nothing but the cleared fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Transformer/VdraHTMLDoc.h"
#include "Transformer/VdraTemplateApplier.h"
#include "engine/core/VdraContextMsg.h"
#include "engine/core/VdraMessage.h"

namespace {

const Vdra::VdraHTMLDoc& page() {
  static const Vdra::VdraHTMLDoc document = [] {
    Vdra::VdraHTMLDoc loaded;
    loaded.loadHtml(
        "<body><div>menu</div><div><h1>Phone</h1><p>Big <b>screen</b></p><span>$1,299.00</span>"
        "<img src=\"a.png\"><form><input value=\"7\"></form><table><tr><td>a</td><td>b</td></tr>"
        "</table></div></body>");
    return loaded;
  }();
  return document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string templateText(reinterpret_cast<const char*>(data), size);
  Vdra::VdraMsgPtr message(new Vdra::VdraContextMsg());
  auto& context = static_cast<Vdra::VdraContextMsg&>(*message.get());
  context.productName = "stale";
  context.setUrl("http://shop.example/p.html");
  const bool applied = Vdra::applyTemplateToDocument(templateText, context, page());
  if (!applied && !context.productName.empty()) std::abort();
  return 0;
}
