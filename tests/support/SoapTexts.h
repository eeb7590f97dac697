#pragma once

#include <string>

namespace testing_support {

// A SOAP 1.1 envelope as the program's client sends it (SOAP-ENC declared, the Body marked
// with the SOAP encoding style) around `body`.
std::string requestEnvelope(const std::string& body);

// The fields of an AddProdData request, in their order on the wire. Texts go in as they are
// (escaped for XML by the caller); datatpl and prodImage as decimal text, as the client's codec
// writes them.
struct AddProdDataFields {
  std::string pname;
  std::string pdesc;
  std::string purl;
  std::string pprice;
  std::string guid;
  std::string datatpl;
  std::string prodImage;
  std::string prodReview;
  std::string otherData;
  std::string category;
  std::string tags;
  std::string imgUrl;
};

// The ns2:AddProdData element of a request with `fields`, its elements named as on the wire
// (prod-image, prod-review, other-data), for requestEnvelope().
std::string addProdDataBody(const AddProdDataFields& fields);

// A plain SOAP 1.1 response envelope that declares SOAP-ENV, xsi, xsd and ns2 and holds `body`
// in its Body.
std::string soapEnvelope(const std::string& body);

// The name of the first element inside the SOAP Body of `envelope`, without its prefix
// ("advancedSearch" for "<ns2:advancedSearch>"); an empty text when there is none.
std::string soapOperation(const std::string& envelope);

// An HTTP/1.1 response of text/xml with the given status line tail ("200 OK") and body.
std::string httpResponse(const std::string& body, const std::string& status = "200 OK");

}  // namespace testing_support
