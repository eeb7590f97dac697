#pragma once

#include <memory>
#include <string>
#include <string_view>

// Perl-compatible regular expressions over byte strings.
namespace platform {

// One compiled pattern, in Perl syntax with no options: case-sensitive, "." does not match a line
// break, bytes rather than UTF-8 characters. Immutable once compiled; search() may be called from
// any thread.
class Regex {
 public:
  // Compiles `pattern`. When it is not a valid expression, valid() is false and error() says why.
  explicit Regex(std::string_view pattern);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  bool valid() const { return code_ != nullptr; }
  const std::string& error() const { return error_; }

  // True when the pattern matches anywhere in `subject`. False for an invalid pattern, and when
  // the match gives up on the engine's backtracking limit.
  bool search(std::string_view subject) const;

 private:
  struct Code;
  std::unique_ptr<Code> code_;
  std::string error_;
};

}  // namespace platform
