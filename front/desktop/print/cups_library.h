#pragma once
// The calls printing makes into libcups. The library is loaded when the first print starts, not
// with the program: it brings GnuTLS and more, which would cost start-up time and memory in every
// game that never prints.
#include <cups/cups.h>

namespace zelmora {

struct CupsCalls {
  decltype(&::cupsSetPasswordCB2) cupsSetPasswordCB2 = nullptr;
  decltype(&::cupsServer) cupsServer = nullptr;
  decltype(&::ippPort) ippPort = nullptr;
  decltype(&::cupsEncryption) cupsEncryption = nullptr;
  decltype(&::cupsUser) cupsUser = nullptr;
  decltype(&::httpConnect2) httpConnect2 = nullptr;
  decltype(&::httpSetTimeout) httpSetTimeout = nullptr;
  decltype(&::httpError) httpError = nullptr;
  decltype(&::httpClose) httpClose = nullptr;
  decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
  decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
  decltype(&::cupsAddOption) cupsAddOption = nullptr;
  decltype(&::cupsFreeOptions) cupsFreeOptions = nullptr;
  decltype(&::cupsCopyDestInfo) cupsCopyDestInfo = nullptr;
  decltype(&::cupsFreeDestInfo) cupsFreeDestInfo = nullptr;
  decltype(&::cupsGetOption) cupsGetOption = nullptr;
  decltype(&::cupsFindDestDefault) cupsFindDestDefault = nullptr;
  decltype(&::ippGetString) ippGetString = nullptr;
  decltype(&::cupsGetDestMediaByName) cupsGetDestMediaByName = nullptr;
  decltype(&::pwgMediaForPWG) pwgMediaForPWG = nullptr;
  decltype(&::pwgMediaForPPD) pwgMediaForPPD = nullptr;
  decltype(&::pwgMediaForLegacy) pwgMediaForLegacy = nullptr;
  decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
  decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
  decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
  decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
  decltype(&::ippNewRequest) ippNewRequest = nullptr;
  decltype(&::ippAddString) ippAddString = nullptr;
  decltype(&::ippAddInteger) ippAddInteger = nullptr;
  decltype(&::cupsDoRequest) cupsDoRequest = nullptr;
  decltype(&::ippDelete) ippDelete = nullptr;
  decltype(&::cupsCancelJob2) cupsCancelJob2 = nullptr;
  decltype(&::cupsLastError) cupsLastError = nullptr;

  // Loads the library once; null when it or one of its calls cannot be had: there is no printer.
  static const CupsCalls* load();
};

}  // namespace zelmora
