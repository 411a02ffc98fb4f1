// Drawing shared by the program's own windows: the blue gradient of the header bands.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QDialog;
class QFormLayout;
class QLabel;
class QPainter;
class QPushButton;
class QWidget;

namespace dialogs {

void BlauerVerlauf(QPainter& painter, const QRect& flaeche);

// A plain-text label in the given size and colour, as the header bands use them.
QLabel* Beschriftung(const QString& text, int punkt, bool fett, QColor farbe, QWidget* eltern);

// The frame of a settings dialog: a hint on top, the fields, a button that acts on the fields
// with its report beside it, and "Speichern" and "Abbrechen" ("Abbrechen" rejects the dialog).
// The controls carry the object names given and "OKBtn" and "CancelBtn".
struct EinstellungsRahmen {
    QPushButton* aktion;
    QLabel* bericht;
    QPushButton* ok;
    QPushButton* abbrechen;
};
EinstellungsRahmen EinstellungsRahmenBauen(QDialog* dialog, const QString& hinweis,
                                           QFormLayout* felder, const QString& aktion,
                                           const char* aktionName, const char* berichtName);

} // namespace dialogs
