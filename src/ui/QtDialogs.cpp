#include "QtDialogs.h"

#include "FontChooser.h"
#include "KitValues.h"
#include "TitleOnlyWindow.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>

#include <algorithm>

namespace {

std::function<bool(QWidget *)> &passwordDialog()
{
    static std::function<bool(QWidget *)> dialog;
    return dialog;
}

// Pixels a window manager takes beside a window's title for its icon and its buttons.
constexpr int TitleBarExtras = 150;

} // namespace

int QtDialogs::messageBoxTitleRoom(const QString &title)
{
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    return metrics.horizontalAdvance(title) + TitleBarExtras;
}

QtDialogs::QtDialogs(QWidget *parent) : m_parent(parent) {}

QWidget *QtDialogs::ownerOf(QWidget *window)
{
    // While a modal window of the program is open it is the only one the user can work in, so
    // the question comes from it (the Detail Settings dialog, the trend search window): over
    // the window given, a chooser would belong to the window under the dialog, and a window
    // manager minimising it would take that window and the dialog along. A window of no owner
    // stands on its own, where it can go behind the window it blocks.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return window != nullptr ? window : QApplication::activeWindow();
}

QWidget *QtDialogs::owner() const
{
    return ownerOf(m_parent);
}

void QtDialogs::makeTitleOnly(QDialog &dialog)
{
    // A title and a close button, but neither minimise nor maximise, under every window
    // manager, as on the program's other fixed-size windows.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    TitleOnlyWindow::apply(&dialog);
}

std::unique_ptr<QMessageBox> QtDialogs::messageBox(QWidget *parent, const QString &text, Buttons buttons, Icon icon,
                                                const QString &title)
{
    // An owner not yet on the screen (the main window while it starts, before it is shown)
    // has no place of its own: a box over it would stand over its first place, at the screen's
    // top left. Without one the box stands in the middle of the screen, where the start-up
    // window stands.
    QWidget *owner = parent != nullptr && parent->window()->isVisible() ? parent : nullptr;
    auto box = std::make_unique<QMessageBox>(owner);
    makeTitleOnly(*box);
    box->setText(text);
    box->setWindowTitle(title);
    switch (icon) {
    case Icon::None:
        box->setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case Icon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    case Icon::Exclamation:
        box->setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box->setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box->setStandardButtons(QMessageBox::Ok);
        box->setEscapeButton(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->setEscapeButton(QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setEscapeButton(QMessageBox::No);
        break;
    }
    // A box as wide as its text and buttons only gets its title cut short by the window
    // manager ("Q... er"): an empty row as wide as the title with the window manager's room
    // beside it keeps the title whole.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
        grid->addItem(new QSpacerItem(messageBoxTitleRoom(title), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
    return box;
}

Dialogs::Answer QtDialogs::message(const QString &text, Buttons buttons, Icon icon,
                                   const QString &title)
{
    const std::unique_ptr<QMessageBox> box = messageBox(owner(), text, buttons, icon, title);
    const int result = box->exec();
    switch (result) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

std::optional<Dialogs::FileAnswer> QtDialogs::askFile(const FileQuestion &question, bool save)
{
    const QStringList filters = nameFilters(question.filter);
    QFileDialog dialog(owner(), question.title, question.folder);
    // The toolkit's own chooser, whose window can be typed (a native one cannot); set first,
    // as the other settings go to the chooser it picks.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    makeTitleOnly(dialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !question.confirmOverwrite);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = qBound(1, question.filterIndex, static_cast<int>(filters.size()));
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!question.fileName.isEmpty())
        dialog.selectFile(question.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileAnswer answer;
    answer.path = dialog.selectedFiles().constFirst();
    answer.filterIndex = filters.isEmpty() ? 1 : static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (answer.filterIndex < 1)
        answer.filterIndex = 1;
    return answer;
}

std::optional<Dialogs::FileAnswer> QtDialogs::openFile(const FileQuestion &question)
{
    return askFile(question, false);
}

std::optional<Dialogs::FileAnswer> QtDialogs::saveFile(const FileQuestion &question)
{
    return askFile(question, true);
}

std::unique_ptr<FontChooser> QtDialogs::fontChooser(const FontSettings &current, QWidget *owner)
{
    // On the font the windows show: a stored font without a name or size keeps their face and
    // size, not the toolkit's default face, so OK without a change leaves the look as it was.
    auto dialog = std::make_unique<FontChooser>(KitValues::font(current, KitValues::formFont()), owner);
    makeTitleOnly(*dialog);
    return dialog;
}

std::optional<FontSettings> QtDialogs::chooseFont(const FontSettings &current)
{
    const std::unique_ptr<FontChooser> dialog = fontChooser(current, owner());
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    FontSettings chosen = KitValues::settings(dialog->selectedFont());
    chosen.underline = current.underline;
    chosen.strikethrough = current.strikethrough;
    chosen.charset = current.charset;
    return chosen;
}

std::optional<int32_t> QtDialogs::chooseColor(int32_t current)
{
    QColorDialog dialog(KitValues::color(current), owner());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    makeTitleOnly(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor color = dialog.selectedColor();
    if (!color.isValid())
        return std::nullopt;
    return KitValues::rgb(color);
}

bool QtDialogs::accessPassword()
{
    if (!passwordDialog())
        return false;
    return passwordDialog()(owner());
}

std::unique_ptr<QMenu> QtDialogs::menu(QWidget *parent, const QList<MenuItem> &items)
{
    auto menu = std::make_unique<QMenu>(parent);
    for (const MenuItem &item : items) {
        if (item.key.isEmpty() && item.caption.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(item.caption);
        action->setData(item.key);
        action->setEnabled(item.enabled);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
    }
    return menu;
}

QString QtDialogs::popupMenu(const QList<MenuItem> &items)
{
    const std::unique_ptr<QMenu> shown = menu(owner(), items);
    QAction *chosen = shown->exec(QCursor::pos());
    return chosen ? chosen->data().toString() : QString();
}

void QtDialogs::setBusy(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_busy;
    } else if (m_busy > 0) {
        QApplication::restoreOverrideCursor();
        --m_busy;
    }
}

void QtDialogs::setPasswordDialog(std::function<bool(QWidget *parent)> dialog)
{
    passwordDialog() = std::move(dialog);
}
