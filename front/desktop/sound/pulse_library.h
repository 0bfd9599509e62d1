#pragma once
// The calls the sound player makes into PulseAudio's client library, loaded by the sound thread
// when the first sound plays, not with the program: libpulse brings a dozen codec libraries that
// would cost start-up time and memory before the first frame.
#include <pulse/pulseaudio.h>

namespace zelmora {

struct PulseCalls {
  decltype(&::pa_channel_map_init_extend) pa_channel_map_init_extend = nullptr;
  decltype(&::pa_context_connect) pa_context_connect = nullptr;
  decltype(&::pa_context_disconnect) pa_context_disconnect = nullptr;
  decltype(&::pa_context_errno) pa_context_errno = nullptr;
  decltype(&::pa_context_get_state) pa_context_get_state = nullptr;
  decltype(&::pa_context_new_with_proplist) pa_context_new_with_proplist = nullptr;
  decltype(&::pa_context_set_state_callback) pa_context_set_state_callback = nullptr;
  decltype(&::pa_context_unref) pa_context_unref = nullptr;
  decltype(&::pa_mainloop_free) pa_mainloop_free = nullptr;
  decltype(&::pa_mainloop_get_api) pa_mainloop_get_api = nullptr;
  decltype(&::pa_mainloop_iterate) pa_mainloop_iterate = nullptr;
  decltype(&::pa_mainloop_new) pa_mainloop_new = nullptr;
  decltype(&::pa_operation_cancel) pa_operation_cancel = nullptr;
  decltype(&::pa_operation_get_state) pa_operation_get_state = nullptr;
  decltype(&::pa_operation_unref) pa_operation_unref = nullptr;
  decltype(&::pa_proplist_free) pa_proplist_free = nullptr;
  decltype(&::pa_proplist_new) pa_proplist_new = nullptr;
  decltype(&::pa_proplist_sets) pa_proplist_sets = nullptr;
  decltype(&::pa_sample_spec_valid) pa_sample_spec_valid = nullptr;
  decltype(&::pa_stream_connect_playback) pa_stream_connect_playback = nullptr;
  decltype(&::pa_stream_disconnect) pa_stream_disconnect = nullptr;
  decltype(&::pa_stream_drain) pa_stream_drain = nullptr;
  decltype(&::pa_stream_get_state) pa_stream_get_state = nullptr;
  decltype(&::pa_stream_new_with_proplist) pa_stream_new_with_proplist = nullptr;
  decltype(&::pa_stream_set_state_callback) pa_stream_set_state_callback = nullptr;
  decltype(&::pa_stream_set_write_callback) pa_stream_set_write_callback = nullptr;
  decltype(&::pa_stream_unref) pa_stream_unref = nullptr;
  decltype(&::pa_stream_write) pa_stream_write = nullptr;
  decltype(&::pa_strerror) pa_strerror = nullptr;

  // Loads the library once; null when it or one of its calls cannot be had: the game stays
  // silent.
  static const PulseCalls* load();
};

}  // namespace zelmora
