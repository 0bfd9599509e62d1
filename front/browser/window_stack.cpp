// Placing, stacking, drawing and hit-testing the screens' windows on the page's desktop.
#include "front/browser/window_stack.h"

#include <algorithm>
#include <string>

#include "runtime/control.h"
#include "runtime/form.h"
#include "front/common/caption_marker.h"
#include "front/common/pause_rules.h"
#include "front/common/twips.h"
#include "front/browser/canvas.h"

namespace zelmora {
namespace {

// Rounded as the desktop rounds them.
int px(int twips) { return twipsToPixels(twips); }

// The button face is used where a button's own background is transparent, and for the close box;
// the disabled colour replaces a button's own text colour.
constexpr Rgb kDesktopColour = 0x008080, kFrameColour = 0xC0C0C0, kCaptionColour = 0x000080, kCaptionText = 0xFFFFFF,
              kButtonFace = 0xC0C0C0, kDisabledText = 0x808080;
constexpr Font kCaptionFont{"Arial", 9.0, true};

bool framed(const Form& form) { return form.def().window.border != BorderStyle::None; }
// Both the border style and the flag must agree: a framed window of another style has a caption
// bar but no close box.
bool hasCloseBox(const Form& form) {
  return form.def().window.border == BorderStyle::Sizable && form.def().window.closeBox;
}
constexpr int kCloseBoxWidth = 16, kCloseBoxHeight = 14;

// A control's box in the window, frames' places added up.
Rect controlBox(const Control& c, const Rect& client) {
  // A control's place is relative to its frame, so the walk outwards adds each frame's offset:
  // client at 100, control at 20, frame at 30 gives 150. Each offset is rounded to pixels by
  // itself, and painting and hit-testing share this sum, so they agree to the pixel.
  Rect r{client.x + px(c.left()), client.y + px(c.top()), px(c.width()), px(c.height())};
  for (const Control* f = c.frame(); f != nullptr; f = f->frame()) {
    r.x += px(f->left());
    r.y += px(f->top());
  }
  return r;
}

// The caption as shown: its markers gone, "&&" as one ampersand.
std::string shownCaption(const std::string& caption) { return readCaptionMarker(caption).shown; }

void paintLightweight(const Control& c, const Rect& client) {
  const ControlDef& d = c.def();
  const Rect box = controlBox(c, client);
  switch (c.kind()) {
    case ControlKind::Picture: canvas::picture(d.picture, box.x, box.y, box.w, box.h, d.stretch); break;
    case ControlKind::Label:
      if (d.back != kTransparent) canvas::fillRect(box.x, box.y, box.w, box.h, static_cast<Rgb>(d.back));
      canvas::text(shownCaption(c.caption()), box.x, box.y, box.w, box.h, d.font, d.fore, d.align, d.wordWrap);
      break;
    case ControlKind::Line: {
      // A line has end points instead of a box, so only the origin is summed here, with the same
      // rounding per frame as controlBox. A width of zero still draws one pixel.
      int dx = client.x, dy = client.y;
      for (const Control* f = c.frame(); f != nullptr; f = f->frame()) dx += px(f->left()), dy += px(f->top());
      canvas::line(dx + px(d.x1), dy + px(d.y1), dx + px(d.x2), dy + px(d.y2), std::max(1, d.lineWidth), d.fore);
      break;
    }
    default: break;
  }
}

// Declared ahead because a frame paints its own layer: paintLayer and paintWindowed call each
// other, one level deeper for each nested frame.
void paintLayer(const Form& form, const Control* frame, const Rect& client);

void paintWindowed(const Form& form, const Control& c, const Rect& client) {
  const ControlDef& d = c.def();
  const Rect box = controlBox(c, client);
  switch (c.kind()) {
    case ControlKind::Button:
      canvas::fillRect(box.x, box.y, box.w, box.h, d.back == kTransparent ? kButtonFace : static_cast<Rgb>(d.back));
      // Light edges at the top and left, dark ones at the bottom and right, make the face look
      // raised. The dark ones come last and so win where they meet the light ones.
      canvas::line(box.x, box.y, box.x + box.w - 1, box.y, 1, 0xFFFFFF);
      canvas::line(box.x, box.y, box.x, box.y + box.h - 1, 1, 0xFFFFFF);
      canvas::line(box.x, box.y + box.h - 1, box.x + box.w, box.y + box.h - 1, 1, 0x404040);
      canvas::line(box.x + box.w - 1, box.y, box.x + box.w - 1, box.y + box.h, 1, 0x404040);
      // The caption moves down by half of what the height exceeds 15: a button 25 high starts it 5
      // pixels below its top.
      canvas::text(shownCaption(c.caption()), box.x, box.y + (box.h - 15) / 2, box.w, box.h, d.font,
                   c.enabled() ? d.fore : kDisabledText, Align::Center, false);
      break;
    case ControlKind::TextField:
      canvas::fillRect(box.x, box.y, box.w, box.h, d.back == kTransparent ? 0xFFFFFF : static_cast<Rgb>(d.back));
      canvas::text(c.text(), box.x + 1, box.y, box.w - 1, box.h, d.font, d.fore, Align::Left, false);
      break;
    case ControlKind::Frame:
      // The frame's children are cut at its box. The clip must be undone before the border and
      // caption, which are drawn over the children.
      canvas::clip(box.x, box.y, box.w, box.h);
      if (d.back != kTransparent) canvas::fillRect(box.x, box.y, box.w, box.h, static_cast<Rgb>(d.back));
      paintLayer(form, &c, client);
      canvas::restore();
      if (d.border) {
        // The top edge lies 7 pixels down, the middle row of the 15-pixel band that holds the
        // caption; the side lines start there too.
        const int lineY = box.y + 7;
        canvas::line(box.x, lineY, box.x + box.w - 1, lineY, 1, d.fore);
        canvas::line(box.x, lineY, box.x, box.y + box.h - 1, 1, d.fore);
        canvas::line(box.x + box.w - 1, lineY, box.x + box.w - 1, box.y + box.h - 1, 1, d.fore);
        canvas::line(box.x, box.y + box.h - 1, box.x + box.w - 1, box.y + box.h - 1, 1, d.fore);
        canvas::text(shownCaption(c.caption()), box.x + 8, box.y, box.w - 8, 15, d.font, d.fore, Align::Left, false);
      }
      break;
    case ControlKind::Sound:
      canvas::fillRect(box.x, box.y, box.w, box.h, 0xC0C0C0);
      canvas::picture(d.picture, box.x, box.y, box.w, box.h, true);
      break;
    default: break;
  }
}

// What sits directly on the window or in one frame: the drawn controls, the topmost last, then
// the windowed ones over them, the bottom first.
void paintLayer(const Form& form, const Control* frame, const Rect& client) {
  // This order lists the topmost first, so it is walked backwards to paint the topmost last, while
  // the windowed order is walked forwards. hitLayer walks both the opposite way. A hidden frame
  // hides its children as well, since they are reached only through it.
  const auto& drawn = form.lightweightOrder(frame);
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    if ((*it)->visible()) paintLightweight(**it, client);
  }
  for (const Control* c : form.windowedOrder(frame)) {
    if (c->visible()) paintWindowed(form, *c, client);
  }
}

// The control under the point in one layer, windowed ones first (topmost first), then drawn ones.
Control* hitLayer(const Form& form, const Control* frame, const Rect& client, int x, int y) {
  // A frame's box is tested before its children, so a child is not hit where the frame's clip cuts
  // it off. Where no child is under the point, the frame itself is the answer and hides what lies
  // behind it. Disabled controls are returned like others.
  const auto& windowed = form.windowedOrder(frame);
  for (auto it = windowed.rbegin(); it != windowed.rend(); ++it) {
    Control* c = *it;
    if (!c->visible() || !controlBox(*c, client).contains(x, y)) continue;
    if (c->kind() == ControlKind::Frame) {
      if (Control* inner = hitLayer(form, c, client, x, y)) return inner;
    }
    return c;
  }
  for (Control* c : form.lightweightOrder(frame)) {
    // Lines are passed over, so a click on one reaches the drawn control beneath it.
    if (c->visible() && c->kind() != ControlKind::Line && controlBox(*c, client).contains(x, y)) return c;
  }
  return nullptr;
}

}  // namespace

