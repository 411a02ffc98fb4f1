// The DOK archive of earlier evenings, read beside the event loop at start: the main window is
// there at once and the suggestions follow. What was read goes to the contest on the thread that
// made the reader; a reader still at work when it goes is waited for.
#pragma once

#include <QObject>

class QThread;

namespace core {

class Kontest;

class ArchivLeser : public QObject {
    Q_OBJECT
public:
    // Starts reading the archive folder beside LOG.TXT.
    explicit ArchivLeser(Kontest& kontest);
    ~ArchivLeser() override;

    // The contest has the archive.
    bool Fertig() const { return !thread_; }

signals:
    void Bereit();

private:
    QThread* thread_;
};

} // namespace core
