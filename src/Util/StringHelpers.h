#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace util {

// Small text helpers shared by the engine and the user interface. Texts are byte strings; the
// helpers keep no state and may be called from any thread.

// Appends to `pieces` the pieces of `text` between the bytes of `delimiters`: n delimiter bytes
// give n + 1 pieces, empty ones included. `pieces` is not cleared first.
std::vector<std::string>& splitString(const std::string& text, const std::string& delimiters,
                                      std::vector<std::string>& pieces);

// Cuts every trailing byte of `text` that occurs in `characters`.
void trimRight(std::string& text, const std::string& characters);

// Replaces occurrences of `searched` by `replacement`, searching from the start of the text again
// after each replacement (so "aabb" without "ab" is ""). An empty `searched`, or a replacement
// that contains it, replaces each occurrence of the original text once instead of never ending.
std::string replaceAll(std::string text, const std::string& searched, const std::string& replacement);

// `text` cut to at most `limit` bytes, backing off so that no UTF-8 character is split.
std::string cutText(std::string_view text, std::size_t limit);

// The first `count` characters of UTF-8 `text` (all of it when it has fewer), never splitting a
// character: what the user interface means by "the first N characters" of a text. A byte that
// does not start a valid sequence counts as one character.
std::string firstCharacters(std::string_view text, std::size_t count);

// A copy of `text` with the ASCII letters A-Z lower-cased.
std::string toLowerText(const std::string& text);

// The site address of a page address: between the first "://" (or the start) and the first "?"
// (or the end). Returns -1, leaving `out` unchanged, when the "?" comes before the "://" ends.
int stripSchemeAndQuery(const std::string& address, std::string& out);

// The address up to its first "://"; "http" when it has none. Returns 0.
int urlScheme(const std::string& address, std::string& out);

// The text up to its first "/" (all of it when there is none). Returns 0.
int hostOf(const std::string& text, std::string& out);

// At most the first 100 bytes of `text`, each byte that is not an ASCII letter or digit turned
// into "_": safe as a file name. Returns 0.
int makeHostKey(const std::string& text, std::string& out);

// `text` without the white space (blank, tab, line breaks) at both ends.
std::string trimWhiteSpace(const std::string& text);

}  // namespace util
