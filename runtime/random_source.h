#pragma once
// Random numbers for the handlers: uniform in [0, 1), re-seeded from the game clock.
#include <cstdint>
#include <vector>

namespace zelmora {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double next() = 0;
  // Mixes the clock reading into the state: two re-seeds at the same moment never repeat draws.
  virtual void reseedFromClock(std::int64_t clockMs) = 0;
};

// xoshiro256** state, seeded through splitmix64.
class MixingRandom final : public RandomSource {
 public:
  explicit MixingRandom(std::uint64_t seed = 1);
  void seed(std::uint64_t seed);
  double next() override;
  void reseedFromClock(std::int64_t clockMs) override;

 private:
  std::uint64_t nextBits();
  std::uint64_t s_[4]{};
};

// Draws from a fixed cycle of fractions when one is set (for tests that pin the columns),
// otherwise from the generator. Re-seeding does not move the cycle.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::uint64_t seed = 1) : gen_(seed) {}
  void seed(std::uint64_t seed) {
    gen_.seed(seed);
    cycle_.clear();
  }
  void setCycle(std::vector<double> fractions) {
    cycle_ = std::move(fractions);
    pos_ = 0;
  }
  double next() override;
  void reseedFromClock(std::int64_t clockMs) override;

 private:
  MixingRandom gen_;
  std::vector<double> cycle_;
  std::size_t pos_ = 0;
};

}  // namespace zelmora
