#pragma once
// The game screen's behaviour tables: one row per rocket, shot, falling object, level intro,
// level and explosion marker, naming the controls each row works on. The handlers in
// spiel_*.cpp run the rows; the rows hold no state of their own.
#include <array>
#include <utility>
#include <vector>

namespace zelmora {

class Control;
class Form;

namespace spiel {

// A rocket, with the score charged by a crash and the crash marker.
struct Rocket {
  Control* rocket;
  Control* score;
  Control* crashMarker;
};

// A shot. Player 2's shot starts far below the window in a one-player game.
struct Shot {
  Control* shot;
  Control* timer;
  Control* counter;
  const Rocket* owner;
  bool startsBelowWindowAlone;
};

// A falling object, with the points a hit scores and its crash messages for rocket 1 left
// edge, rocket 1 right edge, rocket 2 left edge, rocket 2 right edge, shown while lives remain.
struct FallingObject {
  Control* object;
  Control* motionTimer;
  Control* fallCounter;
  Control* marker;
  Control* explosionTimer;
  int points;
  std::array<const char*, 4> crashMessages;
};

// A level intro: which objects the level parks out of sight, clears and re-places, its clock
// and the timers it starts.
struct Intro {
  Control* timer;
  Control* banner;
  std::vector<Control*> parked;        // with their explosion markers, out of sight
  std::vector<Control*> cleared;       // top 0 and hidden at tick 1
  std::vector<Control*> fallCounters;  // 0 at tick 1
  std::vector<Control*> placed;        // random column at tick 5
  std::vector<Control*> shown;         // shown at tick 5
  int clock;
  std::vector<Control*> started;  // timers enabled at tick 5
};

// A level: the message when its quota is met, and what reaching it sets: the bonus to player 1,
// the clock, the intro, and the motion timers' intervals in the order they are set (a timer not
// listed keeps its interval).
struct Level {
  const char* doneMessage;
  int bonus;
  int clock;
  Control* intro;
  std::vector<std::pair<Control*, int>> intervals;
};

// A falling object's explosion marker with the timer that hides it and that timer's counter.
struct Explosion {
  Control* timer;
  Control* counter;
  Control* marker;
};

// Every row, bound to the controls of one game screen.
struct Tables {
  explicit Tables(Form& screen);
  Tables(const Tables&) = delete;  // the shots point at the rockets
  Tables& operator=(const Tables&) = delete;

  std::array<Rocket, 2> rockets;
  std::array<Shot, 2> shots;             // player 1, player 2
  std::array<FallingObject, 5> objects;  // in the order of the hit tests
  std::array<Intro, 5> intros;           // levels 1 ... 5
  std::array<Level, 5> levels;           // levels 1 ... 5
  std::array<Explosion, 5> explosions;
  // The five motion timers and the clock timer, which a crash, a completed level and the
  // victory stop together.
  std::array<Control*, 6> gameTimers;
};

}  // namespace spiel
}  // namespace zelmora
