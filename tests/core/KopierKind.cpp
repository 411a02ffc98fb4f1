// The helper of the test of two programs that copy their logs into one folder: it copies its own
// LOG.TXT into the folder it is given, n times, all as of one second, with a line appended before
// each copy so that every copy is a state of its own. Two of them started together keep taking the
// same names at the same moments.
#include "core/LogSicherung.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimeZone>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5)
        return 2;
    const QString log = QString::fromLocal8Bit(argv[1]);
    const QString ordner = QString::fromLocal8Bit(argv[2]);
    const QByteArray kennung = argv[3];
    const int n = QByteArray(argv[4]).toInt();
    const QDateTime zeit(QDate(2026, 12, 13), QTime(18, 5, 0), QTimeZone::utc());
    for (int i = 1; i <= n; ++i) {
        QFile datei(log);
        if (!datei.open(QIODevice::Append) ||
            datei.write(kennung + ' ' + QByteArray::number(i) + "\r\n") < 0)
            return 1;
        datei.close();
        const core::SicherungsErgebnis e = core::LogKopieren(log, ordner, 1000000, zeit);
        if (!e.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(e.grund));
            return 1;
        }
    }
    return 0;
}
