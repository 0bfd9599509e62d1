// The canvas calls: the page's script (page.js) does the drawing; the pictures are decoded
// here from the embedded files and handed over once each.
#include "front/browser/canvas.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "assets/catalogue.h"
#include "assets/file_formats.h"
#include "front/common/label_layout.h"
#include "front/common/picture_stretch.h"
#include "front/browser/embedded_file.h"

EM_JS(void, zelmora_js_begin,
      (int w, int h, int wholeDesktop, int sourceX, int sourceY, int sourceW, int sourceH, double scale, int left,
       int top, int placedW, int placedH, double boxX, double boxY),
      {
        Module.zelmoraCanvas.begin(w, h, wholeDesktop, sourceX, sourceY, sourceW, sourceH, scale, left, top, placedW,
                                   placedH, boxX, boxY);
      });
EM_JS(void, zelmora_js_end, (), { Module.zelmoraCanvas.end(); });
EM_JS(void, zelmora_js_begin_sheet, (int w, int h), { Module.zelmoraCanvas.beginSheet(w, h); });
// Suspends the program (Asyncify) while the browser prints.
EM_ASYNC_JS(void, zelmora_js_print_sheet, (),
            { await Module.zelmoraPage.printSheet(Module.zelmoraCanvas.endSheet()); });
EM_JS(void, zelmora_js_fill, (int x, int y, int w, int h, int rgb), { Module.zelmoraCanvas.fill(x, y, w, h, rgb); });
EM_JS(void, zelmora_js_shade, (int x, int y, int w, int h, int opacity),
      { Module.zelmoraCanvas.shade(x, y, w, h, opacity); });
EM_JS(void, zelmora_js_focus_frame, (int x, int y, int w, int h), { Module.zelmoraCanvas.focusFrame(x, y, w, h); });
EM_JS(void, zelmora_js_line, (int x1, int y1, int x2, int y2, int width, int rgb),
      { Module.zelmoraCanvas.line(x1, y1, x2, y2, width, rgb); });
EM_JS(void, zelmora_js_clip, (int x, int y, int w, int h), { Module.zelmoraCanvas.clip(x, y, w, h); });
EM_JS(void, zelmora_js_restore, (), { Module.zelmoraCanvas.restore(); });
EM_JS(void, zelmora_js_define_picture, (int id, int w, int h, const std::uint8_t* rgba),
      { Module.zelmoraCanvas.definePicture(id, w, h, HEAPU8.subarray(rgba, rgba + w * h * 4)); });
EM_JS(void, zelmora_js_pointer, (int id, int hotX, int hotY), { Module.zelmoraCanvas.pointer(id, hotX, hotY); });
EM_JS(void, zelmora_js_picture, (int id, int x, int y, int w, int h),
      { Module.zelmoraCanvas.picture(id, x, y, w, h); });
EM_JS(void, zelmora_js_font, (const char* face, int pixels, int bold),
      { Module.zelmoraCanvas.font(UTF8ToString(face), pixels, bold); });
EM_JS(double, zelmora_js_font_ascent, (), { return Module.zelmoraCanvas.fontAscent(); });
EM_JS(double, zelmora_js_font_descent, (), { return Module.zelmoraCanvas.fontDescent(); });
EM_JS(double, zelmora_js_advance, (const char* text), { return Module.zelmoraCanvas.advance(UTF8ToString(text)); });
// Left, right, ascent and descent of the glyphs' outlines into four doubles.
EM_JS(void, zelmora_js_ink, (const char* text, double* out),
      { Module.zelmoraCanvas.ink(UTF8ToString(text), HEAPF64.subarray(out >> 3, (out >> 3) + 4)); });
EM_JS(void, zelmora_js_text_line, (const char* text, double x, double baseline, int stretch, int rgb),
      { Module.zelmoraCanvas.textLine(UTF8ToString(text), x, baseline, stretch, rgb); });

