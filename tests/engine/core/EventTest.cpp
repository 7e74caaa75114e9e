// Multicast events: order, and changes to the handler list while the event is being raised.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace enginetest {
namespace {

using engine::Subscription;

// Three handlers "a", "b", "c" added in that order; each case may give one of them extra work,
// then the event is raised twice and the calls of both raises are compared.
struct EventCase {
  const char* name;
  std::function<void(engine::Event<int>&, std::vector<Subscription>&, std::vector<std::string>&, const std::string&,
                     int)>
      extra;  // runs inside handler `who` on every call
  std::string who;
  std::vector<std::string> expected;
};
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

const EventCase kCases[] = {
    {"PlainOrderOfAdding", nullptr, "", {"a1", "b1", "c1", "a2", "b2", "c2"}},
    {"HandlerRemovesItself",
     [](auto& e, auto& ids, auto&, auto&, int) { e.Remove(ids[1]); },
     "b",
     {"a1", "b1", "c1", "a2", "c2"}},
    {"HandlerRemovesALaterOne",
     [](auto& e, auto& ids, auto&, auto&, int) { e.Remove(ids[2]); },
     "a",
     {"a1", "b1", "a2", "b2"}},
    {"HandlerRemovesAnEarlierOne",
     [](auto& e, auto& ids, auto&, auto&, int) { e.Remove(ids[0]); },
     "c",
     {"a1", "b1", "c1", "b2", "c2"}},
    {"HandlerAddsOneThatWaitsForTheNextRaise",
     [](auto& e, auto&, auto& calls, auto&, int n) {
       if (n == 1) e.Add([&calls](int k) { calls.push_back("d" + std::to_string(k)); });
     },
     "b",
     {"a1", "b1", "c1", "a2", "b2", "c2", "d2"}},
    {"HandlerClearsEverything",
     [](auto& e, auto&, auto&, auto&, int) { e.Clear(); },
     "a",
     {"a1"}},
    {"NestedRaiseAfterRemovingItself",
     [](auto& e, auto& ids, auto&, auto&, int n) {
       if (n != 1) return;
       e.Remove(ids[0]);
       e.Raise(9);
     },
     "a",
     {"a1", "b9", "c9", "b1", "c1", "b2", "c2"}},
};

class EventRaise : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventRaise, CallsTheHandlersPresentWhenItStarts) {
  const EventCase& c = GetParam();
  engine::Event<int> e;
  std::vector<Subscription> ids;
  std::vector<std::string> calls;
  for (std::string who : {"a", "b", "c"}) {
    ids.push_back(e.Add([&, who](int n) {
      calls.push_back(who + std::to_string(n));
      if (c.extra && who == c.who) c.extra(e, ids, calls, who, n);
    }));
  }
  e.Raise(1);
  e.Raise(2);
  EXPECT_EQ(calls, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EventRaise, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });

TEST(Event, SubscribersAreCountedAndRemovedByKey) {
  engine::Event<> e;
  int calls = 0;
  EXPECT_FALSE(e.HasSubscribers());
  e.Raise();  // no subscribers: nothing happens
  int ownerA = 0, ownerB = 0;
  e.Add([&] { ++calls; }, &ownerA);
  e.Add([&] { ++calls; }, &ownerA);
  Subscription b = e.Add([&] { calls += 10; }, &ownerB);
  EXPECT_EQ(e.subscriberCount(), 3u);
  e.RemoveAll(&ownerA);
  e.RemoveAll(nullptr);  // a null key removes nothing
  e.Raise();
  EXPECT_EQ(calls, 10);
  e.Remove(b);
  e.Remove(b);  // removing twice is harmless
  EXPECT_FALSE(e.HasSubscribers());
}

}  // namespace
}  // namespace enginetest
