/*
 * Runs prepared SQLite statements. ready() resets a statement, checks the value count against its
 * parameters, and binds each value by its QVariant type. execute(), query(), read() and
 * forEachRow() then step through the rows. Each holds a ResetGuard that resets and unbinds the
 * statement however the call ends, including on a thrown DatabaseError. Column values are read
 * through the column's declared type: DATE columns give dates, YESNO columns give the program's
 * true/false shorts, FLOAT columns give doubles, and anything else comes back as SQLite stored it.
 * SQLite's refusals throw DatabaseError of kind Engine, and wrong use by the caller throws kind
 * Usage.
 */
#include "Statement.h"

#include "DatabaseError.h"
#include "RunTime.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

enum class Declared { Natural, Integer, Float, Date, YesNo };

// The match is on the trimmed, uppercased declared type. "date", "DATETIME" and " Date " all give
// Date by prefix, and "LONG" counts as Integer. "INT", "REAL" or a null declared type (an
// expression column) fall to Natural.
Declared declaredType(const char *decltype_)
{
    if (decltype_ == nullptr)
        return Declared::Natural;
    const QByteArray t = QByteArray(decltype_).trimmed().toUpper();
    if (t.startsWith("DATE"))
        return Declared::Date;
    if (t == "YESNO")
        return Declared::YesNo;
    if (t == "INTEGER" || t == "LONG")
        return Declared::Integer;
    if (t == "FLOAT")
        return Declared::Float;
    return Declared::Natural;
}

// A value that fits in int comes back as int, any other as qlonglong: 5 is an int, 3000000000 a
// qlonglong.
QVariant wholeNumber(sqlite3_int64 v)
{
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return QVariant(static_cast<int>(v));
    return QVariant(static_cast<qlonglong>(v));
}

QVariant naturalValue(sqlite3_stmt *s, int i)
{
    // NULL, and any type not listed, comes back as RunTime::Null().
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return wholeNumber(sqlite3_column_int64(s, i));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, i));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(s, i)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(s, i));
        return QVariant(QByteArray(data, sqlite3_column_bytes(s, i)));
    }
    default:
        return RunTime::Null();
    }
}

QVariant columnValue(sqlite3_stmt *s, int i, Declared type)
{
    const int stored = sqlite3_column_type(s, i);
    // NULL is Null whatever the declared type, before any conversion is tried.
    if (stored == SQLITE_NULL)
        return RunTime::Null();
    switch (type) {
    case Declared::Date:
        if (stored == SQLITE_TEXT) {
            // Read from the bytes: a table of thousands of rows makes no text per date.
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, i));
            if (const auto d = RunTime::fromSqlDateBytes(text, sqlite3_column_bytes(s, i)))
                return QVariant(*d);
            return naturalValue(s, i); // not a date text: handed back as stored, nothing is lost
        }
        if (stored == SQLITE_INTEGER || stored == SQLITE_FLOAT) {
            // A date column holding a number: a day number with the time of day as its
            // fraction, which the program reads as the date it stands for.
            if (const auto d = RunTime::fromOleDate(sqlite3_column_double(s, i)))
                return QVariant(*d);
        }
        return naturalValue(s, i);
    case Declared::YesNo:
        // Any nonzero number, 0.5 included, reads as true. Text in a YESNO column is handed back
        // as stored.
        if (stored == SQLITE_INTEGER || stored == SQLITE_FLOAT)
            return QVariant::fromValue<short>(sqlite3_column_double(s, i) != 0.0 ? RunTime::BoolTrue
                                                                                  : RunTime::BoolFalse);
        return naturalValue(s, i);
    case Declared::Float:
        // A whole number in a FLOAT column reads as a double: 3 becomes 3.0.
        if (stored == SQLITE_INTEGER || stored == SQLITE_FLOAT)
            return QVariant(sqlite3_column_double(s, i));
        return naturalValue(s, i);
    case Declared::Integer:
    // These need no conversion, since naturalValue already gives whole numbers as int or
    // qlonglong.
    case Declared::Natural:
        break;
    }
    return naturalValue(s, i);
}

// A statement SQLite refused: the message names the database file and whether the statement
// read or wrote it, with SQLite's reason; the SQL text goes with the error apart from it.
[[noreturn]] void engineError(sqlite3_stmt *s, int rc, const QString &sql)
{
    // Without a database handle, the reason comes from the result code alone and no file is named.
    sqlite3 *db = sqlite3_db_handle(s);
    const QString reason = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    const char *file = db ? sqlite3_db_filename(db, "main") : nullptr;
    // sqlite3_stmt_readonly returns zero for a statement that may write the database.
    const bool writing = sqlite3_stmt_readonly(s) == 0;
    throw DatabaseError(DatabaseError::Kind::Engine,
                        DatabaseError::refusal(file ? QFile::decodeName(file) : QString(), writing, reason), code, sql);
}

