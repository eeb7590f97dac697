#include "platform/registry/RegistrarScript.h"

#include <cctype>
#include <charconv>

#include "platform/com/TypeLibrary.h"

namespace platform::registry {
namespace {

using com::equalsIgnoringCase;

struct Token {
  enum class Kind { End, Word, Quoted, Equals, Open, Close } kind = Kind::End;
  std::string text;
};

// Splits a script into words, quoted texts and the marks "=", "{", "}". Replaces %NAME% in
// both words and quoted texts.
class Lexer {
 public:
  Lexer(std::string_view text, const RegistrarScript::Replacements& replacements)
      : text_(text), replacements_(replacements) {}

  bool next(Token& token, std::string& error) {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
      if (text_[at_] == '\n') ++line_;
      ++at_;
    }
    token = Token{};
    if (at_ >= text_.size()) return true;
    const char c = text_[at_];
    const bool alone = at_ + 1 == text_.size() || std::isspace(static_cast<unsigned char>(text_[at_ + 1]));
    if ((c == '=' || c == '{' || c == '}') && alone) {
      token.kind = c == '=' ? Token::Kind::Equals : c == '{' ? Token::Kind::Open : Token::Kind::Close;
      ++at_;
      return true;
    }
    std::string raw;
    if (c == '\'') {
      token.kind = Token::Kind::Quoted;
      ++at_;
      for (;;) {
        if (at_ >= text_.size()) return fail(error, "unterminated quoted text");
        if (text_[at_] == '\'') {
          if (at_ + 1 < text_.size() && text_[at_ + 1] == '\'') {
            raw += '\'';
            at_ += 2;
            continue;
          }
          ++at_;
          break;
        }
        if (text_[at_] == '\n') ++line_;
        raw += text_[at_++];
      }
    } else {
      token.kind = Token::Kind::Word;
      while (at_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[at_])) &&
             text_[at_] != '\'') {
        raw += text_[at_++];
      }
    }
    return replace(raw, token.text, error);
  }

  bool fail(std::string& error, std::string_view what) const {
    error = "line " + std::to_string(line_) + ": " + std::string(what);
    return false;
  }

 private:
  bool replace(const std::string& raw, std::string& out, std::string& error) const {
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '%') {
        out += raw[i];
        continue;
      }
      const auto end = raw.find('%', i + 1);
      if (end == std::string::npos) return fail(error, "unpaired %");
      const std::string_view name(raw.data() + i + 1, end - i - 1);
      if (name.empty()) {
        out += '%';
      } else {
        const auto it = replacements_.find(name);
        if (it == replacements_.end()) return fail(error, "unknown replacement %" + std::string(name) + "%");
        out += it->second;
      }
      i = end;
    }
    return true;
  }

  std::string_view text_;
  const RegistrarScript::Replacements& replacements_;
  std::size_t at_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  Parser(std::string_view text, const RegistrarScript::Replacements& replacements)
      : lexer_(text, replacements) {}

  bool parse(std::vector<ScriptRoot>& roots, std::string& error) {
    if (!advance(error)) return false;
    while (token_.kind != Token::Kind::End) {
      ScriptRoot root;
      if (token_.kind != Token::Kind::Word || !hiveOf(token_.text, root.hive)) {
        return lexer_.fail(error, "expected a root key, got '" + token_.text + "'");
      }
      if (!advance(error)) return false;
      if (token_.kind != Token::Kind::Open) return lexer_.fail(error, "expected {");
      if (!advance(error) || !keys(root.keys, error)) return false;
      roots.push_back(std::move(root));
    }
    return true;
  }

 private:
  static bool hiveOf(std::string_view word, Hive& hive) {
    struct Name {
      std::string_view shortName, longName;
      Hive hive;
    };
    constexpr Name kNames[] = {{"HKCR", "HKEY_CLASSES_ROOT", Hive::ClassesRoot},
                               {"HKLM", "HKEY_LOCAL_MACHINE", Hive::LocalMachine},
                               {"HKCU", "HKEY_CURRENT_USER", Hive::CurrentUser}};
    for (const Name& name : kNames) {
      if (equalsIgnoringCase(word, name.shortName) || equalsIgnoringCase(word, name.longName)) {
        hive = name.hive;
        return true;
      }
    }
    return false;
  }

  bool advance(std::string& error) { return lexer_.next(token_, error); }

  bool isName() const { return token_.kind == Token::Kind::Word || token_.kind == Token::Kind::Quoted; }
  bool isKeyword(std::string_view word) const {
    return token_.kind == Token::Kind::Word && equalsIgnoringCase(token_.text, word);
  }

  // Entries up to and including the closing "}".
  bool keys(std::vector<ScriptKey>& out, std::string& error) {
    for (;;) {
      if (token_.kind == Token::Kind::Close) return advance(error);
      if (token_.kind == Token::Kind::End) return lexer_.fail(error, "missing }");
      if (!key(out, error)) return false;
    }
  }

  bool key(std::vector<ScriptKey>& out, std::string& error) {
    ScriptKey key;
    if (isKeyword("NoRemove") || isKeyword("ForceRemove")) {
      key.flag = isKeyword("NoRemove") ? ScriptKey::Flag::NoRemove : ScriptKey::Flag::ForceRemove;
      if (!advance(error)) return false;
    }
    if (!isName()) return lexer_.fail(error, "expected a key name");
    key.name = token_.text;
    if (!RegistryKey::validName(key.name)) return lexer_.fail(error, "bad key name '" + key.name + "'");
    if (!advance(error)) return false;
    if (token_.kind == Token::Kind::Equals) {
      RegistryValue value;
      if (!advance(error) || !typedValue(value, error)) return false;
      key.defaultValue = std::move(value);
    }
    if (token_.kind == Token::Kind::Open) {
      if (!advance(error)) return false;
      for (;;) {
        if (isKeyword("val")) {
          if (!advance(error)) return false;
          if (!isName()) return lexer_.fail(error, "expected a value name");
          std::string name = token_.text;
          RegistryValue value;
          if (!advance(error)) return false;
          if (token_.kind != Token::Kind::Equals) return lexer_.fail(error, "expected = after val " + name);
          if (!advance(error) || !typedValue(value, error)) return false;
          key.values.emplace_back(std::move(name), std::move(value));
          continue;
        }
        if (token_.kind == Token::Kind::Close) {
          if (!advance(error)) return false;
          break;
        }
        if (token_.kind == Token::Kind::End) return lexer_.fail(error, "missing }");
        if (!this->key(key.subkeys, error)) return false;
      }
    }
    out.push_back(std::move(key));
    return true;
  }

  // "s 'text'", "b 'hex'" or "d 'number'", ending after the value.
  bool typedValue(RegistryValue& value, std::string& error) {
    if (token_.kind != Token::Kind::Word || token_.text.size() != 1)
      return lexer_.fail(error, "expected s, b or d");
    const char type = static_cast<char>(std::tolower(static_cast<unsigned char>(token_.text[0])));
    if (!advance(error)) return false;
    if (!isName()) return lexer_.fail(error, "expected a value");
    const std::string& text = token_.text;
    if (type == 's') {
      value = RegistryValue::text(text);
    } else if (type == 'b') {
      std::string bytes;
      if (text.size() % 2 != 0) return lexer_.fail(error, "odd number of hexadecimal digits");
      for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned byte = 0;
        const auto [end, failure] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
        if (failure != std::errc() || end != text.data() + i + 2)
          return lexer_.fail(error, "bad binary value");
        bytes += static_cast<char>(byte);
      }
      value = RegistryValue::binary(std::move(bytes));
    } else if (type == 'd') {
      std::uint32_t number = 0;
      const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
      const char* begin = text.data() + (hex ? 2 : 0);
      const auto [end, failure] = std::from_chars(begin, text.data() + text.size(), number, hex ? 16 : 10);
      if (text.empty() || failure != std::errc() || end != text.data() + text.size()) {
        return lexer_.fail(error, "bad number '" + text + "'");
      }
      value = RegistryValue::numberValue(number);
    } else {
      return lexer_.fail(error, "unknown value type");
    }
    return advance(error);
  }

  Lexer lexer_;
  Token token_;
};

