/*
 * Table model behind the search window's grid, with four columns: callsign, time, received DOK and
 * band. Setzen replaces every row inside a model reset, and an empty list becomes one blank row.
 * The model only shows rows: it gives text, left alignment and header captions.
 */
#include "search/SuchGridModell.h"

#include "core/QsoListe.h"

namespace suche {

SuchGridModell::SuchGridModell(QObject* parent) : QAbstractTableModel(parent) {}

int SuchGridModell::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

int SuchGridModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Spalten;
}

QVariant SuchGridModell::data(const QModelIndex& index, int role) const {
    // An index past the rows or columns gets no data in any role.
    if (!index.isValid() || index.row() >= zeilen_.size() || index.column() >= Spalten)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return {};
    const TrefferZeile& z = zeilen_.at(index.row());
    switch (index.column()) {
    case 0:
        return core::ZellenText(z.Call);
    case 1:
        return core::ZellenText(z.Ut);
    case 2:
        return core::ZellenText(z.Dok);
    // Only column 3 gets here, because columns from Spalten up are rejected above.
    default:
        return core::ZellenText(z.Band);
    }
}

QVariant SuchGridModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= Spalten)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    static const char* const Koepfe[Spalten] = {" RUFZEICHEN", " UT", "<DOK", "BND"};
    // As a screen reader says them.
    static const char* const Vorlesen[Spalten] = {"Rufzeichen", "Zeit", "DOK erhalten", "Band"};
    // Screen readers get the spoken names, while the display role gets the short captions.
    if (role == Qt::AccessibleTextRole)
        return QString::fromLatin1(Vorlesen[section]);
    if (role != Qt::DisplayRole)
        return {};
    return QString::fromLatin1(Koepfe[section]);
}

Qt::ItemFlags SuchGridModell::flags(const QModelIndex& index) const {
    // Shown only: neither editable nor selectable.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void SuchGridModell::Leeren() {
    Setzen({});
}

void SuchGridModell::Setzen(QList<TrefferZeile> treffer) {
    beginResetModel();
    zeilen_ = std::move(treffer);
    // An empty result, and so also Leeren, still leaves one blank row, so rowCount is 1 rather
    // than 0 after any Setzen.
    if (zeilen_.isEmpty())
        zeilen_.append(TrefferZeile{});
    endResetModel();
}

} // namespace suche
