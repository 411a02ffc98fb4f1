// Makes the README's picture of the window "Statistik" (doc/statistik.png): the window filled with
// a real-looking evening, live in UTC a few minutes after its last QSO, grabbed off screen.
//   build/tests/dialogs/statistik_bild doc/statistik.png
#include "StatistikAbend.h"
#include "dialogs/TStatistikForm.h"

#include <QApplication>
#include <QDateTime>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: statistik_bild <file.png>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 10));

    const core::LogSpalten log = testsupport::BeispielAbend();
    core::Abendstatistik statistik;
    statistik.Neuberechnen(log, testsupport::AbendWertung(log, testsupport::AbendStation()));

    // 19:55 UTC on a March evening, local time one hour ahead.
    const QDateTime lokal(QDate(2026, 3, 24), QTime(20, 55, 10));
    dialogs::StatistikAnbindung anbindung;
    anbindung.uhr = [&] { return dialogs::StatistikUhr{core::SkalenJetzt(lokal, -60), true}; };
    dialogs::TStatistikForm form(statistik, {0, 0, 640, 760}, anbindung, nullptr);
    form.Zeigen();
    QApplication::processEvents();
    if (!form.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