// Serves for opening and for raising: the form leaves its old place, if it had one, and goes to
// the end, which is the front. From A, B, C, showing A gives B, C, A, with no form listed twice.
// An existing focus ring is kept, so raising a window does not reset its focus.
void WindowStack::shown(Form& form) {
  stack_.erase(std::remove(stack_.begin(), stack_.end(), &form), stack_.end());
  stack_.push_back(&form);
  rings_.try_emplace(&form, form);
}

// The stack, the rings and the note refer to the form by its address, so all three must let go of
// it before the form is destroyed. A form that is not in the stack is no error.
void WindowStack::removed(Form& form) {
  stack_.erase(std::remove(stack_.begin(), stack_.end(), &form), stack_.end());
  rings_.erase(&form);
  if (noteForm_ == &form) noteForm_ = nullptr;
}

// Makes the ring on first request, even for a form not yet shown. The reference ends when
// removed() erases the ring.
FocusRing& WindowStack::focusRing(Form& form) { return rings_.try_emplace(&form, form).first->second; }

// There is one note at a time: a new one replaces the last, whichever form that was on. It appears
// with the next paint, so the caller must ask for one.
void WindowStack::showNote(const Form& form, std::string text) {
  noteForm_ = &form;
  note_ = std::move(text);
}

Form* WindowStack::active() const { return stack_.empty() ? nullptr : stack_.back(); }

