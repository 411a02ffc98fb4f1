// The main window's hook on every key of the application, before it is dispatched (AppMessage):
// Enter in a masked field of the entry mask becomes Tab, elsewhere it presses "Speichern"; Escape
// and Shift+Enter on the focused "Speichern" and Enter and Delete on the QSO list go to their
// handlers; Alt+D follows the page in front. Only keys that reach the focused control of the main
// window are looked at: in a message box or another window a key keeps its ordinary meaning.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QKeyEvent;
class QMainWindow;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;

namespace app {

class TastenHaken : public QObject {
public:
    struct Ziele {
        QMainWindow* fenster;
        std::vector<const QWidget*> maskenFelder; // Enter becomes Tab here ...
        std::function<bool()> enterSperre;        // ... unless the entry mask locks it
        QPushButton* speichern;
        QWidget* liste;
        QTabWidget* seiten;
        QMenu* datei;
        std::function<void(int taste)> speichernTaste; // 13 (Shift+Enter) or 27 (Escape)
        std::function<void(int taste)> listenTaste;    // 13 (Enter) or 46 (Delete)
        std::function<void()> zurMaske;                // Alt+D on the list page
    };
    // Hooks itself into the application until it goes.
    explicit TastenHaken(Ziele ziele);

    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    bool AppMessage(QWidget* feld, QKeyEvent* taste);
    bool DateiTaste(QWidget* feld, QKeyEvent* taste);

    Ziele z_;
};

} // namespace app