// The double that the single's text at 7 significant digits names (RunTime::singleText read
// back), as writing the number into SQL text stored it: 0.1f is stored as 0.1. The digits are
// those of the single rounded to 7 significant digits, read as a double; made without the text,
// as a head row alone binds some hundred singles.
double storedSingle(float f)
{
    if (f == 0.0f)
        return 0.0; // -0 too, as its text is "0"
    if (!std::isfinite(f))
        return static_cast<double>(f);
    // Scientific notation with 6 digits after the point gives 7 significant digits. 0.1f becomes
    // "1.000000e-01" and reads back as the double 0.1, not 0.100000001490116.
    char digits[32];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, f, std::chars_format::scientific, 6);
    double d = 0;
    // If either conversion fails, the single is widened unchanged.
    if (written.ec != std::errc() || std::from_chars(digits, written.ptr, d).ec != std::errc())
        return static_cast<double>(f);
    return d;
}

void bindValue(sqlite3_stmt *s, int index, const QVariant &v, const QString &sql)
{
    int rc = SQLITE_OK;
    // An invalid QVariant and the program's Null both bind SQL NULL.
    if (!v.isValid() || RunTime::isNull(v)) {
        rc = sqlite3_bind_null(s, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            // A bool binds the program's true and false values, the same ones a YESNO column reads
            // back as.
            rc = sqlite3_bind_int64(s, index, v.toBool() ? RunTime::BoolTrue : RunTime::BoolFalse);
            break;
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(s, index, v.toLongLong());
            break;
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong u = v.toULongLong();
            // A value above the largest qlonglong is refused as Usage: 2^63 is refused, while 2^63
            // - 1 is stored.
            if (u > static_cast<qulonglong>(std::numeric_limits<qlonglong>::max()))
                throw DatabaseError(DatabaseError::Kind::Usage,
                                    QStringLiteral("Value %1 is too large to store.").arg(u), 0, sql);
            rc = sqlite3_bind_int64(s, index, static_cast<sqlite3_int64>(u));
            break;
        }
        case QMetaType::Float: {
            const float f = v.toFloat();
            // NaN binds NULL for singles and doubles alike; infinities go through storedSingle and
            // are bound unchanged.
            if (std::isnan(f)) {
                rc = sqlite3_bind_null(s, index);
            } else {
                rc = sqlite3_bind_double(s, index, storedSingle(f));
            }
            break;
        }
        case QMetaType::Double: {
            const double d = v.toDouble();
            rc = std::isnan(d) ? sqlite3_bind_null(s, index) : sqlite3_bind_double(s, index, d);
            break;
        }
        case QMetaType::QDateTime:
        case QMetaType::QDate: {
            // A QDate is taken as midnight UTC of its day before it is written as SQL date text.
            const QDateTime d = v.typeId() == QMetaType::QDate
                                    ? QDateTime(v.toDate(), QTime(0, 0), Qt::UTC)
                                    : v.toDateTime();
            if (!d.isValid()) {
                rc = sqlite3_bind_null(s, index);
            } else {
                const QByteArray text = RunTime::sqlDateText(d).toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local
                // array is gone once this case ends.
                rc = sqlite3_bind_text(s, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            }
            break;
        }
        case QMetaType::QString: {
            const QByteArray text = v.toString().toUtf8();
            rc = sqlite3_bind_text(s, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray data = v.toByteArray();
            rc = sqlite3_bind_blob(s, index, data.constData(), static_cast<int>(data.size()), SQLITE_TRANSIENT);
            break;
        }
        // Any other type is refused as Usage, with its type name in the message.
        default:
            throw DatabaseError(DatabaseError::Kind::Usage,
                                QStringLiteral("A value of type %1 cannot be stored.").arg(QString::fromLatin1(v.typeName())),
                                0, sql);
        }
    }
    if (rc != SQLITE_OK)
        engineError(s, rc, sql);
}

// Leaves the statement ready for its next run and releases what it holds.
struct ResetGuard {
    sqlite3_stmt *s;
    // Runs on every way out of the calling method, throws included, so the statement is never left
    // mid-run or holding bound values.
    ~ResetGuard()
    {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

} // namespace

Statement::Handle::~Handle()
{
    finalize();
}

void Statement::Handle::finalize()
{
    // stmt is set to null, so a second call or the destructor after one does nothing, and
    // isValid() then answers false.
    if (stmt != nullptr) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
}

bool Statement::isValid() const
{
    return m_handle && m_handle->stmt != nullptr;
}

QString Statement::sql() const
{
    return m_handle ? m_handle->sql : QString();
}

int Statement::parameterCount() const
{
    return isValid() ? sqlite3_bind_parameter_count(m_handle->stmt) : 0;
}

sqlite3_stmt *Statement::ready(const QVariantList &values)
{
    if (!isValid())
        throw DatabaseError(DatabaseError::Kind::Usage,
                            QStringLiteral("The statement is not prepared or its database is closed."));
    sqlite3_stmt *s = m_handle->stmt;
    // Reset and cleared before binding, so a statement left mid-run or holding earlier values
    // starts fresh.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    const int expected = sqlite3_bind_parameter_count(s);
    // Every parameter must get exactly one value: two values for three parameters throw Usage
    // before anything is bound.
    if (values.size() != expected) {
        throw DatabaseError(DatabaseError::Kind::Usage,
                            QStringLiteral("%1 values given for %2 parameters.").arg(values.size()).arg(expected), 0,
                            m_handle->sql);
    }
    // SQLite numbers its parameters from 1, so value i binds parameter i + 1.
    for (int i = 0; i < expected; ++i)
        bindValue(s, i + 1, values.at(i), m_handle->sql);
    return s;
}

int Statement::execute(const QVariantList &values)
{
    sqlite3_stmt *s = ready(values);
    ResetGuard guard{s};
    int rc;
    // Rows the statement returns are stepped over and dropped. Any end other than SQLITE_DONE
    // throws through engineError.
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        engineError(s, rc, m_handle->sql);
    // sqlite3_changes reports the rows changed by the connection's most recently completed INSERT,
    // UPDATE or DELETE.
    return sqlite3_changes(sqlite3_db_handle(s));
}

Recordset Statement::query(const QVariantList &values)
{
    QStringList columns;
    QList<QVariantList> rows;
    // Every row is kept in memory for the Recordset; read() or forEachRow() avoids holding them
    // all.
    read(values, &columns, [&rows](const QVariantList &fields) { rows.append(fields); });
    return Recordset(columns, std::move(rows));
}

void Statement::read(const QVariantList &values, QStringList *columns, const RowReader &row)
{
    sqlite3_stmt *s = ready(values);
    ResetGuard guard{s};
    // Names and declared types are read once per statement, not once per row.
    const int count = sqlite3_column_count(s);
    QList<Declared> types;
    for (int i = 0; i < count; ++i) {
        if (columns)
            columns->append(QString::fromUtf8(sqlite3_column_name(s, i)));
        types.append(declaredType(sqlite3_column_decltype(s, i)));
    }
    // One list of fields for every row, a new one only when the reader kept the last.
    QVariantList fields(count);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // The list is shared, not detached, when the reader kept a copy of it. A new list is then
        // made, so the copy keeps its row instead of being overwritten.
        if (!fields.isDetached())
            fields = QVariantList(count);
        for (int i = 0; i < count; ++i)
            fields[i] = columnValue(s, i, types.at(i));
        row(std::as_const(fields));
    }
    if (rc != SQLITE_DONE)
        engineError(s, rc, m_handle->sql);
}

void Statement::forEachRow(const QVariantList &values, const std::function<void(const Row &)> &visit)
{
    sqlite3_stmt *s = ready(values);
    ResetGuard guard{s};
    // The Row reads the statement's current row directly. Its values hold only during one visit,
    // as the next step replaces them.
    const Row row(s);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        visit(row);
    if (rc != SQLITE_DONE)
        engineError(s, rc, m_handle->sql);
}

Statement::Row::Type Statement::Row::type(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return Type::Integer;
    case SQLITE_FLOAT:
        return Type::Float;
    case SQLITE_TEXT:
        return Type::Text;
    case SQLITE_BLOB:
        return Type::Blob;
    default:
        return Type::Null;
    }
}

qint64 Statement::Row::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QVariant Statement::Row::value(int column) const
{
    // Unlike read(), which caches declared types per statement, this looks the column's declared
    // type up on every call.
    return columnValue(m_stmt, column, declaredType(sqlite3_column_decltype(m_stmt, column)));
}

// No copy is made: the view points into SQLite's buffer and holds until the next step or reset. A
// NULL column gives a null pointer with size 0.
QByteArrayView Statement::Row::text(int column) const
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(bytes, sqlite3_column_bytes(m_stmt, column));
}
