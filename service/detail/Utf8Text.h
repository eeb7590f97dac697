#pragma once

#include <string>
#include <string_view>

// UTF-8 checks for what enters and leaves the service. A request is XML, and XML texts are
// well-formed UTF-8 whose characters are Unicode scalar values: no overlong forms, no
// surrogates, nothing past U+10FFFF, also not written as a character reference.
namespace vdrasvc {

// True when `xml` is well-formed UTF-8 and none of its numeric character references
// ("&#...;", "&#x...;") names zero, a surrogate or a value past U+10FFFF.
bool wellFormedXmlText(std::string_view xml);

// `text` with every byte that does not start or continue a well-formed UTF-8 character
// replaced by U+FFFD (one replacement for a bad byte and the continuation bytes after it); unchanged when it
// is well-formed. For rows stored before requests were checked.
std::string cleanUtf8(std::string text);

}  // namespace vdrasvc
