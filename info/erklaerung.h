#pragma once
// The help screen `Erklärung`: six topics, each showing its page in the lower part of the window.
#include <array>

#include "runtime/form.h"

namespace zelmora {

extern const FormDef kErklaerungForm;

class Erklaerung final : public Form {
 public:
  explicit Erklaerung(Program& program);

  void Form_Load();
  void Label2_Click();
  void Label3_Click();
  void Label4_Click();
  void Label5_Click();
  void Label31_Click();
  void Label35_Click();
  void Command1_Click();

 private:
  void showPage(const Control& page);

  Control& Image11 = control("Image11");    // intro picture, until the first topic
  Control& Command1 = control("Command1");  // back button
  // The pages: goal, keys, screen, other infos, product info, two players.
  const std::array<Control*, 6> pages_{&control("Frame1"), &control("Frame2"), &control("Frame3"),
                                       &control("Frame4"), &control("Frame5"), &control("Frame6")};
};

}  // namespace zelmora
