#pragma once

#include <string>
#include <string_view>
#include <vector>

// The plain-text scripts vindara-testbrowser runs: one step a line, read into steps before any
// of them runs, so that a mistyped script fails before it touches anything. The grammar is
// kScriptGrammar below (also the program's usage text). Pure functions; any thread.
namespace vindara::testing::browser {

inline constexpr std::string_view kScriptGrammar =
    R"(A script holds one step a line. A "#" at the start of a line, or after a blank and before
a blank or the line's end, starts a comment ("#price" is a selector). A text may be written in
double quotes, where \" \\ \n and \t stand for a quote, a backslash, a line feed and a tab.

  visit <url>                  fetch the page (http:// or https:// by GET, file:// from the file),
                               decoded by its Content-Type charset or <meta> charset (UTF-8 by
                               default), and navigate the window to it; its address is <url>
  advance <ms>                 advance the window's virtual clock (the bar's timers: the page is
                               sent 1000 ms after the visit)
  wait connected [<ms>]        until the bar is connected to the main program (default 10000 ms,
  wait disconnected [<ms>]       real time), or until it is not
  wait reply [<ms>]            until a reply from the main program has reached the bar since the
                               last "wait reply" (it opens capture mode)
  wait record <text> [<ms>]    until a line containing <text> is in the host's record
  call <function> [<arg>...]   run a function of the bar page as its script would; arguments:
                               true, false, integers, texts
  drag <selector> <field>      click the page part <selector> finds (a text, picture or text
                               input highlighted by capture mode), carry it over the bar and
                               click the field, which drops it there
  type <field> <text>          click the field and type <text> at its end
  select <field> <option>      choose an option of a list (by its text), which runs the list's
                               change handler
  click <selector>             click an element of the visited page, or of the bar page with
                               "bar:" before the selector ("click bar:#create": Capture);
                               a disabled button fails the step
  hover <selector>             move the mouse over an element (also "bar:")
  save                         the bar's Save button ("click bar:#submit1")
  answer dialog ok|cancel [ticked]   how the next help dialog is closed (unanswered: cancel)
  expect <text>                a line containing <text> is in the record now
  expect-not <text>            no line containing <text> is in the record now
  sleep <ms>                   real time

Selectors: "#id", a tag ("h1": the first such element), or an element path as the templates
write it ("BODY[1]/DIV[2]/H1[1]" or "/*body[1]/*div[2]/*h1[1]"); capture mode's highlights are
looked through.

Fields of the bar page:
  drop or type:  map_pn (Item), map_pp (Price), map_pd (Description), map_pdi (Discount),
                 map_pt (Tax), map_ps (Shipping), map_pc (Coupon), map_pr (Review), map_po (Other)
  drop only:     map_pimg (Image)
  type only:     map_ptag (Tags; clicking it clears its example text in capture mode), map_pw
                 (Website), textfield (the search box)
  select:        Select1 (My Captures, All, Today, Past 2 days, Past 7 days, Past 30 days,
                 Past year)
Functions of the bar page for "call": mapping, unmapping, submitForm <save>, searchVindara,
myCapture, clearTag, clearImage, clearFields, set_buttons, endDrag <field>.
)";

struct ScriptStep {
  // One argument: its text, and whether it was written in quotes (a quoted true is a text).
  struct Argument {
    std::string text;
    bool quoted = false;
  };

  int line = 0;      // in the script, from 1
  std::string text;  // the step as written, without its comment
  std::string word;  // "visit", "wait", ...
  // By word: visit {url}; advance, sleep {ms}; wait {kind, ms} or {"record", text, ms};
  // call {function, args...}; drag {selector, field}; type {field, text}; select {field, option};
  // click, hover {selector}; expect, expect-not {text}; answer {"dialog", "ok"|"cancel",
  // "ticked"|""}; save {}.
  std::vector<Argument> args;
};

struct ParsedScript {
  std::vector<ScriptStep> steps;
  // The first line that is no step, and why; empty when every line is one.
  int errorLine = 0;
  std::string error;
  bool ok() const { return error.empty(); }
};

ParsedScript parseScript(std::string_view text);

// The bar page's fields that take a drop, and those that take typed text.
bool isDropField(std::string_view id);
bool isTypingField(std::string_view id);

}  // namespace vindara::testing::browser