Rect WindowStack::frameArea(const Form& form) const {
  const WindowDef& w = form.def().window;
  // The border counts on both sides but the caption bar only once, and an unframed window has
  // neither. The stored left and top place the frame's corner, not the client's. A centred window
  // wider than the desktop gets a negative x and overhangs both sides.
  const int edge = framed(form) ? kBorder : 0, bar = framed(form) ? kCaptionBar : 0;
  const int width = px(form.width()) + 2 * edge, height = px(form.height()) + 2 * edge + bar;
  if (w.centred) return Rect{(kWidth - width) / 2, (kHeight - height) / 2, width, height};
  return Rect{px(w.left), px(w.top), width, height};
}

// Undoes the additions of frameArea, so the two must change together: controls are placed from
// this corner, and the frame is drawn around it.
Rect WindowStack::clientArea(const Form& form) const {
  const Rect f = frameArea(form);
  const int edge = framed(form) ? kBorder : 0, bar = framed(form) ? kCaptionBar : 0;
  return Rect{f.x + edge, f.y + edge + bar, px(form.width()), px(form.height())};
}

double WindowStack::messageCentreX(const Form& form) const {
  const Rect client = clientArea(form);
  const AreaDef& area = form.def().window.messageArea;
  // The message area counts only when both its sides are positive, and its centre is measured from
  // the client's corner. Dividing by 2.0 keeps the half pixel: a client at 100, 401 wide, gives
  // 300.5.
  return client.x + (area.width > 0 && area.height > 0 ? px(area.width) : client.w) / 2.0;
}

double WindowStack::messageCentreY(const Form& form) const {
  const Rect client = clientArea(form);
  const AreaDef& area = form.def().window.messageArea;
  // Tests both sides as messageCentreX does, so that the two coordinates come from the same area.
  return client.y + (area.width > 0 && area.height > 0 ? px(area.height) : client.h) / 2.0;
}

