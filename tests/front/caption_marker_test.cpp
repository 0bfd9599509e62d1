// The '&' marker of captions: what is shown, which letter is marked, which key presses it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "front/common/caption_marker.h"

namespace zelmora::testing {
namespace {

// Runs readCaptionMarker over a table of captions and compares the three things it returns: the
// text to show, the place of the marked letter in that text, and the key. A last check ties the
// three together, so a table row cannot pass with an index that points at some other letter.
TEST(CaptionMarker, ShownTextMarkedLetterAndKey) {
  struct Case {
    const char* caption;
    const char* shown;
    // Counted in bytes of the shown text, not of the caption: in "Tom && &Jerry" the J follows the
    // six bytes "Tom & ", hence 6. -1 means no letter is marked, and the key is then 0.
    int marked;
    char key;
    const char* why;
  };
  // clang-format off
  const Case cases[] = {
    {"Weiter",            "Weiter",            -1, 0,   "no marker: shown as written"},
    {"",                  "",                  -1, 0,   "empty"},
    {"&Ende",             "Ende",               0, 'E', "the letter after the marker"},
    {"Ergebnis &drucken", "Ergebnis drucken",   9, 'D', "mid-caption, a small letter upper-cased"},
    {"Level &2",          "Level 2",            6, '2', "a digit is a key too"},
    {"&&",                "&",                 -1, 0,   "a doubled ampersand is one literal ampersand"},
    {"Tom && &Jerry",     "Tom & Jerry",        6, 'J', "the literal counts in the index, the marker after it"},
    {"&&&x",              "&x",                 1, 'X', "a literal, then a marker"},
    {"x&",                "x",                 -1, 0,   "a trailing marker marks nothing and is dropped"},
    {"&a&b",              "ab",                 0, 'A', "two markers: the first decides, the second is dropped"},
    {"& a&b",             " ab",               -1, 0,   "the first marker stands before a space: no key, and no later one"},
    {"&\xC3\x9C" "bung",  "\xC3\x9C" "bung",   -1, 0,   "before a non-ASCII letter: no key (no UTF-8 byte as a key)"},
    {"Zur\xC3\xBC" "ck &z", "Zur\xC3\xBC" "ck z", 8, 'Z', "the index counts bytes of UTF-8"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + ": " + c.why);
    const CaptionMarker m = readCaptionMarker(c.caption);
    EXPECT_EQ(m.shown, c.shown);
    EXPECT_EQ(m.marked, c.marked);
    EXPECT_EQ(m.key, c.key);
    // The index names the marked letter itself.
    if (m.marked >= 0) {
      // at() throws on an index past the end instead of reading there. The cast is needed because
      // toupper is undefined for negative values, which bytes of UTF-8 have where char is signed.
      // For "Ergebnis &drucken" byte 9 is 'd', which becomes 'D' and equals the key.
      EXPECT_EQ(std::toupper(static_cast<unsigned char>(m.shown.at(static_cast<std::size_t>(m.marked)))), m.key);
    }
  }
}

}  // namespace
}  // namespace zelmora::testing
