#include "sim_host.h"

#include <string>

#include "../shell/form.h"
#include "../shell/program.h"

namespace zelmora {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '"' || ch == '\\') out += '\\';
    out += ch;
  }
  out += '"';
  return out;
}

void SimHost::emit(const std::string& event) {
  lines_.push_back(std::to_string(program_ != nullptr ? program_->now() : 0) + ' ' + event);
  log_ << lines_.back() << '\n';
}

void SimHost::messageBox(std::string_view text) { emit("msgbox " + quoted(text)); }

void SimHost::playSound(SoundId sound) { emit(sound == SoundId::Title ? "sound title" : "sound game"); }

void SimHost::printForm(Form& form) { emit("print " + std::string(form.name())); }

void SimHost::formLoading(Form& form) { emit("load " + std::string(form.name())); }

void SimHost::formShown(Form& form) { emit("show " + std::string(form.name())); }

void SimHost::formUnloaded(Form& form) { emit("unload " + std::string(form.name())); }

void SimHost::programEnded() { emit("end"); }

}  // namespace zelmora
