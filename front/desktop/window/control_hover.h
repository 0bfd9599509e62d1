#pragma once
// What the mouse shows over a control: its tooltip and its own pointer. Shared by the window,
// its frames and the controls that are widgets of their own.
#include <QString>

#include "runtime/control.h"

class QWidget;

namespace zelmora {

QString tooltipOf(const Control& c);

// Tooltip and mouse pointer of a control that is a widget of its own.
void applyHover(QWidget* w, const Control& c);

}  // namespace zelmora
