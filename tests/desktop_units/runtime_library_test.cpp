// Loading a library at run time: the first name that opens, every symbol or none, and a reason
// when it fails.
#include "front/desktop/platform/runtime_library.h"

#include <gtest/gtest.h>
#include <wayland-client-core.h>

#include <cmath>
#include <string>

namespace zelmora {
namespace {

double notTheCosine(double) { return 42.0; }

TEST(RuntimeLibrary, TakesTheFirstNameThatOpens) {
  double (*cosine)(double) = nullptr;
  const LibrarySymbol symbols[] = {{"cos", cosine}};
  std::string why = "stale";
  ASSERT_TRUE(loadRuntimeLibrary({"libzelmora-nowhere.so.0", "libm.so.6"}, symbols, &why)) << why;
  EXPECT_EQ(why, "");
  ASSERT_NE(cosine, nullptr);
  EXPECT_EQ(cosine(0.0), 1.0);
  EXPECT_DOUBLE_EQ(cosine(M_PI), -1.0);

  // Data as well as calls: the key repeat query takes the protocol's interfaces so.
  const wl_interface* seat = nullptr;
  const LibrarySymbol data[] = {{"wl_seat_interface", seat}};
  ASSERT_TRUE(loadRuntimeLibrary({"libwayland-client.so.0"}, data, &why)) << why;
  ASSERT_NE(seat, nullptr);
  EXPECT_STREQ(seat->name, "wl_seat");
}

TEST(RuntimeLibrary, ALibraryThatLacksOneSymbolSetsNone) {
  double (*cosine)(double) = &notTheCosine;
  double (*sine)(double) = &notTheCosine;
  void (*missing)() = nullptr;
  const LibrarySymbol symbols[] = {{"cos", cosine}, {"zelmora_no_such_call", missing}, {"sin", sine}};
  std::string why;
  EXPECT_FALSE(loadRuntimeLibrary({"libm.so.6"}, symbols, &why));
  EXPECT_EQ(why, "in libm.so.6 fehlt zelmora_no_such_call");
  EXPECT_EQ(cosine, &notTheCosine);
  EXPECT_EQ(sine, &notTheCosine);
  EXPECT_EQ(missing, nullptr);

  // Every missing name is told.
  void (*alsoMissing)() = nullptr;
  const LibrarySymbol twoMissing[] = {
      {"zelmora_no_such_call", missing}, {"cos", cosine}, {"zelmora_no_other_call", alsoMissing}};
  EXPECT_FALSE(loadRuntimeLibrary({"libm.so.6"}, twoMissing, &why));
  EXPECT_EQ(why, "in libm.so.6 fehlen zelmora_no_such_call, zelmora_no_other_call");
}

TEST(RuntimeLibrary, SaysWhyForEveryNameTried) {
  double (*cosine)(double) = &notTheCosine;
  const LibrarySymbol symbols[] = {{"cos", cosine}};
  std::string why;
  EXPECT_FALSE(loadRuntimeLibrary({"libzelmora-nowhere.so.0", "libzelmora-nowhere.so.1"}, symbols, &why));
  EXPECT_NE(why.find("libzelmora-nowhere.so.0"), std::string::npos) << why;
  EXPECT_NE(why.find("libzelmora-nowhere.so.1"), std::string::npos) << why;
  EXPECT_EQ(cosine, &notTheCosine);

  // A later name is still tried after one that opens but lacks a symbol (the C library has no
  // cosine, and needs no maths library to look in).
  EXPECT_TRUE(loadRuntimeLibrary({"libc.so.6", "libm.so.6"}, symbols, &why)) << why;
  EXPECT_EQ(cosine(0.0), 1.0);
}

}  // namespace
}  // namespace zelmora
