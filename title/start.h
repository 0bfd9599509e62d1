#pragma once
// The title screen `Start`: greeting words, the title picture, the story line by line and two
// small animations; its start button opens the game, its info button the help screen.
#include <array>

#include "runtime/form.h"

namespace zelmora {

extern const FormDef kStartForm;

class Start final : public Form {
 public:
  explicit Start(Program& program);

  void Form_Load();
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  void Timer4_Timer();
  void Image5_Click();
  void Image6_Click();
  // The window manager's close: the credits, then the end, also before the start button shows.
  void leaveThroughCredits();

 private:
  struct Animation;
  void animationTick(const Animation& a);

  Control& Text1 = control("Text1");      // title counter
  Control& Timer1 = control("Timer1");    // title timer
  Control& Text2 = control("Text2");      // story counter
  Control& Timer2 = control("Timer2");    // story timer
  Control& Text3 = control("Text3");      // left frame counter
  Control& Timer3 = control("Timer3");    // left animation timer
  Control& Text4 = control("Text4");      // right frame counter
  Control& Timer4 = control("Timer4");    // right animation timer
  Control& Label1 = control("Label1");    // first greeting word
  Control& Label2 = control("Label2");    // second greeting word
  Control& Image1 = control("Image1");    // title picture
  Control& Label3 = control("Label3");    // author line
  Control& Image5 = control("Image5");    // start button
  Control& Image6 = control("Image6");    // info button
  Control& Imageg1 = control("Imageg1");  // left animation frames
  Control& Imageg2 = control("Imageg2");
  Control& Imageg3 = control("Imageg3");
  Control& Image2 = control("Image2");  // right animation frames
  Control& Image3 = control("Image3");
  Control& Image7 = control("Image7");

  // The story lines in the order they appear, one per story tick.
  const std::array<Control*, 9> story_{
      &control("Label4"), &control("Label9"), &control("Label12"), &control("Label11"), &control("Label8"),
      &control("Label7"), &control("Label6"), &control("Label5"),  &control("Label10"),
  };

  struct Animation {
    Control* counter;
    std::array<Control*, 3> frames;
  };
  const std::array<Animation, 2> animations_{{
      {&Text3, {&Imageg1, &Imageg2, &Imageg3}},
      {&Text4, {&Image2, &Image3, &Image7}},
  }};
};

}  // namespace zelmora
