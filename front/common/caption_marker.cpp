// Reading a caption's '&' marker.
#include "front/common/caption_marker.h"

namespace zelmora {
namespace {

bool markable(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

CaptionMarker readCaptionMarker(std::string_view caption) {
  CaptionMarker out;
  out.shown.reserve(caption.size());
  bool markerSeen = false;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      out.shown += caption[i];
      continue;
    }
    if (i + 1 < caption.size() && caption[i + 1] == '&') {
      out.shown += '&';
      ++i;
      continue;
    }
    // A single marker: the first one decides, whether or not it marks a letter.
    if (markerSeen || i + 1 == caption.size()) continue;
    markerSeen = true;
    const char next = caption[i + 1];
    if (!markable(next)) continue;
    out.marked = static_cast<int>(out.shown.size());
    out.key = (next >= 'a' && next <= 'z') ? static_cast<char>(next - 'a' + 'A') : next;
  }
  return out;
}

}  // namespace zelmora
