/*
 * A small fixed-size dialog with one button that drives a TUpdateChecker. The button starts the
 * check, and the checker's status signals come back as messages. The first downloaded file that
 * holds a "url=" line supplies DownloadUrl. The message for a new version uses that URL to name
 * where the file will be saved. Success shows a final message and closes the dialog, and Escape or
 * the close box cancels the checker first.
 */
#include "dialogs/TfrmLogUpdate.h"

#include "dialogs/TWasIstNeuDlg.h"
#include "dialogs/UpdateDateien.h"
#include "platform/Codepage.h"
#include "platform/Meldungen.h"
#include "platform/Pfade.h"
#include "platform/ProfilDatei.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>

namespace dialogs {

TfrmLogUpdate::TfrmLogUpdate(UpdateNaehte naehte, QWidget* eltern, QString steuerAdresse)
    : QDialog(eltern), UpdateChecker1(naehte, std::move(steuerAdresse)),
      meldungen_(naehte.meldungen) {
    setWindowTitle(QStringLiteral("Update"));
    setFixedSize(260, 90);
    Button1 = new QPushButton(QStringLiteral("Auf neue Version prüfen"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(30, 28, 200, 32);
    connect(Button1, &QPushButton::clicked, this, &TfrmLogUpdate::Button1Click);

    connect(&UpdateChecker1, &TUpdateChecker::Status, this,
            [this](const QString& text, UpdateStatus status, int) {
                UpdateChecker1Status(text, status);
            });
    connect(&UpdateChecker1, &TUpdateChecker::FileDownloaded, this,
            &TfrmLogUpdate::UpdateChecker1FileDownloaded);
    connect(&UpdateChecker1, &TUpdateChecker::Success, this, &TfrmLogUpdate::UpdateChecker1Success);
    // Runs the what's-new dialog modally; only acceptance counts as yes.
    UpdateChecker1.ZeigeWasIstNeu = [this](const WasIstNeu& neu) {
        TWasIstNeuDlg dialog(neu, this);
        return dialog.exec() == QDialog::Accepted;
    };

    // The trace switch is set by hand in Log.ini and read once, as the program starts.
    trace_ = platform::IniDatei(platform::EinstellungsDatei())
                 .LeseSchalter(QStringLiteral("Trace"), QStringLiteral("Trace"), false);
}

void TfrmLogUpdate::Button1Click() {
    // A click while a check is running is ignored.
    if (UpdateChecker1.Laeuft())
        return;
    // Cleared so that this check's first control file supplies the URL again.
    DownloadUrl.clear();
    Button1->setEnabled(false);
    UpdateChecker1.Pruefen();
    // Enabled again as soon as Pruefen returns.
    Button1->setEnabled(true);
}

void TfrmLogUpdate::reject() {
    // The running check is cancelled before the dialog closes.
    UpdateChecker1.Abbrechen();
    QDialog::reject();
}

void TfrmLogUpdate::UpdateChecker1Status(const QString& text, UpdateStatus status) {
    // With trace on, each status text is shown first, ahead of the status-specific message.
    if (trace_)
        meldungen_.Information(text);
    switch (status) {
    case UpdateStatus::KeineNeuere:
        meldungen_.Information(QStringLiteral("Es gibt keine neuere Version"));
        break;
    case UpdateStatus::NichtGefunden:
        meldungen_.Information(text + QStringLiteral("\rKeine Updateinfos verfügbar"));
        break;
    case UpdateStatus::NeueVersion:
        // Where the first file really goes: its target directory, else the current directory.
        meldungen_.Information(
            text +
            QStringLiteral("\rWenn Sie sich gleich für den Download entscheiden wird dieser "
                           "gespeichert unter: \r") +
            UpdateChecker1.ZielVerzeichnisFuer(DownloadUrl) + DateiNameVon(DownloadUrl) +
            QStringLiteral("\rDanach den Inhalt des ZIP-Files ins Programmverzeichnis entpacken!"));
        break;
    case UpdateStatus::Schritt:
    case UpdateStatus::HttpFehler:
    case UpdateStatus::HtmlZusatz:
    case UpdateStatus::ProzessFehler:
    case UpdateStatus::WasIstNeu:
    case UpdateStatus::WasIstNeuAbgelehnt:
        break;
    }
}

void TfrmLogUpdate::UpdateChecker1FileDownloaded(const QString& datei) {
    // Once a URL is known, later downloads are skipped. A file that cannot be opened, or has no
    // url line, leaves the URL empty for the next file.
    if (!DownloadUrl.isEmpty())
        return;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // A downloaded program is no list of lines: only as much as a control file may hold is read.
    const QByteArray inhalt = f.read(TUpdateChecker::MaxSteuerGroesse);
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\n|\r"));
    // Lines end in CR LF, LF or CR. The key before the first "=" is matched case-insensitively, so
    // " URL = a/b.zip " gives "a/b.zip".
    for (const QString& zeile : platform::AnsiNachText(inhalt).split(zeilenende)) {
        const qsizetype gleich = zeile.indexOf(u'=');
        if (gleich >= 0 &&
            zeile.left(gleich).trimmed().compare(QStringLiteral("url"), Qt::CaseInsensitive) == 0) {
            DownloadUrl = zeile.mid(gleich + 1).trimmed();
            return;
        }
    }
}

void TfrmLogUpdate::UpdateChecker1Success() {
    // The message comes first; the dialog closes after it.
    meldungen_.Zeige(QStringLiteral("Die Updateprüfung ist abgeschlossen!"));
    accept();
}

} // namespace dialogs
