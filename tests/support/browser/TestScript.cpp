#include "browser/TestScript.h"

#include <algorithm>
#include <array>

namespace vindara::testing::browser {
namespace {

constexpr std::string_view kDefaultWaitMs = "10000";
// The longest time a step may name: an hour.
constexpr unsigned long kMaxMs = 3600000;

constexpr std::array<std::string_view, 10> kDropFields = {"map_pn", "map_pp", "map_pd", "map_pimg", "map_pdi",
                                                          "map_pt", "map_ps", "map_pc", "map_pr",   "map_po"};
constexpr std::array<std::string_view, 12> kTypingFields = {"map_pn", "map_pp",   "map_pd", "map_pdi",
                                                            "map_pt", "map_ps",   "map_pc", "map_pr",
                                                            "map_po", "map_ptag", "map_pw", "textfield"};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

struct Token {
  ScriptStep::Argument argument;
  std::size_t begin = 0;  // in the line, the quotes included
  std::size_t end = 0;
};

// The line's tokens up to its comment; false (with `error`) for an unclosed quote or an unknown
// escape.
bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
  std::size_t at = 0;
  for (;;) {
    while (at < line.size() && isBlank(line[at])) ++at;
    if (at >= line.size()) return true;
    const bool lineStart = tokens.empty();
    if (line[at] == '#' && (lineStart || at + 1 == line.size() || isBlank(line[at + 1]))) return true;
    Token token;
    token.begin = at;
    if (line[at] == '"') {
      token.argument.quoted = true;
      ++at;
      for (;;) {
        if (at >= line.size()) {
          error = "a quote is not closed";
          return false;
        }
        const char c = line[at++];
        if (c == '"') break;
        if (c != '\\') {
          token.argument.text += c;
          continue;
        }
        const char escaped = at < line.size() ? line[at++] : '\0';
        switch (escaped) {
          case '"':
          case '\\':
            token.argument.text += escaped;
            break;
          case 'n':
            token.argument.text += '\n';
            break;
          case 't':
            token.argument.text += '\t';
            break;
          default:
            error = std::string("unknown escape \\") + escaped;
            return false;
        }
      }
      if (at < line.size() && !isBlank(line[at])) {
        error = "a blank must follow a closing quote";
        return false;
      }
    } else {
      while (at < line.size() && !isBlank(line[at])) token.argument.text += line[at++];
    }
    token.end = at;
    tokens.push_back(std::move(token));
  }
}

// The tokens [from, to) as one text: a single quoted token's text, else the line as written.
ScriptStep::Argument joined(std::string_view line, const std::vector<Token>& tokens, std::size_t from,
                            std::size_t to) {
  if (from >= to) return {};
  if (to - from == 1) return tokens[from].argument;
  return {std::string(line.substr(tokens[from].begin, tokens[to - 1].end - tokens[from].begin)), false};
}

bool isMs(const ScriptStep::Argument& argument) {
  const std::string& text = argument.text;
  if (argument.quoted || text.empty() || text.size() > 7 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  return std::stoul(text) <= kMaxMs;
}

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Checks and fills `step` from the tokens after its word; the reason when they are no step.
std::string readStep(std::string_view line, const std::vector<Token>& tokens, ScriptStep& step) {
  const std::string& word = step.word;
  const std::size_t count = tokens.size() - 1;
  auto arg = [&](std::size_t i) { return tokens[i + 1].argument; };
  auto rest = [&](std::size_t from) { return joined(line, tokens, from + 1, tokens.size()); };
  if (word == "visit") {
    if (count != 1) return "visit takes one address";
    step.args = {arg(0)};
  } else if (word == "advance" || word == "sleep") {
    if (count != 1 || !isMs(arg(0))) return word + " takes a time in milliseconds";
    step.args = {arg(0)};
  } else if (word == "wait") {
    if (count == 0) return "wait what: connected, disconnected, reply or record <text>";
    const std::string kind = arg(0).text;
    if (kind == "connected" || kind == "disconnected" || kind == "reply") {
      if (count > 2 || (count == 2 && !isMs(arg(1))))
        return "wait " + kind + " takes at most a time in milliseconds";
      step.args = {arg(0), count == 2 ? arg(1) : ScriptStep::Argument{std::string(kDefaultWaitMs), false}};
    } else if (kind == "record") {
      if (count < 2) return "wait record takes a text";
      const bool timed = count >= 3 && isMs(arg(count - 1));
      step.args = {arg(0), joined(line, tokens, 2, timed ? tokens.size() - 1 : tokens.size()),
                   timed ? arg(count - 1) : ScriptStep::Argument{std::string(kDefaultWaitMs), false}};
    } else {
      return "cannot wait for \"" + kind + "\": connected, disconnected, reply or record <text>";
    }
  } else if (word == "call") {
    if (count == 0) return "call takes a function of the bar page";
    for (std::size_t i = 0; i < count; ++i) step.args.push_back(arg(i));
  } else if (word == "drag") {
    if (count != 2) return "drag takes a selector and a field";
    if (arg(1).text == "map_ptag") return "the Tags field takes no drop: type into it";
    if (!contains(kDropFields, arg(1).text)) return "\"" + arg(1).text + "\" is no field that takes a drop";
    step.args = {arg(0), arg(1)};
  } else if (word == "type") {
    if (count < 2) return "type takes a field and a text";
    if (!contains(kTypingFields, arg(0).text)) return "\"" + arg(0).text + "\" is no field to type into";
    step.args = {arg(0), rest(1)};
  } else if (word == "select") {
    if (count < 2) return "select takes a list and an option";
    step.args = {arg(0), rest(1)};
  } else if (word == "click" || word == "hover") {
    if (count != 1) return word + " takes one selector";
    step.args = {arg(0)};
  } else if (word == "save") {
    if (count != 0) return "save takes nothing";
  } else if (word == "expect" || word == "expect-not") {
    if (count == 0) return word + " takes a text";
    step.args = {rest(0)};
  } else if (word == "answer") {
    if (count < 2 || count > 3 || arg(0).text != "dialog" ||
        (arg(1).text != "ok" && arg(1).text != "cancel") || (count == 3 && arg(2).text != "ticked")) {
      return "answer dialog ok|cancel [ticked]";
    }
    step.args = {arg(0), arg(1), count == 3 ? arg(2) : ScriptStep::Argument{}};
  } else {
    return "unknown step \"" + word + "\"";
  }
  return {};
}

}  // namespace

bool isDropField(std::string_view id) { return contains(kDropFields, id); }
bool isTypingField(std::string_view id) { return contains(kTypingFields, id); }

ParsedScript parseScript(std::string_view text) {
  ParsedScript script;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    std::vector<Token> tokens;
    std::string error;
    if (tokenize(line, tokens, error) && !tokens.empty()) {
      ScriptStep step;
      step.line = number;
      step.text = std::string(line.substr(tokens.front().begin, tokens.back().end - tokens.front().begin));
      step.word = tokens.front().argument.text;
      if (tokens.front().argument.quoted) {
        error = "a step starts with its word";
      } else {
        error = readStep(line, tokens, step);
      }
      if (error.empty()) script.steps.push_back(std::move(step));
    }
    if (!error.empty()) {
      script.errorLine = number;
      script.error = std::move(error);
      script.steps.clear();
      return script;
    }
  }
  return script;
}

}  // namespace vindara::testing::browser
