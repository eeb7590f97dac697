#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/html/HtmlDocument.h"

namespace Vdra {

// The offline copy of a visited page that templates are applied to: parsed once, read by any
// number of templates, never changed. Runs no script and fetches nothing. Owned by the caller;
// one thread at a time.
class VdraHTMLDoc {
 public:
  // Parses `html` (at most its first `maxBytes` bytes) in place of the page held before.
  void loadHtml(std::string_view html, std::size_t maxBytes = std::string_view::npos);

  // The value of the element that `path` reaches from the page's BODY, or an empty text when
  // the path is malformed or reaches nothing. A path is a list of steps "TAG[n]" separated by
  // "/", "*" or line feeds; n counts from 1 among the children of that tag and is read like a
  // C literal (so "0x10" is 16 and "010" is 8). A BODY step stands for the start, a TBODY step
  // that the table lacks is passed over, and children of a FORM are found as if the FORM were
  // not there. The value of a TD is its text, of an IMG its source address (a relative one
  // behind "about:blank", as a document without an address of its own reports it), of an INPUT
  // its value, of any other element its text.
  std::string evaluatePath(std::string_view path) const;

  const platform::html::Document* document() const { return document_.get(); }

 private:
  std::unique_ptr<platform::html::Document> document_;
};

// The n-th (from 1) direct child of `parent` whose tag is `upperCaseTag`; with `lookIntoForms`,
// when there is none, the n-th such child of the first FORM child that has one. Null when
// nothing matches (always for n < 1).
const platform::html::Element* findNthChildByTag(const platform::html::Element& parent,
                                                 std::string_view upperCaseTag, long n, bool lookIntoForms);

}  // namespace Vdra
