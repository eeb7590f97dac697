#include "SoapTexts.h"

#include <cstring>
#include <utility>

#include "LoopbackServer.h"

namespace testing_support {

std::string requestEnvelope(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:ns2=\"urn:VindaraWebService\">"
         "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">" +
         body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

std::string addProdDataBody(const AddProdDataFields& fields) {
  const std::pair<const char*, const std::string*> elements[] = {
      {"pname", &fields.pname},
      {"pdesc", &fields.pdesc},
      {"purl", &fields.purl},
      {"pprice", &fields.pprice},
      {"guid", &fields.guid},
      {"datatpl", &fields.datatpl},
      {"prod-image", &fields.prodImage},
      {"prod-review", &fields.prodReview},
      {"other-data", &fields.otherData},
      {"category", &fields.category},
      {"tags", &fields.tags},
      {"imgUrl", &fields.imgUrl},
  };
  std::size_t size = 64;
  for (const auto& [name, text] : elements) size += 2 * std::strlen(name) + 5 + text->size();
  std::string body;
  body.reserve(size);  // a picture's decimal text is tens of megabytes: one copy of it here
  body += "<ns2:AddProdData>";
  for (const auto& [name, text] : elements) {
    body.append("<").append(name).append(">").append(*text).append("</").append(name).append(">");
  }
  body += "</ns2:AddProdData>";
  return body;
}

std::string soapEnvelope(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:ns2=\"urn:VindaraWebService\"><SOAP-ENV:Body>" +
         body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

std::string soapOperation(const std::string& envelope) {
  const auto bodyTag = envelope.find("Body");
  if (bodyTag == std::string::npos) return "";
  const auto open = envelope.find('<', envelope.find('>', bodyTag));
  if (open == std::string::npos) return "";
  const auto end = envelope.find_first_of(" />", open);
  std::string name = envelope.substr(open + 1, end - open - 1);
  if (const auto colon = name.find(':'); colon != std::string::npos) name.erase(0, colon + 1);
  return name;
}

std::string httpResponse(const std::string& body, const std::string& status) {
  return httpMessage(status, {{"Content-Type", "text/xml; charset=utf-8"}}, body);
}

}  // namespace testing_support
