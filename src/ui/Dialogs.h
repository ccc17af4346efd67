#pragma once

#include "FontSettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QWidget;

// Every question a window asks its user goes through this interface, so window code can be
// driven by tests (ScriptedDialogs) and by the program (QtDialogs) alike.
class Dialogs
{
public:
    enum class Icon { None, Information, Question, Exclamation, Critical };
    enum class Buttons { Ok, OkCancel, YesNo };
    // Closing a message box without a button answers Cancel (OK/Cancel, OK) or No (Yes/No).
    enum class Answer { Ok, Cancel, Yes, No };

    // An open or save question. `filter` is "description|pattern|description|pattern..."
    // (patterns separated by ";"), `filterIndex` counts the pairs from 1.
    struct FileQuestion
    {
        QString title;
        QString filter;
        int filterIndex = 1;
        QString folder;
        QString fileName;
        // A save question asks itself before a chosen file that exists is replaced; off
        // when the caller asks its own question.
        bool confirmOverwrite = true;
    };
    // The chosen file and the filter pair chosen at the end (from 1). Cancel gives nullopt.
    struct FileAnswer
    {
        QString path;
        int filterIndex = 1;
    };

    // One entry of a popup menu, answered by its key. An empty key and caption give a separator.
    struct MenuItem
    {
        QString key;
        QString caption;
        bool enabled = true;
        bool checked = false;
    };

    virtual ~Dialogs() = default;

    virtual Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title) = 0;
    virtual std::optional<FileAnswer> openFile(const FileQuestion &question) = 0;
    virtual std::optional<FileAnswer> saveFile(const FileQuestion &question) = 0;
    // nullopt when the user cancels.
    virtual std::optional<FontSettings> chooseFont(const FontSettings &current) = 0;
    // A colour as red + 256 x green + 65536 x blue; nullopt when the user cancels.
    virtual std::optional<int32_t> chooseColor(int32_t current) = 0;
    // The access password question before a deletion: true when the right password was given.
    virtual bool accessPassword() = 0;
    // A popup menu at the mouse pointer: the key chosen, "" when none.
    virtual QString popupMenu(const QList<MenuItem> &items) = 0;
    // The busy (hourglass) cursor over the program's windows, on or off.
    virtual void setBusy(bool busy) = 0;
    // The window that a question asked now stands over and belongs to, for a window of the
    // program's own that asks the user something (the Printer List); none where the questions
    // show no window (tests).
    virtual QWidget *owner() const { return nullptr; }

    // The filter text split into its descriptions and patterns; an odd last part is a
    // description without patterns.
    static QList<std::pair<QString, QString>> filterPairs(const QString &filter);
    // The file chooser's filter texts, one per pair in order: "Text files (*.txt *.csv)". A
    // description that already ends with its patterns in brackets is shown as it is, so the
    // patterns show once; an empty pair at the end (a filter ending in "|") shows nothing.
    static QStringList nameFilters(const QString &filter);
};
