/*
 * Builds shared pieces for the program's dialogs: a vertical blue gradient fill, a plain-text
 * label with its own size, weight and colour, and the standard layout of a settings dialog. The
 * layout builder creates the buttons and the report label, places them around the caller's form,
 * and hands them back so the caller can connect the action and "Speichern".
 */
#include "dialogs/DialogStil.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

void BlauerVerlauf(QPainter& painter, const QRect& flaeche) {
    // Runs from the rectangle's top edge to its bottom edge: dark blue at the top, light blue at
    // the bottom.
    QLinearGradient verlauf(flaeche.topLeft(), flaeche.bottomLeft());
    verlauf.setColorAt(0.0, QColor(0x10, 0x30, 0x90));
    verlauf.setColorAt(1.0, QColor(0x60, 0xA0, 0xF0));
    painter.fillRect(flaeche, verlauf);
}

QLabel* Beschriftung(const QString& text, int punkt, bool fett, QColor farbe, QWidget* eltern) {
    auto* label = new QLabel(text, eltern);
    // Plain text, so a text with angle brackets is shown as typed and never taken as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont schrift = label->font();
    // Point size and weight are changed on a copy of the label's own font, so the family is kept.
    schrift.setPointSize(punkt);
    schrift.setBold(fett);
    label->setFont(schrift);
    QPalette farben = label->palette();
    farben.setColor(QPalette::WindowText, farbe);
    label->setPalette(farben);
    return label;
}

EinstellungsRahmen EinstellungsRahmenBauen(QDialog* dialog, const QString& hinweis,
                                           QFormLayout* felder, const QString& aktion,
                                           const char* aktionName, const char* berichtName) {
    EinstellungsRahmen r;
    r.aktion = new QPushButton(aktion, dialog);
    r.aktion->setObjectName(QString::fromLatin1(aktionName));
    // Without auto-default, Return pressed while the action button has focus still goes to
    // "Speichern", the dialog's default.
    r.aktion->setAutoDefault(false);
    r.bericht = new QLabel(dialog);
    r.bericht->setObjectName(QString::fromLatin1(berichtName));
    r.bericht->setWordWrap(true);
    // The report can be selected and copied with the mouse but not edited.
    r.bericht->setTextInteractionFlags(Qt::TextSelectableByMouse);
    r.bericht->setMinimumWidth(380);
    r.ok = new QPushButton(QStringLiteral("Speichern"), dialog);
    r.ok->setObjectName(QStringLiteral("OKBtn"));
    r.ok->setDefault(true);
    r.abbrechen = new QPushButton(QStringLiteral("Abbrechen"), dialog);
    r.abbrechen->setObjectName(QStringLiteral("CancelBtn"));
    // Only "Abbrechen" is connected here; the caller connects `aktion` and `ok` itself.
    QObject::connect(r.abbrechen, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* text = new QLabel(hinweis, dialog);
    text->setWordWrap(true);
    auto* reihe = new QHBoxLayout;
    reihe->addWidget(r.aktion, 0, Qt::AlignTop);
    reihe->addWidget(r.bericht, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(r.ok);
    knoepfe->addWidget(r.abbrechen);
    // The column is installed on the dialog, so the inner rows and the caller's form layout become
    // part of the dialog's layout tree.
    auto* spalte = new QVBoxLayout(dialog);
    spalte->addWidget(text);
    spalte->addLayout(felder);
    spalte->addLayout(reihe);
    spalte->addLayout(knoepfe);
    return r;
}

} // namespace dialogs
