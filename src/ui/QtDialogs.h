#pragma once

#include "Dialogs.h"

#include <functional>
#include <memory>

class FontChooser;
class QDialog;
class QMenu;
class QMessageBox;
class QWidget;

// The dialogs of the toolkit, owned by a parent window, or by the modal window open over it
// (which asked the question): a box or a chooser stands over that window and belongs to it.
// The choosers are the toolkit's own, typed as the other fixed windows are (a title and a
// close button, never minimise), so that minimising one cannot take the windows under it along.
class QtDialogs : public Dialogs
{
public:
    // The window that a question asked over `window` belongs to: the modal window of the
    // program open in front (which asked it), else `window`, else the active window. Every
    // window that asks the user something is made over it, the Printer List as well.
    static QWidget *ownerOf(QWidget *window);
    explicit QtDialogs(QWidget *parent = nullptr);

    Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title) override;
    std::optional<FileAnswer> openFile(const FileQuestion &question) override;
    std::optional<FileAnswer> saveFile(const FileQuestion &question) override;
    std::optional<FontSettings> chooseFont(const FontSettings &current) override;
    std::optional<int32_t> chooseColor(int32_t current) override;
    bool accessPassword() override;
    QString popupMenu(const QList<MenuItem> &items) override;
    void setBusy(bool busy) override;
    // The window a question of this object belongs to (ownerOf its window).
    QWidget *owner() const override;

    // The access password dialog is a window of the program's own; whoever builds it installs
    // it here (parent window in, access granted out). Without one, access is refused.
    static void setPasswordDialog(std::function<bool(QWidget *parent)> dialog);

    // The message box and the popup menu as message() and popupMenu() show them, built but
    // not shown, so they can also be drawn without waiting for an answer. A message box stands
    // over its parent's window while that is shown, else in the middle of the screen.
    static std::unique_ptr<QMessageBox> messageBox(QWidget *parent, const QString &text, Buttons buttons, Icon icon,
                                                   const QString &title);
    // The width a message box takes at least so that its title shows whole in the window
    // manager's title bar, in pixels.
    static int messageBoxTitleRoom(const QString &title);
    static std::unique_ptr<QMenu> menu(QWidget *parent, const QList<MenuItem> &items);
    // The font chooser as chooseFont() shows it over `owner`, on the font the windows show
    // for `current`.
    static std::unique_ptr<FontChooser> fontChooser(const FontSettings &current, QWidget *owner);

private:
    std::optional<FileAnswer> askFile(const FileQuestion &question, bool save);
    static void makeTitleOnly(QDialog &dialog);

    QWidget *m_parent;
    int m_busy = 0;
};
