#include "report/Textdatei.h"
#include "platform/Codepage.h"

#include <QSaveFile>

namespace report {

TTextdatei::TTextdatei(const QString& pfad)
    : datei_(std::make_unique<QSaveFile>(pfad)), name_(pfad) {
    if (pfad.isEmpty() || !datei_->open(QIODevice::WriteOnly))
        Scheitere("create", datei_->errorString());
    ziel_ = datei_.get();
}

TTextdatei::TTextdatei(QIODevice& ziel, const QString& name) : ziel_(&ziel), name_(name) {}

TTextdatei::~TTextdatei() = default;

void TTextdatei::Scheitere(const char* was, const QString& grund) const {
    throw EInOutError(
        QStringLiteral("Unable to %1 file \"%2\": %3").arg(QLatin1String(was), name_, grund));
}

void TTextdatei::Schreibe(const QString& text) {
    const QByteArray bytes = platform::TextNachAnsi(text);
    if (ziel_->write(bytes) != bytes.size())
        Scheitere("write", ziel_->errorString());
}

void TTextdatei::Zelle(int davor, QStringView text, int danach) {
    QString zeile(davor, u' ');
    zeile += text;
    zeile += QString(danach, u' ');
    Schreibe(zeile);
}

void TTextdatei::Zeilenende() {
    Schreibe(QStringLiteral("\r\n"));
}

void TTextdatei::Seitenende() {
    Schreibe(QStringLiteral("\f\r\n"));
}

void TTextdatei::Abschliessen() {
    // QSaveFile::commit() takes no notice when the last buffered bytes cannot be written (a full
    // disk) and would put a cut file in the old one's place: they are flushed first.
    if (auto* datei = qobject_cast<QFileDevice*>(ziel_); datei && !datei->flush())
        Scheitere("write", datei->errorString());
    if (datei_ && !datei_->commit())
        Scheitere("write", datei_->errorString());
}

} // namespace report
