/*
 * Holds the file questions and messages that the detail settings dialog's commands share. askOpen
 * and askSave build a Dialogs::FileQuestion and pass the answer through chosenPath: no answer
 * gives a notice and nullopt, and an empty path gives nullopt with no message. openCsv chains
 * askOpen with read, which reads the whole file through UserFileReader::fileBytes and reports a
 * failure as "Improper file". write goes through WholeFile and reports either completion or the
 * failure in a plain box.
 */
#include "DetailFiles.h"

#include "Dialogs.h"
#include "InterfaceTexts.h"
#include "WholeFile.h"

#include <QCoreApplication>

namespace DetailFiles {
namespace {

// Notices get OK only, no icon and the application's name as title. Errors use the critical icon
// and the program title instead.
void plain(Dialogs &dialogs, const QString &text)
{
    dialogs.message(text, Dialogs::Buttons::Ok, Dialogs::Icon::None, QCoreApplication::applicationName());
}

// The path a file question gave: a cancelled chooser shows its notice first.
std::optional<QString> chosenPath(Dialogs &dialogs, const std::optional<Dialogs::FileAnswer> &answer)
{
    if (!answer) {
        plain(dialogs, modMain::LoadText(Text::NoFileChosen));
        return std::nullopt;
    }
    if (answer->path.isEmpty())
        return std::nullopt;
    return answer->path;
}

// "All files" and "Comma separated", the second preselected.
QString csvFilter()
{
    // Description and pattern pairs separated by "|". The filterIndex of 2 used by askSave and
    // openCsv selects the second pair, the CSV one.
    return QStringLiteral("All files (*.*)|*.*|Comma separated (*.csv)|*.csv|");
}

} // namespace

std::optional<QString> askOpen(Dialogs &dialogs, const QString &filter, int filterIndex)
{
    Dialogs::FileQuestion q;
    q.filter = filter;
    q.filterIndex = filterIndex;
    return chosenPath(dialogs, dialogs.openFile(q));
}

std::optional<QString> askSave(Dialogs &dialogs, const QString &fileName)
{
    Dialogs::FileQuestion q;
    q.filter = csvFilter();
    q.filterIndex = 2;
    q.fileName = fileName;
    return chosenPath(dialogs, dialogs.saveFile(q));
}

std::optional<QByteArray> read(Dialogs &dialogs, const QString &path)
{
    QByteArray bytes;
    if (const std::optional<UserFileError> error = UserFileReader::fileBytes(path, bytes)) {
        improperFile(dialogs, *error);
        return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> openCsv(Dialogs &dialogs)
{
    const std::optional<QString> path = askOpen(dialogs, csvFilter(), 2);
    if (!path)
        return std::nullopt;
    return read(dialogs, *path);
}

bool write(Dialogs &dialogs, const QString &path, const QByteArray &bytes)
{
    WholeFile file(path);
    // The steps run in order and stop at the first failure: open, a complete write (a short count
    // counts as failing), then commit. A failure reports file.errorString() and skips the "Export
    // Complete" notice.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        plain(dialogs, modMain::LoadText(Text::FileNotWritten, path, file.errorString()));
        return false;
    }
    plain(dialogs, modMain::LoadText(Text::ListExportComplete));
    return true;
}

void improperFile(Dialogs &dialogs, const UserFileError &error)
{
    // The second line comes from UserFileError::describe and names the bad line and field.
    dialogs.message(modMain::LoadText(Text::ImproperFile) + QLatin1Char('\n') + error.describe(),
                    Dialogs::Buttons::Ok, Dialogs::Icon::Critical, modMain::LoadText(Text::ProgramTitle));
}

void improperData(Dialogs &dialogs, const QString &table)
{
    dialogs.message(modMain::LoadText(Text::ImproperDataFound, table), Dialogs::Buttons::Ok,
                    Dialogs::Icon::Critical, modMain::LoadText(Text::ProgramTitle));
}

} // namespace DetailFiles
