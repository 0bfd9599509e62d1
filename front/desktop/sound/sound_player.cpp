// The sound player: a thread of its own that owns every PulseAudio call, so that a slow or
// missing sound server never holds up a window.
#include "front/desktop/sound/sound_player.h"

#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "assets/file_formats.h"
#include "front/desktop/platform/terminal_message.h"
#include "front/desktop/platform/unique_fd.h"
#include "front/desktop/sound/pulse_library.h"

namespace zelmora {

// Every PulseAudio call happens on the sound thread, which runs its own main loop. The GUI
// thread only queues a request under a mutex that nothing holds for long, and wakes the loop.

namespace {

// Set by the sound thread before its first call; only that thread uses it.
const PulseCalls* gPulse = nullptr;

// The wave reader refuses what the server would not play.
static_assert(files::kWaveMaxChannels == int{PA_CHANNELS_MAX} && files::kWaveMaxRate == PA_RATE_MAX);

constexpr auto kRetryAfter = std::chrono::seconds(10);
// How much of a playing sound the server holds ahead (8-bit samples: one byte a sample).
constexpr std::uint32_t kHeldSeconds = 2;
// The connection failure is told once a run: a machine without sound stays quiet after that.
std::atomic<bool> failureTold{false};

}  // namespace

struct SoundPlayer::Impl {
  struct Request {
    int key;
    std::shared_ptr<const Wave> wave;
  };

  // One playing sound: its stream and how much of the wave went to the server.
  struct Voice {
    Impl* owner = nullptr;
    std::shared_ptr<const Wave> wave;
    std::size_t written = 0;
    pa_stream* stream = nullptr;
    pa_operation* drain = nullptr;
    bool counted = false;
    bool done = false;
  };

  // Shared by both threads, under `mutex`.
  std::mutex mutex;
  std::vector<Request> requests;
  pa_mainloop* loop = nullptr;
  // Wakes the sound thread. pa_mainloop_wakeup is lost unless the loop already polls; a byte
  // on an eventfd that the loop watches never is.
  const UniqueFd wakeFd{eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
  bool quit = false;
  bool ended = false;
  bool held = false;
  std::thread thread;
  std::atomic<int> playing{0};
  std::atomic<bool> failed{false};

  // The sound thread's own.
  pa_context* context = nullptr;
  enum class Link { None, Connecting, Ready, Failed } link = Link::None;
  std::chrono::steady_clock::time_point failedAt;
  std::map<int, std::shared_ptr<const Wave>> waiting;  // until the connection is ready
  std::map<int, std::unique_ptr<Voice>> voices;

  // Under `mutex`: the thread starts with the first request that is not held.
  void startThreadIfDue() {
    if (!held && !requests.empty() && !thread.joinable()) thread = std::thread([this] { run(); });
  }
  void run();
  void handle(Request& request);
  void connect(pa_mainloop* ml);
  void settle();
  void start(int key, std::shared_ptr<const Wave> wave);
  void release(Voice& voice);
  void stopAll();
  void fail(std::string why);

  // A request that stops every sound instead of playing one.
  static constexpr int kStopAll = -1;

  void wake() const {
    const std::uint64_t one = 1;
    if (wakeFd) [[maybe_unused]]
      const auto n = ::write(wakeFd.get(), &one, sizeof one);
  }
  static void woken(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void*) {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto n = ::read(fd, &count, sizeof count);
  }
  static void contextState(pa_context* c, void* self);
  static void streamState(pa_stream* s, void* voice);
  static void writable(pa_stream* s, std::size_t bytes, void* voice);
  static void drained(pa_stream* s, int success, void* voice);
};

void SoundPlayer::Impl::run() {
  pthread_setname_np(pthread_self(), "zelmora-sound");
  gPulse = PulseCalls::load();
  if (gPulse == nullptr && !failureTold.exchange(true)) {
    tellTerminal("kein Ton: libpulse.so.0 fehlt");
  }
  pa_mainloop* ml = gPulse != nullptr ? gPulse->pa_mainloop_new() : nullptr;
  {
    std::lock_guard lock(mutex);
    loop = ml;
    if (!ml) {
      ended = true;
      requests.clear();
      failed = true;
      return;
    }
  }
  pa_io_event* wakeEvent = wakeFd
                               ? gPulse->pa_mainloop_get_api(ml)->io_new(gPulse->pa_mainloop_get_api(ml), wakeFd.get(),
                                                                         PA_IO_EVENT_INPUT, &Impl::woken, this)
                               : nullptr;
  for (;;) {
    std::vector<Request> batch;
    {
      std::lock_guard lock(mutex);
      if (quit) break;
      batch.swap(requests);
    }
    for (Request& request : batch) {
      if (request.key == kStopAll) {
        stopAll();
        continue;
      }
      if (link == Link::None ||
          (link == Link::Failed && !context && std::chrono::steady_clock::now() - failedAt >= kRetryAfter)) {
        waiting[request.key] = std::move(request.wave);
        connect(ml);
      } else {
        handle(request);
      }
    }
    settle();
    if (gPulse->pa_mainloop_iterate(ml, 1, nullptr) < 0) break;
    settle();
  }
  for (auto& [key, voice] : voices) release(*voice);
  voices.clear();
  if (context) {
    gPulse->pa_context_set_state_callback(context, nullptr, nullptr);
    gPulse->pa_context_disconnect(context);
    gPulse->pa_context_unref(context);
    context = nullptr;
  }
  {
    std::lock_guard lock(mutex);
    loop = nullptr;
    ended = true;
    requests.clear();
  }
  if (wakeEvent) gPulse->pa_mainloop_get_api(ml)->io_free(wakeEvent);
  gPulse->pa_mainloop_free(ml);
}

void SoundPlayer::Impl::handle(Request& request) {
  switch (link) {
    case Link::Ready: start(request.key, std::move(request.wave)); break;
    case Link::Connecting: waiting[request.key] = std::move(request.wave); break;
    case Link::None:
    case Link::Failed: break;  // silent until the next try
  }
}

void SoundPlayer::Impl::connect(pa_mainloop* ml) {
  link = Link::Connecting;
  failed = false;
  // Sound settings and mixers show the stream with the program's name, desktop id and icon.
  pa_proplist* props = gPulse->pa_proplist_new();
  gPulse->pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Zelmora");
  gPulse->pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "de.marobel.Zelmora");
  gPulse->pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, "de.marobel.Zelmora");
  context = gPulse->pa_context_new_with_proplist(gPulse->pa_mainloop_get_api(ml), "Zelmora", props);
  gPulse->pa_proplist_free(props);
  if (!context) return fail("no PulseAudio context");
  gPulse->pa_context_set_state_callback(context, &Impl::contextState, this);
  // A game starts no sound server of its own: without one it stays silent.
  if (gPulse->pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 && link != Link::Failed) {
    fail(gPulse->pa_strerror(gPulse->pa_context_errno(context)));
  }
}