void WindowStack::paint() {
  const Form* front = active();
  const Rect frontFrame = front ? frameArea(*front) : Rect{};
  // Kept after the paint because points on the page are mapped back through the fit last shown. It
  // is worked out before any drawing, since the canvas and the message box's place both depend on
  // it. With no window open the front box is empty.
  shown_ = fitWindow(viewport_, kWidth, kHeight, FitBox{frontFrame.x, frontFrame.y, frontFrame.w, frontFrame.h});
  // Where a message box opens: over the window in front, wherever the fit put it.
  const double boxX = front ? shown_.deviceX(messageCentreX(*front)) : shown_.placed.x + shown_.placed.w / 2.0;
  const double boxY = front ? shown_.deviceY(messageCentreY(*front)) : shown_.placed.y + shown_.placed.h / 2.0;
  canvas::begin(kWidth, kHeight, shown_, boxX, boxY);
  canvas::fillRect(0, 0, kWidth, kHeight, kDesktopColour);
  // Painted from the back to the front, each window covering those before it.
  for (const Form* form : stack_) {
    const Rect f = frameArea(*form), client = clientArea(*form);
    if (framed(*form)) {
      canvas::fillRect(f.x, f.y, f.w, f.h, kFrameColour);
      canvas::fillRect(f.x + kBorder, f.y + kBorder, f.w - 2 * kBorder, kCaptionBar - 2, kCaptionColour);
      canvas::text(form->caption(), f.x + kBorder + 4, f.y + kBorder + 2, f.w - 2 * kBorder - 8, kCaptionBar - 4,
                   kCaptionFont, kCaptionText, Align::Left, false);
      if (hasCloseBox(*form)) {
        const Rect box = closeBox(*form);
        canvas::fillRect(box.x, box.y, box.w, box.h, kButtonFace);
        canvas::text("x", box.x, box.y, box.w, box.h, kCaptionFont, 0x000000, Align::Center, false);
      }
    }
    // Keeps controls, focus mark, pause overlay and note inside the client, off the frame and the
    // neighbouring windows. Each clip needs its restore before the next window is drawn.
    canvas::clip(client.x, client.y, client.w, client.h);
    canvas::fillRect(client.x, client.y, client.w, client.h, form->def().window.background);
    paintLayer(*form, nullptr, client);
    // From here the order matters: the mark lies over the controls, the pause overlay darkens
    // both, and the note stays readable on top.
    paintFocusMark(*form, client);
    if (paused_) paintPauseOverlay(client);
    if (noteForm_ == form) paintNote(client);
    canvas::restore();
  }
  canvas::end();
}

// Only once Tab has put the focus there, and dropped as soon as a click no longer reaches it.
void WindowStack::paintFocusMark(const Form& form, const Rect& client) const {
  const auto it = rings_.find(&form);
  if (it == rings_.end()) return;
  FocusRing& ring = it->second;
  ring.refresh();
  if (const Control* c = ring.focused()) {
    // Drawn after the layers have undone their own clips, so a mark around a control inside a
    // frame is cut by the window only. The outset is added on both sides, hence twice in the width
    // and height.
    const Rect box = controlBox(*c, client);
    constexpr int out = kFocusMarkOutset;
    canvas::focusFrame(box.x - out, box.y - out, box.w + 2 * out, box.h + 2 * out);
  }
}

