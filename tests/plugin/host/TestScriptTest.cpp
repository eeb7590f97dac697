// The script grammar of the test host: steps and their arguments as the runner gets them, and
// the first line that is no step, named with its reason before anything runs.
#include "browser/TestScript.h"

#include <gtest/gtest.h>

namespace vindara::testing::browser {
namespace {

// The step's arguments written as "text" or "<quoted text>" joined by "|".
std::string argumentsOf(const ScriptStep& step) {
  std::string text;
  for (const auto& argument : step.args) {
    if (!text.empty()) text += "|";
    text += argument.quoted ? "<" + argument.text + ">" : argument.text;
  }
  return text;
}

struct StepCase {
  const char* line;
  const char* word;
  const char* arguments;
};

const StepCase kSteps[] = {
    {"visit http://127.0.0.2:8080/item.html", "visit", "http://127.0.0.2:8080/item.html"},
    {"  advance 1000  ", "advance", "1000"},
    {"wait connected", "wait", "connected|10000"},
    {"wait disconnected 250", "wait", "disconnected|250"},
    {"wait reply 5000", "wait", "reply|5000"},
    // The last number of "wait record" is its time; a quoted number is the text.
    {"wait record ShowBrowserBar {3F0A", "wait", "record|ShowBrowserBar {3F0A|10000"},
    {"wait record script set_buttons() 300", "wait", "record|script set_buttons()|300"},
    {"wait record \"page 1\"", "wait", "record|<page 1>|10000"},
    {"wait record \"1000\"", "wait", "record|<1000>|10000"},
    {"call submitForm true", "call", "submitForm|true"},
    {"call endDrag \"map_pn\" 3", "call", "endDrag|<map_pn>|3"},
    {"drag #price map_pp", "drag", "#price|map_pp"},
    {"drag BODY[1]/DIV[2]/IMG[1] map_pimg", "drag", "BODY[1]/DIV[2]/IMG[1]|map_pimg"},
    {"type map_ptag running  shoes", "type", "map_ptag|running  shoes"},
    {"type map_ptag \"shoes\\nboots \\\"x\\\" \\\\\"", "type", "map_ptag|<shoes\nboots \"x\" \\>"},
    {"select Select1 Past 7 days", "select", "Select1|Past 7 days"},
    {"click bar:#create", "click", "bar:#create"},
    {"hover h1", "hover", "h1"},
    {"save", "save", ""},
    {"expect script set_buttons()  # capture mode", "expect", "script set_buttons()"},
    {"expect-not alert", "expect-not", "alert"},
    {"answer dialog ok ticked", "answer", "dialog|ok|ticked"},
    {"answer dialog cancel", "answer", "dialog|cancel|"},
    {"sleep 0", "sleep", "0"},
};

TEST(TestScript, StepsAndTheirArguments) {
  for (const StepCase& c : kSteps) {
    const ParsedScript script = parseScript(c.line);
    ASSERT_TRUE(script.ok()) << c.line << ": " << script.error;
    ASSERT_EQ(script.steps.size(), 1u) << c.line;
    EXPECT_EQ(script.steps[0].word, c.word) << c.line;
    EXPECT_EQ(argumentsOf(script.steps[0]), c.arguments) << c.line;
  }
}

TEST(TestScript, CommentsAndBlankLinesKeepTheLineNumbers) {
  const ParsedScript script = parseScript(
      "# a product page\n"
      "\n"
      "   # indented\n"
      "#visit file:///never\n"
      "drag #name map_pn # the name\n"
      "expect a#b\r\n"
      "save #\n");
  ASSERT_TRUE(script.ok()) << script.error;
  ASSERT_EQ(script.steps.size(), 3u);
  EXPECT_EQ(script.steps[0].line, 5);
  EXPECT_EQ(script.steps[0].text, "drag #name map_pn");
  EXPECT_EQ(argumentsOf(script.steps[0]), "#name|map_pn");
  EXPECT_EQ(script.steps[1].line, 6);
  EXPECT_EQ(argumentsOf(script.steps[1]), "a#b");
  EXPECT_EQ(script.steps[2].line, 7);
}

struct ErrorCase {
  const char* script;
  int line;
  const char* error;
};

const ErrorCase kErrors[] = {
    {"visit a\nadvnce 10\n", 2, "unknown step \"advnce\""},
    {"advance soon", 1, "advance takes a time in milliseconds"},
    {"advance -5", 1, "advance takes a time in milliseconds"},
    {"sleep 99999999", 1, "sleep takes a time in milliseconds"},
    {"wait", 1, "wait what: connected, disconnected, reply or record <text>"},
    {"wait for it", 1, "cannot wait for \"for\": connected, disconnected, reply or record <text>"},
    {"wait reply soon", 1, "wait reply takes at most a time in milliseconds"},
    {"wait record", 1, "wait record takes a text"},
    {"visit", 1, "visit takes one address"},
    {"call", 1, "call takes a function of the bar page"},
    {"save\ndrag h1 map_ptag", 2, "the Tags field takes no drop: type into it"},
    {"drag h1 map_pw", 1, "\"map_pw\" is no field that takes a drop"},
    {"drag h1", 1, "drag takes a selector and a field"},
    {"type map_pimg x", 1, "\"map_pimg\" is no field to type into"},
    {"type map_pn", 1, "type takes a field and a text"},
    {"click", 1, "click takes one selector"},
    {"save now", 1, "save takes nothing"},
    {"expect", 1, "expect takes a text"},
    {"answer dialog yes", 1, "answer dialog ok|cancel [ticked]"},
    {"expect \"open", 1, "a quote is not closed"},
    {"expect \"a\"b", 1, "a blank must follow a closing quote"},
    {"type map_pn \"\\q\"", 1, "unknown escape \\q"},
    {"\"save\"", 1, "a step starts with its word"},
};

TEST(TestScript, TheFirstLineThatIsNoStepIsNamed) {
  for (const ErrorCase& c : kErrors) {
    const ParsedScript script = parseScript(c.script);
    EXPECT_FALSE(script.ok()) << c.script;
    EXPECT_EQ(script.errorLine, c.line) << c.script;
    EXPECT_EQ(script.error, c.error) << c.script;
    EXPECT_TRUE(script.steps.empty()) << c.script;
  }
}

}  // namespace
}  // namespace vindara::testing::browser
