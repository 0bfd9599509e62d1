/*
 * Links six topic labels to six page frames: a click passes its page to showPage, which leaves
 * that frame alone visible, while loading the screen starts with none.
 */
#include "info/erklaerung.h"

#include "runtime/program.h"

namespace zelmora {

Erklaerung::Erklaerung(Program& program) : Form(program, kErklaerungForm) {
  onLoad = [this] { Form_Load(); };
  control("Label2").onClick = [this] { Label2_Click(); };
  control("Label3").onClick = [this] { Label3_Click(); };
  control("Label4").onClick = [this] { Label4_Click(); };
  control("Label5").onClick = [this] { Label5_Click(); };
  control("Label31").onClick = [this] { Label31_Click(); };
  control("Label35").onClick = [this] { Label35_Click(); };
  Command1.onClick = [this] { Command1_Click(); };
}

void Erklaerung::Form_Load() {
  for (Control* page : pages_) page->hide();
}

// Every page in turn: the chosen one shown, the others hidden; then the intro picture goes.
void Erklaerung::showPage(const Control& chosen) {
  // Pages are compared by address, so the argument must be an element of pages_; another control
  // would hide all six.
  for (Control* page : pages_) page->setVisible(page == &chosen);
  // Nothing in this class shows the picture again, so later topic changes find it already hidden.
  Image11.hide();
}

void Erklaerung::Label2_Click() { showPage(*pages_[0]); }
void Erklaerung::Label3_Click() { showPage(*pages_[1]); }
void Erklaerung::Label4_Click() { showPage(*pages_[2]); }
void Erklaerung::Label5_Click() { showPage(*pages_[3]); }
// Label numbers do not follow page numbers: Label31 opens pages_[4], which is Frame5.
void Erklaerung::Label31_Click() { showPage(*pages_[4]); }
void Erklaerung::Label35_Click() { showPage(*pages_[5]); }

void Erklaerung::Command1_Click() { program().unload(*this); }

}  // namespace zelmora
