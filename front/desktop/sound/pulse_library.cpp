// libpulse's calls, looked up all at once the first time a sound plays.
#include "front/desktop/sound/pulse_library.h"

#include "front/desktop/platform/runtime_library.h"

namespace zelmora {

// Fills one table of function pointers on the first call and gives every later caller the same
// result, which the sound thread tests for null once before it makes its main loop.
const PulseCalls* PulseCalls::load() {
  // A local static is initialised once, and a second thread arriving meanwhile waits for it. A
  // null result is kept too: unlike a failed connection, a failed load is not tried again in the
  // same run.
  static const PulseCalls* const calls = []() -> const PulseCalls* {
    // Static, because the returned address must outlive the lambda.
    static PulseCalls c;
    // A call added to PulseCalls needs its entry here as well; without one its pointer stays null
    // although load() succeeds.
    const LibrarySymbol symbols[] = {
        ZELMORA_LIBRARY_SYMBOL(c, pa_channel_map_init_extend),
        ZELMORA_LIBRARY_SYMBOL(c, pa_context_connect),
        ZELMORA_LIBRARY_SYMBOL(c, pa_context_disconnect),
        ZELMORA_LIBRARY_SYMBOL(c, pa_context_errno),
        ZELMORA_LIBRARY_SYMBOL(c, pa_context_get_state),
        ZELMORA_LIBRARY_SYMBOL(c, pa_context_new_with_proplist),
        ZELMORA_LIBRARY_SYMBOL(c, pa_context_set_state_callback),
        ZELMORA_LIBRARY_SYMBOL(c, pa_context_unref),
        ZELMORA_LIBRARY_SYMBOL(c, pa_mainloop_free),
        ZELMORA_LIBRARY_SYMBOL(c, pa_mainloop_get_api),
        ZELMORA_LIBRARY_SYMBOL(c, pa_mainloop_iterate),
        ZELMORA_LIBRARY_SYMBOL(c, pa_mainloop_new),
        ZELMORA_LIBRARY_SYMBOL(c, pa_operation_cancel),
        ZELMORA_LIBRARY_SYMBOL(c, pa_operation_get_state),
        ZELMORA_LIBRARY_SYMBOL(c, pa_operation_unref),
        ZELMORA_LIBRARY_SYMBOL(c, pa_proplist_free),
        ZELMORA_LIBRARY_SYMBOL(c, pa_proplist_new),
        ZELMORA_LIBRARY_SYMBOL(c, pa_proplist_sets),
        ZELMORA_LIBRARY_SYMBOL(c, pa_sample_spec_valid),
        ZELMORA_LIBRARY_SYMBOL(c, pa_stream_connect_playback),
        ZELMORA_LIBRARY_SYMBOL(c, pa_stream_disconnect),
        ZELMORA_LIBRARY_SYMBOL(c, pa_stream_drain),
        ZELMORA_LIBRARY_SYMBOL(c, pa_stream_get_state),
        ZELMORA_LIBRARY_SYMBOL(c, pa_stream_new_with_proplist),
        ZELMORA_LIBRARY_SYMBOL(c, pa_stream_set_state_callback),
        ZELMORA_LIBRARY_SYMBOL(c, pa_stream_set_write_callback),
        ZELMORA_LIBRARY_SYMBOL(c, pa_stream_unref),
        ZELMORA_LIBRARY_SYMBOL(c, pa_stream_write),
        ZELMORA_LIBRARY_SYMBOL(c, pa_strerror),
    };
    // Callers get the table only after a successful load, never a partly filled one.
    return loadRuntimeLibrary({"libpulse.so.0"}, symbols) ? &c : nullptr;
  }();
  return calls;
}

}  // namespace zelmora