void WindowStack::paintPauseOverlay(const Rect& client) const {
  canvas::shade(client.x, client.y, client.w, client.h, kPauseShade);
  int whoWidth = 0, keysWidth = 0;
  // The widest entry of each column is measured over all rows first, so that the columns line up
  // whatever the single texts are.
  for (const PauseHelpRow& r : pauseHelp()) {
    whoWidth = std::max(whoWidth, canvas::textWidth(std::string(r.who), kPauseWhoFont));
    keysWidth = std::max(keysWidth, canvas::textWidth(std::string(r.keys), kPauseKeysFont));
  }
  const int rowLine = canvas::lineHeight(kPauseKeysFont);
  const PauseLayout l =
      pauseLayout(client.w, client.h, canvas::lineHeight(kPauseTitleFont), rowLine, whoWidth, keysWidth);
  constexpr Rgb kWhite = 0xFFFFFF;
  canvas::text(std::string(kPauseTitle), client.x, client.y + l.titleTop, client.w, l.titleHeight, kPauseTitleFont,
               kWhite, Align::Center, false);
  // Each row's line in the middle of its height; the boxes leave room for the glyphs' ink, so
  // that no line is set narrower to fit.
  int y = client.y + l.firstRowTop + (l.rowHeight - rowLine) / 2;
  for (const PauseHelpRow& r : pauseHelp()) {
    canvas::text(std::string(r.who), client.x + l.whoLeft, y, l.keysLeft - l.whoLeft, l.rowHeight, kPauseWhoFont,
                 kWhite, Align::Left, false);
    canvas::text(std::string(r.keys), client.x + l.keysLeft, y, client.w - l.keysLeft, l.rowHeight, kPauseKeysFont,
                 kWhite, Align::Left, false);
    y += l.rowHeight;
  }
}

void WindowStack::paintNote(const Rect& client) const {
  const int line = canvas::lineHeight(kNoteFont);
  const NoteBox box = noteBox(client.w, canvas::textWidth(note_, kNoteFont), line);
  canvas::shade(client.x + box.x, client.y + box.y, box.w, box.h, kNoteShade);
  // The text starts lower by half the height left over, which centres its line: a box 30 high with
  // a line of 20 starts it 5 pixels down.
  canvas::text(note_, client.x + box.x, client.y + box.y + (box.h - line) / 2, box.w, box.h, kNoteFont, 0xFFFFFF,
               Align::Center, false);
}

// Prints the form's contents alone, with its corner at 0, 0: no frame, caption, focus mark,
// overlay or note. The sheet must be begun before the first fill, which would otherwise land on
// the desktop.
void WindowStack::print(const Form& form) const {
  const Rect client{0, 0, px(form.width()), px(form.height())};
  canvas::beginSheet(client.w, client.h);
  canvas::fillRect(0, 0, client.w, client.h, form.def().window.background);
  paintLayer(form, nullptr, client);
  canvas::printSheet();
}

Rect WindowStack::closeBox(const Form& form) const {
  const Rect f = frameArea(form);
  // Counted back from the frame's right edge: a frame at 100 and 300 wide puts the box at 382 less
  // kBorder. The result is a rectangle for any form, so callers ask hasCloseBox first.
  return Rect{f.x + f.w - kBorder - kCloseBoxWidth - 2, f.y + kBorder + 2, kCloseBoxWidth, kCloseBoxHeight};
}

Form* WindowStack::closeBoxAt(int x, int y) const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if (!frameArea(**it).contains(x, y)) continue;
    // The frontmost window under the point decides alone, so a close box covered by another window
    // cannot be clicked through it.
    return hasCloseBox(**it) && closeBox(**it).contains(x, y) ? *it : nullptr;
  }
  return nullptr;
}

Control* WindowStack::controlAt(int x, int y) const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    const Form& form = **it;
    if (!frameArea(form).contains(x, y)) continue;
    const Rect client = clientArea(form);
    // A point on the border or caption gives null and does not fall through to the window behind.
    return client.contains(x, y) ? hitLayer(form, nullptr, client, x, y) : nullptr;
  }
  return nullptr;
}

// Unlike controlAt, this brings the window under the point to the front, even when the point is on
// its border or caption.
Control* WindowStack::hit(int x, int y) {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    if (!frameArea(**it).contains(x, y)) continue;
    Form& form = **it;
    // Raising changes the stack and invalidates the iterator, so the form is taken from it first
    // and the loop must not go on. The window is now in front, so controlAt finds the same one.
    shown(form);
    return controlAt(x, y);
  }
  return nullptr;
}

}  // namespace zelmora
