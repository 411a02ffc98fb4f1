// A stand-in "rigctld" first on PATH for the length of a test, which writes down how it was
// started, and PATH itself for the length of a test.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace transceivertest {

// PATH for the length of a test.
class Suchpfad {
public:
    explicit Suchpfad(const QByteArray& pfad) : alt_(qgetenv("PATH")) { qputenv("PATH", pfad); }
    ~Suchpfad() { qputenv("PATH", alt_); }

private:
    QByteArray alt_;
};

// A "rigctld" that writes its arguments (one a line) and its process id, then does `rumpf`.
// `kopf` runs before it writes anything, so a test that sees the id knows `kopf` has run.
class FalschesRigctld {
public:
    explicit FalschesRigctld(const QByteArray& rumpf, const QByteArray& kopf = {})
        : pfad_(qgetenv("PATH")), suchpfad_(dir_.path().toUtf8() + ':' + pfad_) {
        QFile f(Datei("rigctld"));
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n" + kopf + "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                Datei("argumente").toUtf8() + "'\necho $$ >> '" + Datei("pids").toUtf8() + "'\n" +
                rumpf);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Datei(const char* name) const { return QDir(dir_.path()).filePath(name); }
    QStringList Argumente() const { return Lies("argumente"); }
    QList<qint64> Pids() const {
        QList<qint64> pids;
        for (const QString& z : Lies("pids"))
            pids.append(z.toLongLong());
        return pids;
    }
    bool WarteAufStarts(qsizetype n) const {
        return QTest::qWaitFor([&] { return Pids().size() >= n; }, 5000);
    }

private:
    QStringList Lies(const char* name) const {
        QFile f(Datei(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QTemporaryDir dir_;
    QByteArray pfad_;
    Suchpfad suchpfad_;
};

} // namespace transceivertest
