/*
 * Moves the station or user ID list between a record's XS_ or XZ_ entries, the dialog's one-column
 * text list and CSV lines numbered from 1. writeBack compares each row with the filled copy, so
 * only edited rows reach the setters, while importRows raises the change flag of every imported
 * entry.
 */
#include "IdList.h"

#include "IdentifierRules.h"
#include "RunTime.h"
#include "clsInstrument.h"

QString IdList::fileName(Kind kind)
{
    return kind == Kind::Station ? QStringLiteral("Station.csv") : QStringLiteral("User.csv");
}

QStringList IdList::fill(const clsInstrument &record, Kind kind)
{
    QStringList ids;
    for (int16_t n = 0; n < size(kind); ++n)
        ids.append(kind == Kind::Station ? record.XS_(n) : record.XZ_(n));
    return ids;
}

QByteArray IdList::exportBytes(const QStringList &ids)
{
    QByteArray out;
    for (qsizetype n = 0; n < ids.size(); ++n) {
        out += QByteArray::number(n + 1);
        out += ',';
        out += RunTime::toLatin1(ids[n]);
        out += "\r\n";
    }
    return out;
}

void IdList::importRows(const std::vector<QStringList> &rows, QStringList &ids, clsInstrument &record, Kind kind)
{
    const int count = std::min<int>(int(rows.size()), size(kind));
    for (int k = 0; k < count && k < ids.size(); ++k) {
        // The fields after the number are joined again with ",", so an ID that holds commas comes
        // back whole.
        ids[k] = rows[size_t(k)].mid(1).join(QLatin1Char(','));
        if (kind == Kind::Station)
            record.setChange_XS_(int16_t(k), clsInstrument::kTrue);
        else
            record.setChange_XZ_(int16_t(k), clsInstrument::kTrue);
    }
}

bool IdList::check(const QString &id)
{
    return id.size() <= modMain::IdWidth && modMain::IsValidIdText(id, true, true, false);
}

void IdList::writeBack(clsInstrument &record, Kind kind, const QStringList &ids, const QStringList &filled)
{
    for (int16_t n = 0; n < size(kind) && n < ids.size(); ++n) {
        // Rows unchanged since the fill are skipped; a row past the end of the filled list counts
        // as changed.
        if (n < filled.size() && ids[n] == filled[n])
            continue;
        if (kind == Kind::Station) {
            if (ids[n] != record.XS_(n))
                record.setXS_(n, ids[n]);
        } else if (ids[n] != record.XZ_(n)) {
            record.setXZ_(n, ids[n]);
        }
    }
}

std::optional<UserFileError> IdList::import(const QByteArray &bytes, QStringList &ids, clsInstrument &record, Kind kind)
{
    // The reader takes at most the list's size in lines; on failure no row and no flag changes.
    const UserFileRead read = UserFileReader::csv().read(bytes, size(kind));
    if (!read.ok())
        return read.error;
    importRows(read.rows, ids, record, kind);
    return std::nullopt;
}