void SoundPlayer::Impl::fail(std::string why) {
  link = Link::Failed;
  failed = true;
  failedAt = std::chrono::steady_clock::now();
  waiting.clear();
  if (!failureTold.exchange(true)) tellTerminal("kein Ton: " + why);
}

// After each round of callbacks: starts what waited for the connection and lets go of what
// ended. Streams and the context are never freed inside their own callbacks.
void SoundPlayer::Impl::settle() {
  if (link == Link::Ready && !waiting.empty()) {
    auto queued = std::move(waiting);
    waiting.clear();
    for (auto& [key, wave] : queued) start(key, std::move(wave));
  }
  for (auto it = voices.begin(); it != voices.end();) {
    if (it->second->done) {
      release(*it->second);
      it = voices.erase(it);
    } else {
      ++it;
    }
  }
  if (link == Link::Failed && context) {
    for (auto& [key, voice] : voices) release(*voice);
    voices.clear();
    gPulse->pa_context_set_state_callback(context, nullptr, nullptr);
    gPulse->pa_context_disconnect(context);
    gPulse->pa_context_unref(context);
    context = nullptr;
  }
}

void SoundPlayer::Impl::start(int key, std::shared_ptr<const Wave> wave) {
  if (auto it = voices.find(key); it != voices.end()) {
    release(*it->second);
    voices.erase(it);
  }
  const pa_sample_spec format{PA_SAMPLE_U8, static_cast<std::uint32_t>(wave->rate),
                              static_cast<std::uint8_t>(wave->channels)};
  pa_channel_map map;
  if (!gPulse->pa_sample_spec_valid(&format) ||
      !gPulse->pa_channel_map_init_extend(&map, format.channels, PA_CHANNEL_MAP_DEFAULT)) {
    return;
  }
  auto voice = std::make_unique<Voice>();
  voice->owner = this;
  voice->wave = std::move(wave);
  pa_proplist* props = gPulse->pa_proplist_new();
  gPulse->pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
  const std::string name = voice->wave->name.empty() ? "Zelmora" : voice->wave->name;
  voice->stream = gPulse->pa_stream_new_with_proplist(context, name.c_str(), &format, &map, props);
  gPulse->pa_proplist_free(props);
  if (!voice->stream) return;
  gPulse->pa_stream_set_state_callback(voice->stream, &Impl::streamState, voice.get());
  gPulse->pa_stream_set_write_callback(voice->stream, &Impl::writable, voice.get());
  // The server would hold a quarter of a second; a busy machine can leave this thread waiting
  // longer than that, and the sound would break off. Two seconds are held instead: the whole
  // wave is at hand, so a fresh sound starts as soon as before, and stopping one drops its stream.
  const std::uint32_t heldBytes = static_cast<std::uint32_t>(kHeldSeconds * format.rate * format.channels);
  const pa_buffer_attr buffer{.maxlength = static_cast<std::uint32_t>(-1),
                              .tlength = heldBytes,
                              .prebuf = static_cast<std::uint32_t>(-1),
                              .minreq = static_cast<std::uint32_t>(-1),
                              .fragsize = static_cast<std::uint32_t>(-1)};
  if (gPulse->pa_stream_connect_playback(voice->stream, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0) {
    release(*voice);
    return;
  }
  voices[key] = std::move(voice);
}

void SoundPlayer::Impl::release(Voice& voice) {
  if (voice.drain) {
    if (gPulse->pa_operation_get_state(voice.drain) == PA_OPERATION_RUNNING) {
      gPulse->pa_operation_cancel(voice.drain);
    }
    gPulse->pa_operation_unref(voice.drain);
    voice.drain = nullptr;
  }
  if (voice.stream) {
    gPulse->pa_stream_set_state_callback(voice.stream, nullptr, nullptr);
    gPulse->pa_stream_set_write_callback(voice.stream, nullptr, nullptr);
    if (PA_STREAM_IS_GOOD(gPulse->pa_stream_get_state(voice.stream))) gPulse->pa_stream_disconnect(voice.stream);
    gPulse->pa_stream_unref(voice.stream);
    voice.stream = nullptr;
  }
  if (voice.counted) {
    voice.counted = false;
    --playing;
  }
}

void SoundPlayer::Impl::stopAll() {
  waiting.clear();
  for (auto& [key, voice] : voices) release(*voice);
  voices.clear();
}

void SoundPlayer::Impl::contextState(pa_context* c, void* self) {
  Impl& impl = *static_cast<Impl*>(self);
  switch (gPulse->pa_context_get_state(c)) {
    case PA_CONTEXT_READY: impl.link = Link::Ready; break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED: impl.fail(gPulse->pa_strerror(gPulse->pa_context_errno(c))); break;
    default: break;
  }
}

void SoundPlayer::Impl::streamState(pa_stream* s, void* v) {
  Voice& voice = *static_cast<Voice*>(v);
  switch (gPulse->pa_stream_get_state(s)) {
    case PA_STREAM_READY:
      if (!voice.counted) {
        voice.counted = true;
        ++voice.owner->playing;
      }
      break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED: voice.done = true; break;
    default: break;
  }
}

void SoundPlayer::Impl::writable(pa_stream* s, std::size_t bytes, void* v) {
  Voice& voice = *static_cast<Voice*>(v);
  const std::vector<std::uint8_t>& samples = voice.wave->samples;
  const std::size_t n = std::min(bytes, samples.size() - voice.written);
  if (n > 0) {
    // Copied by the library: the wave may go before the server has played it.
    if (gPulse->pa_stream_write(s, samples.data() + voice.written, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
      voice.done = true;
      return;
    }
    voice.written += n;
  }
  if (voice.written == samples.size() && !voice.drain) {
    // Plays out what the server holds, shorter sounds included, then ends the voice.
    voice.drain = gPulse->pa_stream_drain(s, &Impl::drained, v);
    if (!voice.drain) voice.done = true;
  }
}

void SoundPlayer::Impl::drained(pa_stream*, int, void* v) { static_cast<Voice*>(v)->done = true; }

SoundPlayer::SoundPlayer() : impl_(std::make_unique<Impl>()) {}

SoundPlayer::~SoundPlayer() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->quit = true;
    impl_->wake();
  }
  if (impl_->thread.joinable()) impl_->thread.join();
}

