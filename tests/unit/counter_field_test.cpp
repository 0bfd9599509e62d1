/*
 * Checks how counters kept as text are parsed, written and stepped, and when a write runs the
 * control's change handler. The first test parses bare strings; the others first show the
 * fixture's screen and then work on its fields A and B, both stored as "0". Expected numbers
 * therefore count from zero.
 */
#include "runtime/counter_field.h"

#include <gtest/gtest.h>

#include "tests/unit/test_support.h"

namespace zelmora::testing {
namespace {

TEST(CounterField, ReadsTheLeadingDecimalNumber) {
  struct Case {
    const char* text;
    std::int64_t value;
  };
  // Parsing stops at the first character that is no digit, so "12abc" gives 12 and "x5" gives 0.
  // Overlong text saturates at INT64_MAX or, below zero, at -INT64_MAX, which is one above
  // INT64_MIN.
  for (const Case& c : {Case{"0", 0}, Case{"30", 30}, Case{"-300", -300}, Case{"-0", 0}, Case{"", 0}, Case{"-", 0},
                        Case{"12abc", 12}, Case{"x5", 0}, Case{"9223372036854775807", INT64_MAX},
                        Case{"123456789012345678901234567890", INT64_MAX}, Case{"-99999999999999999999", -INT64_MAX}}) {
    EXPECT_EQ(parseCounterText(c.text), c.value) << '"' << c.text << '"';
  }
}

class CounterFieldRuntime : public ::testing::Test, public RuntimeFixture {
 protected:
  void SetUp() override { program.show(form); }
};

TEST_F(CounterFieldRuntime, WritesDecimalTextAndNegativeNumbersCompareBelowZero) {
  writeCounter(c("A"), -300);
  EXPECT_EQ(c("A").text(), "-300");
  EXPECT_LT(readCounter(c("A")), 0);
  addToCounter(c("A"), 50);
  EXPECT_EQ(c("A").text(), "-250");
}

TEST_F(CounterFieldRuntime, ChangeHandlerRunsNestedBeforeTheWritersNextStep) {
  // A's handler writes B, whose handler reads A afresh: the whole chain finishes inside the write.
  c("A").onChange = [this] {
    note("A changed to " + c("A").text());
    addToCounter(c("B"), 10);
    note("A handler done");
  };
  c("B").onChange = [this] { note("B changed to " + c("B").text() + ", A reads " + c("A").text()); };
  note("before");
  addToCounter(c("A"), 1);
  note("after, B reads " + c("B").text());
  EXPECT_EQ(host.events,
            (std::vector<std::string>{"load Test", "show Test", "before", "A changed to 1",
                                      "B changed to 10, A reads 1", "A handler done", "after, B reads 10"}));
}

TEST_F(CounterFieldRuntime, ChangesSaturateInsteadOfOverflowing) {
  // This start leaves room for 7 more, so adding 100 has to stop at INT64_MAX.
  c("A").setTextQuietly("9223372036854775800");
  addToCounter(c("A"), 100);
  EXPECT_EQ(c("A").text(), "9223372036854775807");
  c("A").setTextQuietly("-9223372036854775807");
  // A sum may reach INT64_MIN, one lower than the parser gives for overlong negative text.
  addToCounter(c("A"), -100);
  EXPECT_EQ(c("A").text(), "-9223372036854775808");
}

TEST_F(CounterFieldRuntime, WritingTheSameNumberIsNoChange) {
  int runs = 0;
  c("A").onChange = [&runs] { ++runs; };
  // A already reads "0", so this write leaves the text as it was; of the two writes of 5 below,
  // the first alone counts.
  writeCounter(c("A"), 0);
  EXPECT_EQ(runs, 0);
  writeCounter(c("A"), 5);
  writeCounter(c("A"), 5);
  EXPECT_EQ(runs, 1);
}

TEST_F(CounterFieldRuntime, QuietSettingRunsNoHandler) {
  int runs = 0;
  c("A").onChange = [&runs] { ++runs; };
  c("A").setTextQuietly("42");
  EXPECT_EQ(readCounter(c("A")), 42);
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace zelmora::testing
