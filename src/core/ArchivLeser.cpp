#include "core/ArchivLeser.h"

#include "core/Kontest.h"

#include <QThread>
#include <memory>

namespace core {

ArchivLeser::ArchivLeser(Kontest& kontest) {
    const QString ordner = Kontest::ArchivPfad();
    auto gelesen = std::make_shared<DokArchiv>();
    thread_ = QThread::create([ordner, gelesen] { *gelesen = Kontest::ArchivLesen(ordner); });
    connect(thread_, &QThread::finished, this, [this, &kontest, gelesen] {
        kontest.ArchivUebernehmen(std::move(*gelesen));
        // The thread is still on its way out of its own signal.
        thread_->deleteLater();
        thread_ = nullptr;
        emit Bereit();
    });
    thread_->start();
}

ArchivLeser::~ArchivLeser() {
    // The thread touches nothing but what it reads; it is only waited for.
    if (!thread_)
        return;
    thread_->wait();
    delete thread_;
}

} // namespace core
