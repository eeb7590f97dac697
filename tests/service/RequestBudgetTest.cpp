// Which requests the front end may read at once: a request that fits never waits behind one
// that does not, and one that does not is not passed over forever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detail/RequestBudget.h"

namespace {

// One step: ask (share > 0) expecting `admittedNow`, or release (share 0) expecting the ids
// it admits.
struct Step {
  int id;
  std::uint64_t share;
  bool admittedNow;
  std::vector<int> admits;
};
Step ask(int id, std::uint64_t share, bool admitted) { return {id, share, admitted, {}}; }
Step release(int id, std::vector<int> admits = {}) { return {id, 0, false, std::move(admits)}; }

struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

// Every scenario on a budget of 100.
const Scenario kScenarios[] = {
    {"a small request passes large ones waiting for room, and they follow in order",
     {ask(1, 90, true), ask(2, 90, false), ask(3, 90, false), ask(4, 5, true), ask(5, 5, true), release(4),
      release(1, {2}), release(2, {3}), release(5), release(3)}},
    {"a waiting request stuck only behind those that passed it lets nothing more pass",
     {ask(1, 50, true), ask(2, 60, false), ask(3, 25, true), ask(4, 25, true),
      release(1),         // only the two that passed 2 hold it back now
      ask(5, 10, false),  // fits, but waits for 2
      release(4, {2, 5})}},
    {"one larger than the whole budget goes alone once nothing is held",
     {ask(1, 10, true), ask(2, 500, false), ask(3, 10, true), release(1), ask(4, 10, false), release(3, {2}),
      ask(6, 1, false), release(2, {4, 6})}},
    {"a waiting request that gives up lets those behind it go",
     {ask(1, 50, true), ask(2, 60, false), ask(3, 30, true), ask(4, 20, true), release(1), ask(5, 10, false),
      release(2, {5})}},
    {"a waiting request behind the oldest goes as soon as it fits",
     {ask(1, 60, true), ask(2, 30, true), ask(3, 70, false), ask(4, 20, false), release(2, {4}),
      release(1, {3})}},
    {"unknown and repeated releases change nothing",
     {ask(1, 100, true), release(7), ask(2, 1, false), release(1, {2}), release(1), release(2),
      ask(3, 100, true)}},
};

TEST(RequestBudget, AdmitsWhatFitsAndStarvesNobody) {
  for (const Scenario& scenario : kScenarios) {
    vdrasvc::RequestBudget budget(100);
    int index = 0;
    for (const Step& step : scenario.steps) {
      const std::string where = std::string(scenario.name) + ", step " + std::to_string(index++);
      if (step.share > 0) {
        EXPECT_EQ(budget.ask(step.id, step.share), step.admittedNow) << where;
      } else {
        EXPECT_EQ(budget.release(step.id), step.admits) << where;
      }
    }
  }
}

}  // namespace