void SoundPlayer::play(int key, std::shared_ptr<const Wave> wave) {
  if (!wave || wave->samples.empty()) return;
  std::lock_guard lock(impl_->mutex);
  if (impl_->ended || impl_->quit) return;
  // Only the latest play of a sound matters until the sound thread takes the requests.
  auto& requests = impl_->requests;
  auto same = std::find_if(requests.begin(), requests.end(), [key](const Impl::Request& r) { return r.key == key; });
  if (same != requests.end()) requests.erase(same);
  requests.push_back({key, std::move(wave)});
  impl_->wake();
  impl_->startThreadIfDue();
}

void SoundPlayer::stopAll() {
  std::lock_guard lock(impl_->mutex);
  // What was asked for and not yet begun is dropped here; what plays, on the sound thread.
  impl_->requests.clear();
  if (impl_->ended || impl_->quit || !impl_->thread.joinable()) return;
  impl_->requests.push_back({Impl::kStopAll, nullptr});
  impl_->wake();
}

void SoundPlayer::hold() {
  std::lock_guard lock(impl_->mutex);
  impl_->held = true;
}

void SoundPlayer::release() {
  std::lock_guard lock(impl_->mutex);
  impl_->held = false;
  impl_->startThreadIfDue();
}

int SoundPlayer::playing() const { return impl_->playing.load(); }

bool SoundPlayer::failed() const { return impl_->failed.load(); }

}  // namespace zelmora
