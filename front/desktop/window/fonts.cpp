// The screens' fonts as Qt fonts, made once per font and kept.
#include "front/desktop/window/fonts.h"

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace zelmora {

// Converts points to whole pixels at 4/3, so 8 points give 11, and looks fonts up by face, pixel
// height, boldness and stretch.
int fontPixelSize(double points) { return static_cast<int>(std::lround(points * 4.0 / 3.0)); }

const QFont& qtFont(const Font& font, int stretch, int pixels) {
  using Key = std::tuple<std::string, int, bool, int>;
  static std::map<Key, QFont> cache;
  // Settled before the key is built, so a default height and the same height passed in share one
  // entry.
  if (pixels <= 0) pixels = fontPixelSize(font.points);
  Key key{font.face ? font.face : "Arial", pixels, font.bold, stretch};
  auto it = cache.find(key);
  if (it == cache.end()) {
    QFont f(QString::fromUtf8(std::get<0>(key)));
    f.setPixelSize(pixels);
    f.setBold(font.bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    if (stretch != 100) f.setStretch(stretch);
    it = cache.emplace(std::move(key), f).first;
  }
  // Map entries stay put as others are added, so references returned earlier remain valid.
  return it->second;
}

}  // namespace zelmora
