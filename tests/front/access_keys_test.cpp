// Access keys: the marked letter of a caption, and the button Alt with that letter presses.
#include <gtest/gtest.h>

#include "front/common/access_keys.h"
#include "tests/unit/test_support.h"

namespace zelmora::testing {
namespace {

// Checks two steps from caption to button: accessKey reads the marked letter out of a caption, and
// accessKeyButton looks for the button of a form that answers a letter. The first test works on
// bare captions. The second shows a form built from kButtonForm, asks it for keys, then changes
// two controls and asks again, so its steps depend on their order.
TEST(AccessKeys, AccessKeyIsTheLetterAfterTheAmpersand) {
  // Keys are expected in upper case, so "&neustart" gives 'N'. A doubled ampersand counts as a
  // pair and marks nothing: "a&&b" gives 0, while "&&x&y" passes over the pair and gives 'Y'. The
  // value 0 means no key.
  const std::pair<const char*, char> cases[] = {{"&Ende", 'E'},     {"Ergebnis &Drucken", 'D'},
                                                {"&neustart", 'N'}, {"weiter", 0},
                                                {"a&&b", 0},        {"&&x&y", 'Y'},
                                                {"x&", 0},          {"", 0},
                                                {nullptr, 0}};
  for (auto [caption, key] : cases) EXPECT_EQ(accessKey(caption), key) << (caption ? caption : "null");
}

// clang-format off
inline constexpr auto kButtons = std::to_array<ControlDef>({
    {.kind = K::Button, .name = "Ende",    .text = "&Ende"},
    {.kind = K::Label,  .name = "Label",   .text = "&Drucken"},
    {.kind = K::Button, .name = "Hidden",  .visible = false, .text = "&Weiter"},
    {.kind = K::Button, .name = "Off",     .enabled = false, .text = "&Neu"},
    {.kind = K::Button, .name = "Drucken", .text = "Ergebnis &drucken"},
});
// clang-format on
inline constexpr FormDef kButtonForm{
    .name = "Buttons", .window = {.clientWidth = 1500, .clientHeight = 1500}, .controls = kButtons, .drawingOrder = {}};

TEST(AccessKeys, PressOnlyShownEnabledButtons) {
  RecordingHost host;
  MixingRandom random{7};
  Program program{host, random};
  Form form{program, kButtonForm};
  program.show(form);
  struct Case {
    char key;
    const char* button;  // null: none
  };
  // 'D' must pass over the label "&Drucken", which stands earlier in the table, and reach the
  // button. 'W' and 'N' are marked only on a hidden and a disabled button. 0 is what accessKey
  // gives for a caption without a key, so it must find no button either.
  const Case cases[] = {{'E', "Ende"}, {'D', "Drucken"}, {'W', nullptr}, {'N', nullptr}, {'X', nullptr}, {0, nullptr}};
  for (const Case& c : cases) {
    const Control* b = accessKeyButton(form, c.key);
    // Both sides become names, with "none" for null, so a miss is never dereferenced and a failure
    // reads plainly.
    EXPECT_EQ(b ? std::string(b->name()) : std::string("none"), c.button ? c.button : "none") << c.key;
  }
  // Shown again or enabled again, the button answers its key.
  form.control("Hidden").setVisible(true);
  form.control("Off").enable();
  EXPECT_EQ(accessKeyButton(form, 'W'), &form.control("Hidden"));
  EXPECT_EQ(accessKeyButton(form, 'N'), &form.control("Off"));
}

}  // namespace
}  // namespace zelmora::testing
