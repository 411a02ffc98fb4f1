// The main window's view of the evening's figures: the panel "Rate" and the window "Statistik",
// shown after every change of the log and whenever the clock's minute moves on.
#pragma once

#include <QObject>
#include <QtGlobal>
#include <memory>
#include <optional>

class QLabel;
class QWidget;

namespace core {
class Erfassung;
class Kontest;
} // namespace core
namespace dialogs {
class TStatistikForm;
}

namespace app {

class StatistikAnzeige : public QObject {
    Q_OBJECT
public:
    // The window "Statistik" is made beside `fenster`, where Log.ini last had it.
    StatistikAnzeige(core::Kontest& kontest, const core::Erfassung& erfassung, QLabel* panel,
                     QWidget* fenster);
    ~StatistikAnzeige() override;

    // The panel and the open window after a change of the log or of the clock's mode.
    void Zeigen();
    // The clock ticked: the rate of the last hour moves on with its minute.
    void Takt();
    // "Fenster" -> "Statistik".
    void FensterOeffnen();
    // The program closes: the window's place goes to Log.ini as it is hidden.
    void Schliessen();

private:
    std::optional<qint64> Minute() const;

    core::Kontest& kontest_;
    const core::Erfassung& erfassung_;
    QLabel* panel_;
    std::unique_ptr<dialogs::TStatistikForm> fenster_;
    std::optional<qint64> gezeigteMinute_;
};

} // namespace app
