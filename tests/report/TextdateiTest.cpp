// The text file of the page printer's text-file mode on a device that runs full and on a disk
// that does: the failure reaches the caller, and the file of the last document stays.
#include "report/PagePrinter.h"
#include "support/AbbrechendeGeraete.h"
#include "support/TestDrucker.h"
#include "support/TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

TEST(Textdatei, GeraetDasVollLaeuft) {
    // The buffer takes 10 bytes. The first cell fills 8 of them, so the second cell overflows it.
    testsupport::AbbrechenderPuffer puffer(10);
    ASSERT_TRUE(puffer.open(QIODevice::WriteOnly));
    TTextdatei datei(puffer, QStringLiteral("druck.txt"));
    datei.Zelle(2, u"abc", 3);
    try {
        // Only the two bytes that still fit arrive, and Zelle throws EInOutError naming the file
        // given to TTextdatei.
        datei.Zelle(0, u"\u00e4\u00df\u20ac", 0);
        ADD_FAILURE() << "a full device went unnoticed";
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.Text().startsWith(QStringLiteral("Unable to write file \"druck.txt\": ")))
            << e.Text().toStdString();
    }
    EXPECT_EQ(puffer.data(), QByteArray("  abc   \xe4\xdf"));
}

// A file already at the path must keep its content "alt" when the document overflows the disk.
TEST(Textdatei, VollePlatteLaesstDieAlteDatei) {
    testsupport::TestDrucker drucker;
    const platform::Uhr uhr;
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("druck.txt"));
    {
        QFile alt(pfad);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
    }
    TPagePrinter pp(drucker, uhr);
    pp.SetPrintToFile(true);
    pp.SetFileName(pfad);
    pp.SetTableFormat(QStringLiteral("<3"));
    {
        // While grenze lives, writing stops at 1000 bytes, so the 200 lines cannot all reach the
        // file.
        testsupport::DateiGrenze grenze(1000);
        pp.BeginDoc();
        EXPECT_THROW(
            {
                for (int i = 0; i < 200; ++i)
                    pp.WriteLine(QStringLiteral("Zeile %1").arg(i));
                pp.EndDoc();
            },
            EInOutError);
    }
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("alt"));
    // Besides druck.txt, no other file may be left in the directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"druck.txt"});
}

} // namespace
