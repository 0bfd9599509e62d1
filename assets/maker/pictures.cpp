// The bitmaps by id: title, banners, buttons and the help pages' pictures.
#include <stdexcept>

#include "assets/maker/art.h"
#include "assets/maker/pictures.h"

namespace zelmora::maker {

using P = PictureId;

// Maps each bitmap id to the function that draws it, with the differences between similar pictures
// passed as arguments: frame number, level, player count or size. The banner sizes are literals
// here, and makePicture() in main.cpp compares the finished image with the catalogue's size, so
// both have to change together.
QImage drawBitmap(PictureId id) {
  switch (id) {
    case P::Anim1: return animationFrame(0);
    case P::Anim2: return animationFrame(1);
    case P::Anim3: return animationFrame(2);
    case P::StartButton: return startButton();
    case P::TitlePicture: return titlePicture();
    case P::PrintButton: return printer();
    case P::EndButton: return endCross();
    case P::RestartButton: return restartArrow();
    case P::Logo: return logo();
    case P::TwoPlayerChoice: return choiceButton(2);
    case P::OnePlayerChoice: return choiceButton(1);
    case P::TwoPlayerPicture: return playerBanner(2, 345, 68);
    case P::OnePlayerPicture: return playerBanner(1, 347, 65);
    case P::Banner5: return levelBanner(5, 253, 65);
    case P::Banner4: return levelBanner(4, 246, 65);
    case P::Banner3: return levelBanner(3, 253, 65);
    case P::Banner2: return levelBanner(2, 253, 66);
    case P::Banner1: return levelBanner(1, 250, 65);
    case P::DecorationStrip: return decorationStrip();
    case P::GameOver: return gameOver();
    case P::Victory: return victory();
    case P::Winner2: return winner(2);
    case P::Winner1: return winner(1);
    case P::StartPicture: return startPlate();
    case P::KeyPage: return keyPage();
    case P::GameScreenPicture: return gameScreen();
    case P::IntroPicture: return intro();
    case P::HeaderPicture: return header();
    // Icon ids belong to drawIcon() and end up here if passed by mistake. A new bitmap id also
    // throws until it gets a case above.
    default: throw std::invalid_argument("not a bitmap");
  }
}

}  // namespace zelmora::maker
