#pragma once
// The program's sounds through PulseAudio: 8-bit PCM waves played as they are stored, from a
// thread of their own so that the windows never wait for the sound server.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zelmora {

// An 8-bit unsigned PCM wave: `samples` interleaved, whole frames only.
struct Wave {
  int rate = 0;
  int channels = 0;
  std::vector<std::uint8_t> samples;
  std::string name;  // the stream's media name in sound settings and mixers
};

class SoundPlayer {
 public:
  // Cheap: nothing starts before the first play.
  SoundPlayer();
  // Stops every sound and closes the connection; returns without waiting for sounds to end.
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Plays `wave` as the sound `key` and returns at once. The same key again stops that sound
  // and starts it anew from its beginning; sounds of different keys play together. Without a
  // sound server nothing is heard; a failed connection is tried again at most every 10 s.
  void play(int key, std::shared_ptr<const Wave> wave);

  // Stops every sound at once, also those asked for and not yet begun. Returns at once.
  void stopAll();

  // From hold() to release(), plays are only queued: the sound thread, and the libraries it
  // loads, wait. The program holds its sounds until its first frame is on screen.
  void hold();
  void release();

  // How many sounds the server is playing for us now: started and neither ended nor stopped.
  int playing() const;
  // Whether the connection to the sound server failed (and is not being tried again yet).
  bool failed() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zelmora
