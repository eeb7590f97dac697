#include "SoapTexts.h"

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