namespace zelmora::canvas {
namespace {

struct HotSpot {
  int x = 0, y = 0;
};
// Where a pointer picture points: a cursor file's own hot spot, else its middle.
std::array<HotSpot, 256> hotSpots;

std::optional<files::DecodedPicture> decode(PictureId id) {
  const PictureEntry* entry = findPicture(id);
  if (entry == nullptr) return std::nullopt;
  auto file = files::decodePicture(readEmbeddedFile(embeddedFiles(), std::string("/pictures/") + entry->fileName));
  if (!file || file->images.empty()) return std::nullopt;
  return file;
}

// Hands pixels to the page's script as picture `slot`.
void define(int slot, int w, int h, const std::vector<std::uint32_t>& argb) {
  // Written in place rather than a byte at a time through push_back: the first frame converts
  // the title's picture.
  std::vector<std::uint8_t> rgba(argb.size() * 4);
  std::uint8_t* out = rgba.data();
  for (const std::uint32_t p : argb) {
    out[0] = static_cast<std::uint8_t>(p >> 16);
    out[1] = static_cast<std::uint8_t>(p >> 8);
    out[2] = static_cast<std::uint8_t>(p);
    out[3] = static_cast<std::uint8_t>(p >> 24);
    out += 4;
  }
  zelmora_js_define_picture(slot, w, h, rgba.data());
}

struct Size {
  int w = 0, h = 0;
};
std::array<Size, 256> sizes;

// Pictures live in the page's script once decoded; this remembers which ones went over.
bool ensurePicture(PictureId id) {
  static std::array<signed char, 256> state{};  // 0 unknown, 1 defined, -1 unreadable
  auto& s = state[static_cast<std::size_t>(id)];
  if (s == 0) {
    s = -1;
    if (const auto file = decode(id)) {
      const files::Image& image = file->images.front().image;
      define(static_cast<int>(id), image.width, image.height, image.argb);
      sizes[static_cast<std::size_t>(id)] = {image.width, image.height};
      hotSpots[static_cast<std::size_t>(id)] = file->kind == files::DecodedPicture::Kind::Cursor
                                                   ? HotSpot{file->hotX, file->hotY}
                                                   : HotSpot{image.width / 2, image.height / 2};
      s = 1;
    }
  }
  return s == 1;
}

// A picture stretched to a box of another size, as the desktop stretches it (the canvas's own
// stretching picks other rows and columns where a pixel's middle falls on a source edge): made
// here once per size and handed over as a picture of its own, after the 256 stored ones.
int stretchedSlot(PictureId id, int w, int h) {
  static std::map<std::array<int, 3>, int> slots;
  const std::array<int, 3> key{static_cast<int>(id), w, h};
  if (auto it = slots.find(key); it != slots.end()) return it->second;
  const int slot = 256 + static_cast<int>(slots.size());
  const auto file = decode(id);
  if (!file) return -1;
  const files::Image& image = file->images.front().image;
  define(slot, w, h, stretchPixels(image.argb, image.width, image.height, w, h));
  slots.emplace(key, slot);
  return slot;
}

// A font as the page's canvas draws it; the width in percent is the horizontal scale it is
// drawn at.
class PageFontMetrics : public LabelFontMetrics {
 public:
  explicit PageFontMetrics(const Font& font) : font_(font) {}
  void use(int pixels, int stretch) override {
    zelmora_js_font(font_.face, pixels, font_.bold ? 1 : 0);
    scale_ = stretch / 100.0;
  }
  double ascent() const override { return zelmora_js_font_ascent(); }
  double descent() const override { return zelmora_js_font_descent(); }
  double advance(std::string_view text) const override {
    return zelmora_js_advance(std::string(text).c_str()) * scale_;
  }
  // With the half pixel that smoothing may shade beyond the outlines.
  InkBox ink(std::string_view text) const override {
    if (text.find_first_not_of(' ') == std::string_view::npos) return {};
    double m[4] = {};
    zelmora_js_ink(std::string(text).c_str(), m);
    return {-m[0] * scale_ - 0.5, -m[2] - 0.5, m[1] * scale_ + 0.5, m[3] + 0.5};
  }

