// How the windows look to the operator: their scale (the zoom) and high contrast. Both work on a
// window as it stands, whatever controls it holds, so a control added to it later follows. And
// how a screen reader names a display.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace widgets {

// A length of the 100 % layout at `prozent`.
int Skaliert(int wert, int prozent);

// Scales `wurzel` and the widgets in it (menus included, other windows not) from their look at
// 100 %, which each widget keeps from the first call: every font; the place and size of the
// controls placed by hand (the children of a plain QWidget or QFrame without a layout); fixed,
// minimum and maximum sizes; the icons of buttons; the columns and rows of table views. The place
// and size of `wurzel` itself are its owner's. Edges are scaled rather than sizes, so controls
// that did not overlap at 100 % do not at any scale.
void Skalieren(QWidget* wurzel, int prozent);

// High contrast for `bereich` and everything in it, or back to the normal look: a black ground,
// white labels, yellow input, and a thick yellow frame on the control that has the keyboard. A
// line edit whose property "vorschlag" is true shows its text in cyan. The style sheets of the
// controls inside are set aside while it lasts.
void KontrastSetzen(QWidget* bereich, bool an);

// A label that shows a value (a status panel, the sent DOK): a screen reader says `name` and then
// the text it shows at the time, as its description (an accessible description set on the label
// goes first).
void AnzeigeBenennen(QLabel* anzeige, const QString& name);

} // namespace widgets
