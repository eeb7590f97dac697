// Fuzzes the wire framing and the template text conversion.
//
// The first input byte chooses how the rest is fed to a framing reader: in one piece, or cut into
// pieces whose sizes come from the input itself. Both must give the same messages. Every
// complete TMPL body (and the whole input, read as a template text) goes through the conversion,
// whose XML must never carry markup that the text brought in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/listener/VdWireReader.h"
#include "engine/listener/VdraTemplateText.h"

namespace {

struct CollectingSink : Vdra::VdWireReader::Sink {
  std::vector<std::string> messages;
  std::string body;

  void onHeader(const Vdra::VdWireHeader& header) override {
    if (header.length > Vdra::kWireMaxBody) std::abort();
    body.clear();
  }
  void onBody(std::string_view piece) override {
    if (piece.empty()) std::abort();
    body.append(piece);
  }
  void onMessage(const Vdra::VdWireHeader& header) override {
    if (body.size() != header.length) std::abort();
    messages.push_back(std::string(header.commandText()) + std::to_string(header.number) + ":" + body);
    if (header.is("TMPL")) checkTemplate(body);
  }

  static void checkTemplate(std::string_view text) {
    const auto converted = Vdra::convertTemplateText(text);
    if (!converted) return;
    // Every "<" of the XML starts one of the template's own tags.
    const std::string& xml = converted->xml;
    for (std::size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1)) {
      const std::string_view tag = std::string_view(xml).substr(at);
      bool known = false;
      for (std::string_view name : {"Data>",
                                    "/Data>",
                                    "ProductName>",
                                    "/ProductName>",
                                    "ProductDescription",
                                    "/ProductDescription",
                                    "Price>",
                                    "/Price>",
                                    "ImageUrl>",
                                    "/ImageUrl>",
                                    "Tax>",
                                    "/Tax>",
                                    "Shipping>",
                                    "/Shipping>",
                                    "Review>",
                                    "/Review>",
                                    "Discount>",
                                    "/Discount>",
                                    "Other>",
                                    "/Other>"}) {
        known = known || tag.substr(1, name.size()) == name;
      }
      if (!known) std::abort();
    }
    if (converted->fields.productName.size() > 127) std::abort();
    if (converted->fields.price.find(',') != std::string::npos) std::abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  CollectingSink::checkTemplate(input);

  CollectingSink whole;
  Vdra::VdWireReader wholeReader;
  const bool wholeOk = wholeReader.feed(input, whole);

  CollectingSink pieces;
  Vdra::VdWireReader pieceReader;
  bool piecesOk = true;
  std::size_t step = (data[0] % 23) + 1;
  for (std::size_t at = 0; at < input.size() && piecesOk;) {
    const std::string_view piece = input.substr(at, step);
    piecesOk = pieceReader.feed(piece, pieces);
    at += piece.size();
    step = (static_cast<unsigned char>(piece.back()) % 31) + 1;
  }
  if (wholeOk != piecesOk || whole.messages != pieces.messages) std::abort();
  return 0;
}
