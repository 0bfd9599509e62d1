// The two random sources: a seeded generator for play, and a scripted list for the tests.
#include "runtime/random_source.h"

namespace zelmora {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

MixingRandom::MixingRandom(std::uint64_t seed) { this->seed(seed); }

void MixingRandom::seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  for (auto& word : s_) word = splitmix64(x);
}

std::uint64_t MixingRandom::nextBits() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

double MixingRandom::next() {
  // 53 random bits: exactly representable, always below 1.
  return static_cast<double>(nextBits() >> 11) * 0x1.0p-53;
}

void MixingRandom::reseedFromClock(std::int64_t clockMs) {
  // The clock joins the current state instead of replacing it, so a second re-seed at the same
  // reading continues from a different state.
  std::uint64_t x = nextBits() ^ static_cast<std::uint64_t>(clockMs);
  for (auto& word : s_) word ^= splitmix64(x);
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state never leaves zero
}

double ScriptedRandom::next() {
  if (cycle_.empty()) return gen_.next();
  const double value = cycle_[pos_];
  pos_ = (pos_ + 1) % cycle_.size();
  return value;
}

void ScriptedRandom::reseedFromClock(std::int64_t clockMs) { gen_.reseedFromClock(clockMs); }

}  // namespace zelmora
