#include "platform/Shell.h"

namespace platform {
namespace {

class KeineShell final : public Shell {
public:
    bool OeffneDatei(const QString&) override { return false; }
    bool OeffneAdresse(const QUrl&) override { return false; }
};

} // namespace

Shell& Shell::Vorgabe() {
    static KeineShell keine;
    return keine;
}

} // namespace platform
