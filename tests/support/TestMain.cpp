// The main of every test program: a QApplication on the offscreen platform, the German locale and
// the Berlin time zone, then GoogleTest. The programs that print through CUPS (built with
// TARVEX_CUPS_TESTMAIN) start the scheduler of their own before any test runs, so nothing in them
// can ask the machine's scheduler for a printer first.
#include "crash/TarvexAnwendung.h"

#ifdef TARVEX_CUPS_TESTMAIN
#include "support/CupsTestDrucker.h"
#endif

#include <QLocale>
#include <gtest/gtest.h>
#include <time.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    ::testing::InitGoogleTest(&argc, argv);
    crash::TarvexAnwendung app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvex"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
#ifdef TARVEX_CUPS_TESTMAIN
    testsupport::CupsTestDrucker cups;
    testsupport::CupsTestDrucker::SetzeLaufend(&cups);
    const int ergebnis = RUN_ALL_TESTS();
    testsupport::CupsTestDrucker::SetzeLaufend(nullptr);
    return ergebnis;
#else
    return RUN_ALL_TESTS();
#endif
}
