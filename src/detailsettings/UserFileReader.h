#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Where a user file could not be read: the line and field counted from 1, and why. Line 0
// means the file as a whole (it could not be opened or read).
struct UserFileError
{
    int line = 0;
    int field = 0;
    QString reason;

    // The second line of the "Improper file" message.
    QString describe() const;
};

// A whole file read into staged rows, or the first bad line. Callers take the rows over only
// when the read succeeded, so a bad file changes nothing.
struct UserFileRead
{
    std::vector<QStringList> rows;
    std::optional<UserFileError> error;

    bool ok() const { return !error.has_value(); }
};

// Reads the files a user brings into the detail settings dialog: the whole file as Latin-1,
// lines ending at CR LF, a lone CR or a lone LF, each line split by the program's tokenizer.
// Only the fields of the line itself are staged (the tokenizer's slots past its count are
// never read), so a missing field is simply absent. A line of more than 256 fields is bad.
class UserFileReader
{
public:
    // CSV files: "," and TAB separate fields, no quotes, no comments.
    static UserFileReader csv();
    // Maintenance data files: each line is unscrambled first, "," separates fields and ";"
    // starts a comment.
    static UserFileReader maintenance();

    // At most maxLines lines are read (all when negative); later lines are not looked at.
    UserFileRead read(const QByteArray &bytes, int maxLines = -1) const;

    // The bytes of a whole file, or why it could not be read (line 0).
    static std::optional<UserFileError> fileBytes(const QString &path, QByteArray &bytes);

    // The lines of a file's bytes as Latin-1 texts.
    static QStringList splitLines(const QByteArray &bytes);

private:
    QString m_delimiters;
    QString m_comments;
    bool m_unscramble = false;
};
