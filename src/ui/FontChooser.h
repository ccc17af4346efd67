#pragma once

#include "FontStyleChoice.h"

#include <QFontDialog>

class QListView;

// The program's font chooser: the toolkit's chooser with three changes. It offers no effects
// (underline, strikeout): the program font keeps its own and the section would only take
// room. It starts on the fonts of the Latin writing system, the ones the program's texts are
// written in (the user can still widen the list). And a family picked keeps the style the
// user had where the family has it, else takes the family's style nearest to it
// (FontStyleChoice), where the toolkit would take the family's first listed style, often an
// oblique one.
class FontChooser : public QFontDialog
{
    Q_OBJECT
public:
    explicit FontChooser(const QFont &initial, QWidget *parent = nullptr);

    // The chooser's family and style lists; null where the toolkit builds its chooser
    // otherwise than this class knows, which then works as the toolkit's own.
    QListView *familyList() const { return m_families; }
    QListView *styleList() const { return m_styles; }

private:
    void removeEffects();
    void startOnLatin();
    void followFamilies();
    void familyChanged();
    void styleChanged();
    QString currentText(const QListView *list) const;
    FontStyleChoice::Face face(const QString &family, const QString &style) const;

    QListView *m_families = nullptr;
    QListView *m_styles = nullptr;
    // The family the styles were last chosen for, and the style the user wants kept.
    QString m_family;
    FontStyleChoice::Face m_wanted;
    bool m_choosing = false;
};