void registerKeys(RegistryKey& parent, const std::vector<ScriptKey>& keys) {
  for (const ScriptKey& key : keys) {
    if (key.flag == ScriptKey::Flag::ForceRemove) parent.remove(key.name);
    RegistryKey* target = parent.create(key.name);
    if (!target) continue;  // names were checked when the script was read
    if (key.defaultValue) target->setValue("", *key.defaultValue);
    for (const auto& [name, value] : key.values) target->setValue(name, value);
    registerKeys(*target, key.subkeys);
  }
}

void unregisterKeys(RegistryKey& parent, const std::vector<ScriptKey>& keys) {
  for (const ScriptKey& key : keys) {
    RegistryKey* target = parent.find(key.name);
    if (!target) continue;
    if (key.flag == ScriptKey::Flag::ForceRemove) {
      parent.remove(key.name);
      continue;
    }
    unregisterKeys(*target, key.subkeys);
    for (const auto& [name, value] : key.values) target->removeValue(name);
    if (key.flag == ScriptKey::Flag::Normal && target->subkeys().empty()) parent.remove(key.name);
  }
}

}  // namespace

std::optional<RegistrarScript> RegistrarScript::parse(std::string_view text, const Replacements& replacements,
                                                      std::string* error) {
  RegistrarScript script;
  std::string reason;
  Parser parser(text, replacements);
  if (!parser.parse(script.roots_, reason)) {
    if (error) *error = std::move(reason);
    return std::nullopt;
  }
  return script;
}

void RegistrarScript::registerIn(Registry& registry) const {
  for (const ScriptRoot& root : roots_) registerKeys(registry[root.hive], root.keys);
}

void RegistrarScript::unregisterIn(Registry& registry) const {
  for (const ScriptRoot& root : roots_) unregisterKeys(registry[root.hive], root.keys);
}

}  // namespace platform::registry
