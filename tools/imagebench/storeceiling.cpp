// quardo-store-ceiling: the least that storing an import's result can cost, the yardstick of
// the import benchmark. It copies every row of a data folder's database into an empty
// database of the same schema in one transaction, writes the same value files and makes them
// durable with one sync, then commits. It does none of an import's work besides storing: no
// image to decode, no duplicate to look for, no file name to choose.
//
//   quardo-store-ceiling FROM TO
//
// FROM is a data folder that an import filled; TO an empty folder, which gets the database
// and the value files. Rows and files are read into memory first; the time covers the
// transaction from its start to its commit, the files written and synced inside it. Prints
// one line: "rows N  files N  bytes N  time T s". Exit code 0 when done, 1 on a failure.

#include "DatabaseCreation.h"
#include "DatabaseSchema.h"
#include "StagedFiles.h"
#include "ToolCommandLine.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

[[noreturn]] void fail(const std::string &what)
{
    throw std::runtime_error(what);
}

void check(sqlite3 *db, int rc, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(std::string(what) + ": " + sqlite3_errmsg(db));
}

sqlite3 *openDatabase(const QString &path, int flags)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        fail("cannot open " + path.toStdString());
    }
    return db;
}

// The rows of one table, every value as SQLite holds it, with the insert that writes them.
struct TableRows {
    std::string insert;
    std::vector<std::vector<sqlite3_value *>> rows;
};

std::vector<TableRows> readRows(sqlite3 *db)
{
    std::vector<TableRows> tables;
    for (const DatabaseSchema::Table &table : DatabaseSchema::tables()) {
        sqlite3_stmt *select = nullptr;
        const std::string sql = "Select * From \"" + table.name.toStdString() + "\";";
        check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr), "select");
        TableRows rows;
        const int columns = sqlite3_column_count(select);
        std::string names;
        std::string marks;
        for (int c = 0; c < columns; ++c) {
            names += std::string(c > 0 ? "," : "") + "\"" + sqlite3_column_name(select, c) + "\"";
            marks += c > 0 ? ",?" : "?";
        }
        rows.insert =
            "Insert Into \"" + table.name.toStdString() + "\" (" + names + ") Values (" + marks + ");";
        while (sqlite3_step(select) == SQLITE_ROW) {
            std::vector<sqlite3_value *> row;
            for (int c = 0; c < columns; ++c)
                row.push_back(sqlite3_value_dup(sqlite3_column_value(select, c)));
            rows.rows.push_back(std::move(row));
        }
        sqlite3_finalize(select);
        tables.push_back(std::move(rows));
    }
    return tables;
}

struct ValueFile {
    QString relative; // below the data folder
    QByteArray bytes;
};

std::vector<ValueFile> readFiles(const QString &from)
{
    std::vector<ValueFile> files;
    const QDir base(from);
    QDirIterator it(base.filePath(QStringLiteral("Data")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            fail("cannot read " + path.toStdString());
        files.push_back({base.relativeFilePath(path), file.readAll()});
    }
    return files;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        fail("cannot create " + path.toStdString() + ": " + std::strerror(errno));
    if (!StagedFiles::writeAll(fd, bytes)) {
        const int code = errno;
        ::close(fd);
        fail("cannot write " + path.toStdString() + ": " + std::strerror(code));
    }
    ::close(fd);
}

} // namespace

int main(int argc, char **argv)
{
    ToolCommandLine parser(
        "Stores the rows and value files of a data folder that an import filled into an empty "
        "one, in one transaction with one sync, and prints its time.");
    parser.addPositionalArgument("FROM", "A data folder that an import filled.");
    parser.addPositionalArgument("TO", "An empty folder, which gets the database and the value files.");
    if (const std::optional<int> end = parser.process(argc, argv))
        return *end;
    if (parser.positionalArguments().size() != 2)
        return parser.fail("FROM and TO are required");
    const QString from = parser.positionalArguments().at(0);
    const QString to = parser.positionalArguments().at(1);
    try {
        sqlite3 *source =
            openDatabase(QDir(from).filePath(QStringLiteral("QUARDO.mdb")), SQLITE_OPEN_READONLY);
        std::vector<TableRows> tables = readRows(source);
        sqlite3_close_v2(source);
        const std::vector<ValueFile> files = readFiles(from);

        QDir().mkpath(to);
        const QString target = QDir(to).filePath(QStringLiteral("QUARDO.mdb"));
        modMain::CreateNewDatabase(target);
        sqlite3 *db = openDatabase(target, SQLITE_OPEN_READWRITE);

        const double start = now();
        check(db, sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), "begin");
        qint64 rowCount = 0;
        for (const TableRows &table : tables) {
            sqlite3_stmt *insert = nullptr;
            check(db, sqlite3_prepare_v2(db, table.insert.c_str(), -1, &insert, nullptr), "prepare");
            for (const std::vector<sqlite3_value *> &row : table.rows) {
                for (size_t c = 0; c < row.size(); ++c)
                    sqlite3_bind_value(insert, int(c) + 1, row[c]);
                check(db, sqlite3_step(insert), "insert");
                sqlite3_reset(insert);
                ++rowCount;
            }
            sqlite3_finalize(insert);
        }
        qint64 bytes = 0;
        for (const ValueFile &file : files) {
            const QString path = QDir(to).filePath(file.relative);
            QDir().mkpath(QFileInfo(path).path());
            writeFile(path, file.bytes);
            bytes += file.bytes.size();
        }
        const int folder = ::open(QFile::encodeName(to).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0 || ::syncfs(folder) != 0)
            fail("cannot sync " + to.toStdString());
        ::close(folder);
        check(db, sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), "commit");
        const double seconds = now() - start;
        sqlite3_close_v2(db);

        for (TableRows &table : tables) {
            for (std::vector<sqlite3_value *> &row : table.rows) {
                for (sqlite3_value *v : row)
                    sqlite3_value_free(v);
            }
        }
        std::printf("rows %lld  files %zu  bytes %lld  time %.6f s\n", rowCount, files.size(), bytes,
                    seconds);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "quardo-store-ceiling: %s\n", e.what());
        return 1;
    }
    return 0;
}
