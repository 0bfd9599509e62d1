// libcups's calls, looked up all at once when the first print starts.
#include "front/desktop/print/cups_library.h"

#include "front/desktop/platform/runtime_library.h"

namespace zelmora {

// The first call's outcome stands for the rest of the run, a failure included, so a later print
// does not try again. runAttempt tests for null once, and the helpers it calls rely on that when
// they dereference the result.
const CupsCalls* CupsCalls::load() {
  // A print given up on may still be running when the next one starts; initialising a
  // function-local static makes the second thread wait here until the table is filled.
  static const CupsCalls* const calls = []() -> const CupsCalls* {
    // Static because the returned pointer outlives this lambda.
    static CupsCalls c;
    // A member of CupsCalls without a row here would stay null although the load succeeds, and
    // calling it would crash.
    const LibrarySymbol symbols[] = {
        ZELMORA_LIBRARY_SYMBOL(c, cupsSetPasswordCB2),
        ZELMORA_LIBRARY_SYMBOL(c, cupsServer),
        ZELMORA_LIBRARY_SYMBOL(c, ippPort),
        ZELMORA_LIBRARY_SYMBOL(c, cupsEncryption),
        ZELMORA_LIBRARY_SYMBOL(c, cupsUser),
        ZELMORA_LIBRARY_SYMBOL(c, httpConnect2),
        ZELMORA_LIBRARY_SYMBOL(c, httpSetTimeout),
        ZELMORA_LIBRARY_SYMBOL(c, httpError),
        ZELMORA_LIBRARY_SYMBOL(c, httpClose),
        ZELMORA_LIBRARY_SYMBOL(c, cupsGetNamedDest),
        ZELMORA_LIBRARY_SYMBOL(c, cupsFreeDests),
        ZELMORA_LIBRARY_SYMBOL(c, cupsAddOption),
        ZELMORA_LIBRARY_SYMBOL(c, cupsFreeOptions),
        ZELMORA_LIBRARY_SYMBOL(c, cupsCopyDestInfo),
        ZELMORA_LIBRARY_SYMBOL(c, cupsFreeDestInfo),
        ZELMORA_LIBRARY_SYMBOL(c, cupsGetOption),
        ZELMORA_LIBRARY_SYMBOL(c, cupsFindDestDefault),
        ZELMORA_LIBRARY_SYMBOL(c, ippGetString),
        ZELMORA_LIBRARY_SYMBOL(c, cupsGetDestMediaByName),
        ZELMORA_LIBRARY_SYMBOL(c, pwgMediaForPWG),
        ZELMORA_LIBRARY_SYMBOL(c, pwgMediaForPPD),
        ZELMORA_LIBRARY_SYMBOL(c, pwgMediaForLegacy),
        ZELMORA_LIBRARY_SYMBOL(c, cupsCreateJob),
        ZELMORA_LIBRARY_SYMBOL(c, cupsStartDocument),
        ZELMORA_LIBRARY_SYMBOL(c, cupsWriteRequestData),
        ZELMORA_LIBRARY_SYMBOL(c, cupsFinishDocument),
        ZELMORA_LIBRARY_SYMBOL(c, ippNewRequest),
        ZELMORA_LIBRARY_SYMBOL(c, ippAddString),
        ZELMORA_LIBRARY_SYMBOL(c, ippAddInteger),
        ZELMORA_LIBRARY_SYMBOL(c, cupsDoRequest),
        ZELMORA_LIBRARY_SYMBOL(c, ippDelete),
        ZELMORA_LIBRARY_SYMBOL(c, cupsCancelJob2),
        ZELMORA_LIBRARY_SYMBOL(c, cupsLastError),
    };
    // The rows are needed only during this call, which copies the addresses into c.
    return loadRuntimeLibrary({"libcups.so.2"}, symbols) ? &c : nullptr;
  }();
  return calls;
}

}  // namespace zelmora