 private:
  Font font_;
  double scale_ = 1;
};

// Laying out asks the page for many measures; a screen shows the same captions frame after
// frame. Counters change their text, so the store is emptied now and then.
int fontPixels(const Font& font) { return static_cast<int>(std::lround(font.points * 4.0 / 3.0)); }

const LaidOutLabel& laidOut(const std::string& text, int w, int h, const Font& font, Align align, bool wrap) {
  static std::map<std::string, LaidOutLabel> store;
  // The font by its pixels, all the layout sees of its size (a double through to_string took a
  // printf at every label of every frame).
  std::string key = text + '\0' + std::to_string(w) + ',' + std::to_string(h) + ',' + font.face + ',' +
                    std::to_string(fontPixels(font)) + (font.bold ? "b" : "") + ',' +
                    std::to_string(static_cast<int>(align)) + (wrap ? "w" : "");
  if (auto it = store.find(key); it != store.end()) return it->second;
  if (store.size() > 1000) store.clear();
  PageFontMetrics metrics(font);
  return store.emplace(std::move(key), layOutLabelText(text, w, h, align, wrap, fontPixels(font), metrics))
      .first->second;
}

}  // namespace

void begin(int width, int height, const WindowFit& fit, double boxX, double boxY) {
  zelmora_js_begin(width, height, fit.wholeDesktop ? 1 : 0, fit.source.x, fit.source.y, fit.source.w, fit.source.h,
                   fit.scale, fit.placed.x, fit.placed.y, fit.placed.w, fit.placed.h, boxX, boxY);
}
void end() { zelmora_js_end(); }
void beginSheet(int width, int height) { zelmora_js_begin_sheet(width, height); }
void printSheet() { zelmora_js_print_sheet(); }
void fillRect(int x, int y, int w, int h, Rgb colour) { zelmora_js_fill(x, y, w, h, static_cast<int>(colour)); }
void shade(int x, int y, int w, int h, int opacity) { zelmora_js_shade(x, y, w, h, opacity); }
void focusFrame(int x, int y, int w, int h) { zelmora_js_focus_frame(x, y, w, h); }
void line(int x1, int y1, int x2, int y2, int width, Rgb colour) {
  zelmora_js_line(x1, y1, x2, y2, width, static_cast<int>(colour));
}
void clip(int x, int y, int w, int h) { zelmora_js_clip(x, y, w, h); }
void restore() { zelmora_js_restore(); }

void picture(PictureId id, int x, int y, int w, int h, bool stretch) {
  if (id == PictureId::None || w <= 0 || h <= 0 || !ensurePicture(id)) return;
  const Size own = sizes[static_cast<std::size_t>(id)];
  if (stretch && (own.w != w || own.h != h)) {
    if (const int slot = stretchedSlot(id, w, h); slot >= 0) zelmora_js_picture(slot, x, y, w, h);
    return;
  }
  zelmora_js_picture(static_cast<int>(id), x, y, w, h);
}

void pointer(PictureId id) {
  if (id != PictureId::None && ensurePicture(id)) {
    const HotSpot& h = hotSpots[static_cast<std::size_t>(id)];
    zelmora_js_pointer(static_cast<int>(id), h.x, h.y);
  } else {
    zelmora_js_pointer(-1, 0, 0);
  }
}

void text(const std::string& text, int x, int y, int w, int h, const Font& font, Rgb colour, Align align, bool wrap) {
  if (text.empty()) return;
  const LaidOutLabel& layout = laidOut(text, w, h, font, align, wrap);
  zelmora_js_font(font.face, layout.pixels, font.bold ? 1 : 0);
  clip(x, y, w, h);
  for (const LaidOutLine& line : layout.lines) {
    if (!line.text.empty()) {
      zelmora_js_text_line(line.text.c_str(), x + line.x, y + line.baseline, layout.stretch, static_cast<int>(colour));
    }
  }
  restore();
}

int textWidth(const std::string& text, const Font& font) {
  PageFontMetrics metrics(font);
  metrics.use(fontPixels(font), 100);
  return static_cast<int>(std::ceil(metrics.advance(text)));
}

int lineHeight(const Font& font) {
  PageFontMetrics metrics(font);
  metrics.use(fontPixels(font), 100);
  return static_cast<int>(std::lround(metrics.ascent()) + std::lround(metrics.descent()));
}

}  // namespace zelmora::canvas
