/*
 * Provides test doubles that register as the platform instances in their constructors and
 * unregister in their destructors: a message recorder with scripted answers, a fixed clock, a
 * fixed time zone and a shell recorder. TestWelt points the program, settings and working
 * directories at a fresh temporary directory and restores the working directory afterwards. Free
 * helpers block Log.ini, load fixtures and place test output.
 */
#include "support/TestUmgebung.h"

#include "platform/Pfade.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace testsupport {

MeldungsRekorder::MeldungsRekorder() {
    platform::Meldungen::SetzeInstanz(this);
}
MeldungsRekorder::~MeldungsRekorder() {
    platform::Meldungen::SetzeInstanz(nullptr);
}

// beimZeigen runs after the entry is stored, so the callback already finds it in eintraege.
void MeldungsRekorder::Merke(const QString& art, const QString& text) {
    eintraege.push_back({art, text});
    if (beimZeigen)
        beimZeigen(eintraege.back());
}

// Scripted answers are used in order, one per Warnung or Frage; once they run out, vorgabe is
// returned. Zeige and Information use none.
platform::Knopf MeldungsRekorder::Naechste(platform::Knopf vorgabe) {
    if (antworten.empty())
        return vorgabe;
    const auto k = antworten.front();
    antworten.pop_front();
    return k;
}

void MeldungsRekorder::Zeige(const QString& text) {
    Merke(QStringLiteral("Zeige"), text);
}
void MeldungsRekorder::Information(const QString& text) {
    Merke(QStringLiteral("Information"), text);
}
platform::Knopf MeldungsRekorder::Warnung(const QString& text, platform::Knoepfe) {
    Merke(QStringLiteral("Warnung"), text);
    return Naechste(platform::Knopf::Ok);
}
platform::Knopf MeldungsRekorder::Frage(const QString& text, platform::Knoepfe knoepfe) {
    Merke(QStringLiteral("Frage"), text);
    // Unscripted, the recorder answers as Enter on the box would.
    return Naechste(platform::EnterAntwort(knoepfe));
}

QStringList MeldungsRekorder::Texte() const {
    QStringList t;
    for (const auto& e : eintraege)
        t << e.text;
    return t;
}

FesteUhr::FesteUhr(QDateTime j) : jetzt(std::move(j)) {
    platform::Uhr::SetzeInstanz(this);
}
FesteUhr::~FesteUhr() {
    platform::Uhr::SetzeInstanz(nullptr);
}

FesteZeitzone::FesteZeitzone(std::optional<int> b) : bias(b) {
    platform::Zeitzone::SetzeInstanz(this);
}
FesteZeitzone::~FesteZeitzone() {
    platform::Zeitzone::SetzeInstanz(nullptr);
}

ShellRekorder::ShellRekorder() {
    platform::Shell::SetzeInstanz(this);
}
ShellRekorder::~ShellRekorder() {
    platform::Shell::SetzeInstanz(nullptr);
}
bool ShellRekorder::OeffneDatei(const QString& pfad) {
    dateien << pfad;
    return true;
}
bool ShellRekorder::OeffneAdresse(const QUrl& adresse) {
    adressen << adresse;
    return true;
}

// The old working directory is saved first so the destructor can restore it. A failed temporary
// directory throws before any global is changed.
TestWelt::TestWelt() : alterPfad_(QDir::currentPath()) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary directory");
    platform::SetzeProgrammVerzeichnis(dir_.path());
    platform::SetzeEinstellungsVerzeichnis(dir_.path());
    QDir::setCurrent(dir_.path());
}

// Restores the working directory in this body, before the member dir_ and its directory are
// removed.
TestWelt::~TestWelt() {
    QDir::setCurrent(alterPfad_);
    platform::SetzeProgrammVerzeichnis(QString());
    platform::SetzeEinstellungsVerzeichnis(QString());
}

QString TestWelt::Pfad(const QString& name) const {
    return dir_.filePath(name);
}

// A failed open or a short write throws std::runtime_error. An existing file is overwritten.
void TestWelt::Schreibe(const QString& name, const QByteArray& bytes) const {
    QFile f(Pfad(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

// A missing file gives an empty array, the same as an empty file.
QByteArray TestWelt::Lies(const QString& name) const {
    QFile f(Pfad(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TestWelt::Existiert(const QString& name) const {
    return QFile::exists(Pfad(name));
}

// Removes the file LogIni names and creates a folder Log.ini with a subfolder x in the test
// directory, so a file of that name cannot be written there.
void LogIniSperren(const TestWelt& welt) {
    QFile::remove(welt.LogIni());
    QDir(welt.Pfad(QString())).mkpath(QStringLiteral("Log.ini/x"));
}

// removeRecursively also takes the subfolder x.
void LogIniFreigeben(const TestWelt& welt) {
    QDir(welt.Pfad(QStringLiteral("Log.ini"))).removeRecursively();
}

// A missing fixture throws with its name in the message.
QByteArray Fixture(const QString& name) {
    QFile f(QStringLiteral(TARVEX_FIXTURES "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + name.toStdString());
    return f.readAll();
}

// Creates the output folder on every call. Unlike TestWelt's files, these do not live in a
// temporary directory.
QString AusgabePfad(const QString& name) {
    QDir().mkpath(QStringLiteral(TARVEX_TEST_AUSGABE));
    return QStringLiteral(TARVEX_TEST_AUSGABE "/") + name;
}

} // namespace testsupport
