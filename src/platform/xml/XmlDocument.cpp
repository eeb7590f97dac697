#include "platform/xml/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <mutex>

namespace platform::xml {
namespace {

xmlNode* asNode(void* node) { return static_cast<xmlNode*>(node); }

std::string text(const xmlChar* value) {
  return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string();
}

bool onlyWhiteSpace(const xmlChar* value) {
  if (value == nullptr) return true;
  for (; *value != 0; ++value) {
    if (*value != ' ' && *value != '\t' && *value != '\r' && *value != '\n') return false;
  }
  return true;
}

// Stops the parse at the first document type declaration, before any of its declarations is
// read.
void refuseDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* parser = static_cast<xmlParserCtxt*>(context);
  parser->_private = parser;  // marks the refusal for parse()
  xmlStopParser(parser);
}

}  // namespace

NodeType Node::type() const {
  switch (asNode(node_)->type) {
    case XML_ELEMENT_NODE:
      return NodeType::Element;
    case XML_TEXT_NODE:
      return NodeType::Text;
    case XML_CDATA_SECTION_NODE:
      return NodeType::CData;
    case XML_COMMENT_NODE:
      return NodeType::Comment;
    case XML_PI_NODE:
      return NodeType::ProcessingInstruction;
    default:
      return NodeType::Other;
  }
}

std::string Node::name() const {
  const xmlNode* node = asNode(node_);
  switch (node->type) {
    case XML_ELEMENT_NODE: {
      std::string name = text(node->name);
      if (node->ns != nullptr && node->ns->prefix != nullptr) name = text(node->ns->prefix) + ":" + name;
      return name;
    }
    case XML_TEXT_NODE:
      return "#text";
    case XML_CDATA_SECTION_NODE:
      return "#cdata-section";
    case XML_COMMENT_NODE:
      return "#comment";
    default:
      return text(node->name);
  }
}

std::string Node::value() const {
  const xmlNode* node = asNode(node_);
  if (node->type == XML_ELEMENT_NODE) return {};
  return text(node->content);
}

std::vector<Node> Node::childNodes() const {
  std::vector<Node> nodes;
  for (xmlNode* child = asNode(node_)->children; child != nullptr; child = child->next) {
    if (child->type == XML_TEXT_NODE && onlyWhiteSpace(child->content)) continue;
    nodes.push_back(Node(child));
  }
  return nodes;
}

Document::~Document() { xmlFreeDoc(static_cast<xmlDoc*>(document_)); }

std::unique_ptr<Document> Document::parse(std::string_view source, std::string& error) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { xmlInitParser(); });

  if (source.size() > INT_MAX) {
    error = "document too large";
    return nullptr;
  }
  xmlParserCtxt* parser = xmlNewParserCtxt();
  if (parser == nullptr) {
    error = "out of memory";
    return nullptr;
  }
  parser->sax->internalSubset = refuseDocumentType;
  parser->_private = nullptr;
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  xmlDoc* document = xmlCtxtReadMemory(parser, source.empty() ? "" : source.data(),
                                       static_cast<int>(source.size()), nullptr, nullptr, options);
  const bool refused = parser->_private != nullptr;
  if (document != nullptr && (refused || !parser->wellFormed)) {
    xmlFreeDoc(document);
    document = nullptr;
  }
  if (document == nullptr) {
    if (refused) {
      error = "document type declarations are not accepted";
    } else {
      const xmlError* last = xmlCtxtGetLastError(parser);
      error = last != nullptr && last->message != nullptr ? last->message : "not well-formed";
      while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
      if (last != nullptr) error += " (line " + std::to_string(last->line) + ")";
    }
  }
  xmlFreeParserCtxt(parser);
  if (document == nullptr) return nullptr;
  return std::unique_ptr<Document>(new Document(document));
}

Node Document::documentElement() const { return Node(xmlDocGetRootElement(static_cast<xmlDoc*>(document_))); }

}  // namespace platform::xml
