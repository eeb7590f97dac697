#pragma once

#include <optional>
#include <string>
#include <string_view>

// The character set a fetched page is written in, found as a browser finds it, and the page's
// text turned into UTF-8, the text the host's DOM holds. A byte-order mark wins, then the
// Content-Type header's charset, then a <meta charset> or <meta http-equiv="Content-Type">
// within the page's first 1024 bytes; a label the host does not know is passed over, and UTF-8
// is the default. The host reads UTF-8 and windows-1252, which browsers also use for the
// "iso-8859-1", "latin1" and "us-ascii" labels. Pure functions; any thread.
namespace vindara::testing::browser {

enum class PageEncoding { Utf8, Windows1252 };

// The encoding a label names (letter case and surrounding white space aside); nothing when the
// host does not know it.
std::optional<PageEncoding> encodingOfLabel(std::string_view label);

// The charset parameter of a Content-Type value ("text/html; charset=ISO-8859-1"), unquoted;
// nothing when there is none.
std::optional<std::string> charsetOfContentType(std::string_view contentType);

// The encoding the first <meta> that names a known one declares within the first 1024 bytes.
std::optional<PageEncoding> metaEncoding(std::string_view html);

// The encoding of a page with `bytes` served with `contentType` (empty: none, as for a file).
PageEncoding pageEncoding(std::string_view bytes, std::string_view contentType);

// The page's text as UTF-8, without a byte-order mark. Bytes that are no UTF-8 in a UTF-8 page
// stay as they are (the HTML parser turns them into U+FFFD).
std::string decodePage(std::string_view bytes, std::string_view contentType);

}  // namespace vindara::testing::browser
