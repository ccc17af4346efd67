#include "FontChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>

namespace {

// The width of a font in percent: the one the toolkit gives, else the one its style's name
// tells (the font database gives a style's weight and slant, not its width).
int widthOf(int stretch, const QString &style)
{
    return stretch > 0 ? stretch : FontStyleChoice::widthOfStyle(style);
}

} // namespace

FontChooser::FontChooser(const QFont &initial, QWidget *parent) : QFontDialog(parent)
{
    setOption(QFontDialog::DontUseNativeDialog);
    startOnLatin();
    removeEffects();
    followFamilies();
    const QString initialStyle = QFontDatabase::styleString(initial);
    m_wanted = FontStyleChoice::Face{initialStyle, int(initial.weight()), initial.style() != QFont::StyleNormal,
                                     widthOf(initial.stretch(), initialStyle)};
    setCurrentFont(initial);
    // The family of the starting font shows the style that font has, not its first one.
    familyChanged();
}

void FontChooser::removeEffects()
{
    // The effects are the group of check boxes, under the family list beside the sample. The
    // sample takes the whole width under the lists, and the writing system's caption and list
    // go to the row of the buttons, at its left.
    auto *grid = qobject_cast<QGridLayout *>(layout());
    auto *systems = findChild<QComboBox *>(QString(), Qt::FindDirectChildrenOnly);
    auto *buttons = findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
    QLabel *systemsCaption = nullptr;
    for (QLabel *label : findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        if (systems != nullptr && label->buddy() == systems)
            systemsCaption = label;
    QGroupBox *sample = nullptr;
    for (QGroupBox *group : findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (group->findChildren<QCheckBox *>().isEmpty()) {
            sample = group;
            continue;
        }
        if (grid != nullptr)
            grid->removeWidget(group);
        group->hide();
    }
    if (grid == nullptr || systems == nullptr || systemsCaption == nullptr || sample == nullptr || buttons == nullptr
        || grid->indexOf(sample) < 0 || grid->indexOf(buttons) < 0)
        return;
    int sampleRow = 0, sampleColumn = 0, sampleRows = 0, sampleColumns = 0;
    grid->getItemPosition(grid->indexOf(sample), &sampleRow, &sampleColumn, &sampleRows, &sampleColumns);
    int buttonsRow = 0, buttonsColumn = 0, buttonsRows = 0, buttonsColumns = 0;
    grid->getItemPosition(grid->indexOf(buttons), &buttonsRow, &buttonsColumn, &buttonsRows, &buttonsColumns);
    const int lastColumn = sampleColumn + sampleColumns - 1;
    grid->removeWidget(sample);
    grid->addWidget(sample, sampleRow, 0, sampleRows, lastColumn + 1);
    grid->removeWidget(systemsCaption);
    grid->removeWidget(systems);
    grid->removeWidget(buttons);
    auto *writing = new QWidget(this);
    auto *row = new QHBoxLayout(writing);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(systemsCaption);
    row->addWidget(systems);
    grid->addWidget(writing, buttonsRow, 0);
    grid->addWidget(buttons, buttonsRow, 1, 1, lastColumn);
    // The sample keeps the room for its text that the effects' height gave it, for a font a
    // good deal larger than the windows' own.
    sample->setMinimumHeight(5 * fontMetrics().height());
}

void FontChooser::startOnLatin()
{
    // The list of writing systems lists them in the toolkit's order, "Any" first, and takes a
    // choice only as the user's (its activation).
    auto *systems = findChild<QComboBox *>(QString(), Qt::FindDirectChildrenOnly);
    const int latin = int(QFontDatabase::Latin);
    if (systems == nullptr || systems->count() <= latin
        || systems->itemText(latin) != QFontDatabase::writingSystemName(QFontDatabase::Latin))
        return;
    systems->setCurrentIndex(latin);
    Q_EMIT systems->activated(latin);
}

void FontChooser::followFamilies()
{
    // The toolkit's chooser has three lists, in this order: families, styles, sizes.
    const QList<QListView *> lists = findChildren<QListView *>(QString(), Qt::FindDirectChildrenOnly);
    if (lists.size() != 3 || lists[0]->selectionModel() == nullptr || lists[1]->selectionModel() == nullptr)
        return;
    m_families = lists[0];
    m_styles = lists[1];
    // Connected after the chooser's own handlers: these run once it has filled the styles.
    connect(m_families->selectionModel(), &QItemSelectionModel::currentChanged, this, &FontChooser::familyChanged);
    connect(m_styles->selectionModel(), &QItemSelectionModel::currentChanged, this, &FontChooser::styleChanged);
}

QString FontChooser::currentText(const QListView *list) const
{
    return list != nullptr ? list->currentIndex().data().toString() : QString();
}

FontStyleChoice::Face FontChooser::face(const QString &family, const QString &style) const
{
    // Slanted is italic or oblique alike (the database's italic() answers for italic alone).
    const QFont font = QFontDatabase::font(family, style, 12);
    return FontStyleChoice::Face{style, QFontDatabase::weight(family, style), font.style() != QFont::StyleNormal,
                                 widthOf(font.stretch(), style)};
}

void FontChooser::familyChanged()
{
    if (m_families == nullptr || m_choosing)
        return;
    const QString family = currentText(m_families);
    if (family.isEmpty() || family == m_family)
        return;
    m_family = family;
    QList<FontStyleChoice::Face> faces;
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString &style : styles)
        faces.push_back(face(family, style));
    const QString chosen = FontStyleChoice::styleFor(m_wanted, faces);
    const auto rows = m_styles->model()->match(m_styles->model()->index(0, 0), Qt::DisplayRole, chosen, 1,
                                               Qt::MatchExactly);
    if (rows.isEmpty() || rows.front() == m_styles->currentIndex())
        return;
    m_choosing = true;
    m_styles->setCurrentIndex(rows.front());
    m_choosing = false;
}

void FontChooser::styleChanged()
{
    // Only a style the user picked in the family shown is wanted again; a family picked changes
    // the style list before familyChanged() runs.
    if (m_choosing || m_families == nullptr || currentText(m_families) != m_family)
        return;
    const QString style = currentText(m_styles);
    if (!style.isEmpty())
        m_wanted = face(m_family, style);
}
