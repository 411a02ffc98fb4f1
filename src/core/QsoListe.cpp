/*
 * A Qt table model that shows the newest QSOs of a LogSpalten first. zeilen_ maps each grid row to
 * a QSO index, with -1 for the empty row, and data reads the cell through a member pointer from
 * the static Spalten table. FillQsoGrid rebuilds the rows, AddQsoToGrid puts the newest QSO on
 * top, and QsoGeaendert and QsoEntfernt keep the rows in step after the log changes. The pending
 * set drives AusstehendRolle.
 */
#include "core/QsoListe.h"

#include <array>

namespace core {
namespace {
// `vorlesen` is the header as a screen reader says it: the shown ones are abbreviations.
struct Spalte {
    const char* kopf;
    LogSpalte LogSpalten::*werte;
    int breite;
    const char* vorlesen;
};
// The display order differs from LogSpalten, with MODE before BEMERKUNGEN; the member pointer, not
// the position, picks the log column.
const std::array<Spalte, 10> Spalten = {{
    {" T/M", &LogSpalten::SpalteDatum, 41, "Datum"},
    {" UT", &LogSpalten::SpalteZeit, 38, "Zeit"},
    {" RUFZEICHEN", &LogSpalten::SpalteCall, 128, "Rufzeichen"},
    {"RST", &LogSpalten::SpalteRstAus, 31, "RST gegeben"},
    {"OUT", &LogSpalten::SpalteDokAus, 37, "DOK gegeben"},
    {"RST", &LogSpalten::SpalteRstEin, 31, "RST erhalten"},
    {"IN", &LogSpalten::SpalteDokEin, 36, "DOK erhalten"},
    {"QRG", &LogSpalten::SpalteBand, 33, "Band"},
    {"MODE", &LogSpalten::SpalteMode, 203, "Mode"},
    {"    BEMERKUNGEN", &LogSpalten::SpalteBemerkung, 64, "Bemerkungen"},
}};
} // namespace

QsoListenModell::QsoListenModell(const LogSpalten& log, QObject* eltern)
    : QAbstractTableModel(eltern), log_(log) {}

int QsoListenModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(zeilen_.size());
}

int QsoListenModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Spalten.size());
}

QString ZellenText(const QString& wert) {
    if (wert.size() <= QsoListenModell::ZellenLaenge)
        return wert;
    return wert.left(QsoListenModell::ZellenLaenge) + u'\u2026';
}

QVariant QsoListenModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= zeilen_.size())
        return {};
    const int qso = zeilen_[index.row()];
    // Only a real QSO can be pending; the empty row always answers false.
    if (role == AusstehendRolle)
        return qso >= 0 && ausstehend_.contains(qso);
    if (role != Qt::DisplayRole)
        return {};
    if (qso < 0)
        return QString();
    const LogSpalte& spalte = log_.*(Spalten[index.column()].werte);
    return qso < spalte.size() ? ZellenText(spalte[qso]) : QString();
}

void QsoListenModell::SetzeAusstehend(const QList<int>& qsos) {
    QSet<int> neu(qsos.cbegin(), qsos.cend());
    if (neu == ausstehend_)
        return;
    ausstehend_ = std::move(neu);
    // Only AusstehendRolle is named as changed, so views redraw the highlight and do not need to
    // refetch the texts.
    if (!zeilen_.isEmpty())
        emit dataChanged(
            index(0, 0),
            index(static_cast<int>(zeilen_.size()) - 1, static_cast<int>(Spalten.size()) - 1),
            {AusstehendRolle});
}

QVariant QsoListenModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(Spalten.size()) ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromLatin1(role == Qt::DisplayRole ? Spalten[section].kopf
                                                       : Spalten[section].vorlesen);
}

int QsoListenModell::SpaltenBreite(int spalte) {
    return Spalten[spalte].breite;
}

void QsoListenModell::Leeren() {
    beginResetModel();
    zeilen_.clear();
    endResetModel();
}

void QsoListenModell::FillQsoGrid() {
    const int n = log_.Anzahl();
    if (n < 1)
        return;
    const int m = std::min(n, MaxZeilen);
    beginResetModel();
    zeilen_.clear();
    zeilen_.reserve(m);
    // Row 0 shows the newest QSO. For example, n = 5 gives rows 4, 3, 2, 1, 0.
    for (int r = 1; r <= m; ++r)
        zeilen_.append(n - r);
    endResetModel();
}

void QsoListenModell::AddQsoToGrid() {
    // Adding stops once the list holds 1999 rows. Any existing rows, including a -1 empty row,
    // move down by one.
    if (zeilen_.size() + 1 >= MaxZeilen)
        return;
    beginInsertRows({}, 0, 0);
    zeilen_.prepend(log_.Anzahl() - 1);
    endInsertRows();
}

void QsoListenModell::QsoGeaendert(int qso) {
    const int r = Zeile(qso);
    if (r >= 0)
        emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

void QsoListenModell::QsoEntfernt(int qso) {
    const int r = Zeile(qso);
    // Later QSOs moved down one place in the log, so their indices drop by one. For example, rows
    // 4, 3, 2 with QSO 3 removed become 3, 2.
    const auto nachruecken = [this, qso] {
        for (int& q : zeilen_)
            if (q > qso)
                --q;
    };
    if (r >= 0 && zeilen_.size() > 1) {
        beginRemoveRows({}, r, r);
        zeilen_.removeAt(r);
        nachruecken();
        endRemoveRows();
        return;
    }
    // For the last remaining row, the row is kept and shown empty (-1) instead of removed. When
    // the QSO is not shown, the indices are renumbered without any signal.
    nachruecken();
    if (r >= 0) {
        zeilen_[0] = -1;
        emit dataChanged(index(0, 0), index(0, columnCount() - 1));
    }
}

} // namespace core
