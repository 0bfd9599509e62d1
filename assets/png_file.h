#pragma once
// A PNG writer for the browser edition's icons: 8-bit RGBA, compressed with deflate's fixed codes
// and matches one pixel or one row back, which is what enlarged pixel art repeats. No toolkit
// and no zlib, so that the emscripten build writes its icons itself.
#include "assets/file_formats.h"

namespace zelmora::files {

// The image as a PNG file; the same image gives the same bytes (no time or text chunks).
Bytes encodePng(const Image& image);

}  // namespace zelmora::files
