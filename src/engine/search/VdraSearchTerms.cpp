#include "engine/search/VdraSearchTask.h"

#include "Util/StringHelpers.h"

namespace Vdra {
namespace {

enum class TermRules { Keywords, Websites };

bool beginsWithQuote(const std::string& word) { return !word.empty() && word.front() == '"'; }
bool endsWithQuote(const std::string& word) { return !word.empty() && word.back() == '"'; }

std::vector<std::string> splitTerms(const std::string& text, TermRules rules) {
  std::vector<std::string> words;
  util::splitString(text, " ", words);
  std::vector<std::string> terms;
  std::string phrase;
  bool inPhrase = false;
  bool pendingOr = false;
  for (std::string word : words) {
    if (word.empty()) continue;
    if (inPhrase) {
      phrase += ' ';
      phrase += word;
      if (endsWithQuote(word)) {
        terms.push_back(std::move(phrase));
        inPhrase = false;
      }
      continue;
    }
    if (rules == TermRules::Keywords) {
      const std::string lower = util::toLowerText(word);
      if (lower == "and") continue;
      if (lower == "or") {
        pendingOr = true;
        if (!terms.empty() && terms.back().front() == '+') terms.back().erase(0, 1);
        continue;
      }
    }
    char sign = '\0';  // none
    if (word.front() == '+' || word.front() == '-') {
      sign = word.front();
      word.erase(0, 1);
    }
    // A bare sign names nothing to look for.
    if (word.empty()) continue;
    if (rules == TermRules::Keywords) {
      if (pendingOr) {
        sign = '\0';
        pendingOr = false;
      } else if (sign == '\0' && word != "*") {
        sign = '+';
      }
    }
    std::string term;
    if (sign != '\0') term.push_back(sign);
    if (beginsWithQuote(word)) {
      phrase = term + word;
      // A lone double quote opens a phrase; "word" closes at once.
      if (word.size() > 1 && endsWithQuote(word)) {
        terms.push_back(std::move(phrase));
      } else {
        inPhrase = true;
      }
    } else if (word.find_first_of("-+") != std::string::npos) {
      term.append(1, '"').append(word).append(1, '"');
      terms.push_back(std::move(term));
    } else {
      terms.push_back(term.append(word));
    }
  }
  return terms;
}

}  // namespace

std::vector<std::string> VdraSearchTask::splitKeywords(const std::string& text) {
  return splitTerms(text, TermRules::Keywords);
}

std::vector<std::string> VdraSearchTask::splitWebsites(const std::string& text) {
  return splitTerms(text, TermRules::Websites);
}

}  // namespace Vdra
