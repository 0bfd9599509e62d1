#pragma once
// The bitmaps, opaque on the game's black, one function each; drawBitmap() picks by id.
#include <QImage>

namespace zelmora::maker {

// The title screen, the game and the credits (title_pictures.cpp).
QImage titlePicture();
QImage levelBanner(int level, int w, int h);
QImage playerBanner(int players, int w, int h);
QImage choiceButton(int players);
QImage startButton();
QImage startPlate();
QImage gameOver();
QImage victory();
QImage winner(int player);
QImage logo();
QImage printer();
QImage restartArrow();
QImage endCross();
QImage animationFrame(int frame);
QImage decorationStrip();

// The help screen (help_pictures.cpp).
QImage keyPage();
QImage gameScreen();
QImage intro();
QImage header();

}  // namespace zelmora::maker
