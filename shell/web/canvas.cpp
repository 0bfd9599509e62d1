// The canvas calls: the page's script (front.js) does the drawing; the pictures are decoded
// here from the embedded files and handed over once each.
#include "shell/web/canvas.h"

#include <emscripten/emscripten.h>

#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include "assets/catalogue.h"
#include "assets/file_formats.h"

// Forwards each drawing call to the zelmoraCanvas object on the page's Module. Coordinates,
// colours and flags cross as plain integers, strings as C strings and pixels as a pointer into the
// module's memory. Only a picture needs work beforehand: its pixels have to be defined under its
// id before a draw by that id, and a static table records how that went for each id.
EM_JS(void, zelmora_js_begin, (int w, int h, int scale), { Module.zelmoraCanvas.begin(w, h, scale); });
EM_JS(void, zelmora_js_fill, (int x, int y, int w, int h, int rgb), { Module.zelmoraCanvas.fill(x, y, w, h, rgb); });
EM_JS(void, zelmora_js_line, (int x1, int y1, int x2, int y2, int width, int rgb),
      { Module.zelmoraCanvas.line(x1, y1, x2, y2, width, rgb); });
EM_JS(void, zelmora_js_clip, (int x, int y, int w, int h), { Module.zelmoraCanvas.clip(x, y, w, h); });
EM_JS(void, zelmora_js_restore, (), { Module.zelmoraCanvas.restore(); });
// subarray gives the script a view of the module's memory, not a copy, and the pixel vector behind
// it is freed soon after the call returns.
EM_JS(void, zelmora_js_define_picture, (int id, int w, int h, const std::uint8_t* rgba),
      { Module.zelmoraCanvas.definePicture(id, w, h, HEAPU8.subarray(rgba, rgba + w * h * 4)); });
EM_JS(void, zelmora_js_picture, (int id, int x, int y, int w, int h, int stretch),
      { Module.zelmoraCanvas.picture(id, x, y, w, h, stretch); });
EM_JS(void, zelmora_js_text,
      (const char* text, int x, int y, int w, int h, const char* face, double points, int bold, int rgb, int align,
       int wrap),
      {
        Module.zelmoraCanvas.text(UTF8ToString(text), x, y, w, h, UTF8ToString(face), points, bold, rgb, align, wrap);
      });

namespace zelmora::canvas {
namespace {

// Pictures live in the page's script once decoded; this remembers which ones went over.
bool ensurePicture(PictureId id) {
  // Static, so the outcome lasts as long as the program; there is room for ids 0 to 255.
  static std::array<signed char, 256> state{};  // 0 unknown, 1 defined, -1 unreadable
  auto& s = state[static_cast<std::size_t>(id)];
  if (s == 0) {
    // Marked unreadable up front, so a missing catalogue entry, a failed decode or a file without
    // images all leave -1 and later draws do not read the file again.
    s = -1;
    if (const PictureEntry* entry = findPicture(id)) {
      std::ifstream in(std::string("/pictures/") + entry->fileName, std::ios::binary);
      const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (const auto file = files::decodePicture(bytes); file && !file->images.empty()) {
        // Of a file with several images only the first is used.
        const files::Image& image = file->images.front().image;
        std::vector<std::uint8_t> rgba;
        rgba.reserve(image.argb.size() * 4);
        // Each pixel is reordered from 0xAARRGGBB to the bytes R, G, B, A: 0x80FF4020 becomes FF
        // 40 20 80.
        for (const std::uint32_t p : image.argb) {
          rgba.push_back(static_cast<std::uint8_t>(p >> 16));
          rgba.push_back(static_cast<std::uint8_t>(p >> 8));
          rgba.push_back(static_cast<std::uint8_t>(p));
          rgba.push_back(static_cast<std::uint8_t>(p >> 24));
        }
        zelmora_js_define_picture(static_cast<int>(id), image.width, image.height, rgba.data());
        s = 1;
      }
    }
  }
  return s == 1;
}

}  // namespace

void begin(int width, int height, int scale) { zelmora_js_begin(width, height, scale); }
void fillRect(int x, int y, int w, int h, Rgb colour) { zelmora_js_fill(x, y, w, h, static_cast<int>(colour)); }
void line(int x1, int y1, int x2, int y2, int width, Rgb colour) {
  zelmora_js_line(x1, y1, x2, y2, width, static_cast<int>(colour));
}
void clip(int x, int y, int w, int h) { zelmora_js_clip(x, y, w, h); }
void restore() { zelmora_js_restore(); }

void picture(PictureId id, int x, int y, int w, int h, bool stretch) {
  // ensurePicture comes last, so that an empty area or no picture never causes a file to be read.
  if (id == PictureId::None || w <= 0 || h <= 0 || !ensurePicture(id)) return;
  zelmora_js_picture(static_cast<int>(id), x, y, w, h, stretch ? 1 : 0);
}

void text(const std::string& text, int x, int y, int w, int h, const Font& font, Rgb colour, Align align, bool wrap) {
  if (text.empty()) return;
  zelmora_js_text(text.c_str(), x, y, w, h, font.face, font.points, font.bold ? 1 : 0, static_cast<int>(colour),
                  static_cast<int>(align), wrap ? 1 : 0);
}

}  // namespace zelmora::canvas
