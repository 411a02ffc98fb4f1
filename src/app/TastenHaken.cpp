#include "app/TastenHaken.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

namespace app {

TastenHaken::TastenHaken(Ziele ziele) : z_(std::move(ziele)) {
    qApp->installEventFilter(this);
}

bool TastenHaken::eventFilter(QObject* objekt, QEvent* ereignis) {
    const auto typ = ereignis->type();
    if (typ != QEvent::ShortcutOverride && typ != QEvent::KeyPress)
        return false;
    auto* feld = qobject_cast<QWidget*>(objekt);
    if (!feld || feld->window() != z_.fenster)
        return false;
    auto* taste = static_cast<QKeyEvent*>(ereignis);
    if (DateiTaste(feld, taste))
        return true;
    return typ == QEvent::KeyPress && AppMessage(feld, taste);
}

// "&Datei" and "&Dateneingabe" share their letter, and Qt would take turns between the menu and
// the page. On the entry page Alt+D opens the menu; on the list page it is the operator's way back
// to the entry page, with the keyboard in the callsign field.
bool TastenHaken::DateiTaste(QWidget*, QKeyEvent* taste) {
    if (QApplication::activePopupWidget() || taste->key() != Qt::Key_D ||
        (taste->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return false;
    if (taste->type() == QEvent::ShortcutOverride) {
        taste->accept(); // no shortcut of the window takes it: the key press comes here
        return true;
    }
    if (z_.seiten->currentIndex() == 0) {
        z_.fenster->menuBar()->setActiveAction(z_.datei->menuAction());
        // A menu opened by its letter starts on its first item, as a click on the menu bar
        // followed by Down does: the arrow keys then reach each item where the operator expects.
        const QList<QAction*> eintraege = z_.datei->actions();
        const auto erster = std::find_if(eintraege.begin(), eintraege.end(), [](QAction* a) {
            return a->isVisible() && a->isEnabled() && !a->isSeparator();
        });
        if (z_.datei->isVisible() && erster != eintraege.end())
            z_.datei->setActiveAction(*erster);
    } else {
        z_.seiten->setCurrentIndex(0);
        z_.zurMaske();
    }
    return true;
}

bool TastenHaken::AppMessage(QWidget* feld, QKeyEvent* taste) {
    if (feld != z_.fenster->focusWidget())
        return false;
    const int k = taste->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (feld == z_.speichern &&
        (k == Qt::Key_Escape || (enter && taste->modifiers() & Qt::ShiftModifier))) {
        z_.speichernTaste(enter ? 13 : 27);
        return true;
    }
    if (feld == z_.liste && (enter || k == Qt::Key_Delete)) {
        z_.listenTaste(enter ? 13 : 46);
        return true;
    }
    if (!enter)
        return false;
    const bool maske =
        std::find(z_.maskenFelder.begin(), z_.maskenFelder.end(), feld) != z_.maskenFelder.end();
    if (maske && !z_.enterSperre()) {
        // The Tab the Enter becomes moves with Shift to the previous field and with Ctrl or Alt
        // nowhere: posted as such, Ctrl+Tab would turn the notebook's page.
        if (!(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            QCoreApplication::postEvent(
                feld, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, taste->modifiers()));
        return true;
    }
    if (auto* knopf = qobject_cast<QPushButton*>(feld)) {
        if (knopf->isEnabled())
            knopf->click();
        return true;
    }
    if (z_.speichern->isEnabled())
        z_.speichern->click();
    return true;
}

} // namespace app
