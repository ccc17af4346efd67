#pragma once

#include "DataViewPanel.h"

#include <QDialog>
#include <QHash>
#include <QSize>
#include <QString>

#include <functional>

class Dialogs;
class Grid;
class QButtonGroup;
class QGroupBox;
class VyxGraphWidget;

// The trend search window: the alarm trend found for an event of an interval trend, shown
// modally over the main window at its size, with the Data View page's controls under the same
// names (summary and table grids, graph, gas, Event and Cursor boxes, zoom, unit frames,
// Print, Export, Summary and Return). Its controls are placed by IntermittenceLayout whenever
// it changes size and after each view switch or Summary toggle; a window dragged smaller than
// its smallest outer size springs back to it and a minimized one is left alone.
class frmIntermittence : public QDialog
{
    Q_OBJECT
public:
    explicit frmIntermittence(QWidget *parent = nullptr);
    ~frmIntermittence() override;

    // The Data View panel's controls, typed (those the window lacks are null: no Condensed
    // box, no To clipboard command, no pictures), and the frame that holds them.
    const DataViewPanel &dataView() const { return *m_panel; }
    DataViewPanel *frame() const { return m_panel; }

    // By name, for the layout pass and the captions: the control of that name ("cmdBrowse_4",
    // "vfgSummary"), nullptr when there is none.
    QWidget *control(const QString &name) const;
    template <typename T>
    T *control(const QString &name) const
    {
        return qobject_cast<T *>(control(name));
    }

    // The captions of the string table and the default instrument's gas names, the program's
    // font on every control (the frame bold) and the caption with the part number.
    void SetLanguageText();
    // The main window's size, centred on a screen of that size in twips.
    void placeOver(const QSizeF &mainWindowTwips, const QSizeF &screenTwips);
    // One layout pass over the inner size (nothing while minimized).
    void Form_Resize();

    // The size of the screen a window stands on, in twips.
    static QSizeF screenTwips(const QWidget &window);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    // Bounds the inner size so that the whole window, frame included, stays at least
    // IntermittenceMinimum.
    void keepOuterMinimum();

    QWidget *m_client = nullptr;
    QHash<QString, QWidget *> m_controls;
    DataViewPanel *m_panel = nullptr; // fraMenu
    bool m_laying = false;
    QSize m_innerMinimum{0, 0}; // the bound keepOuterMinimum() set last
};
