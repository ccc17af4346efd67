#pragma once

#include "ConversionTab.h"
#include "DetailSettingsFrame.h"
#include "IdListsTab.h"
#include "PidTab.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class Dialogs;
class Grid;
class QLineEdit;
class QPushButton;
class TwipsTabs;

// The "Detail Settings" dialog of the Set page: the station and user ID lists, the gas
// conversion tables and the PID sensor entries of a working copy of the caller's record,
// their CSV exports and imports, and the maintenance data file. The widgets only show the
// frame's grids and pass the buttons on.
class frmFsDialog : public QDialog
{
    Q_OBJECT
public:
    frmFsDialog(clsInstrument &instrument, Dialogs &dialogs, QWidget *parent = nullptr);
    ~frmFsDialog() override;

    // The Set page's "Detail Settings": shows the dialog modal on `instrument`; true when it
    // closed by OK. The caller refills its page either way.
    static bool open(clsInstrument &instrument, Dialogs &dialogs, QWidget *parent);
    // The same as the opener the Set page's display options call with the current record.
    static std::function<void(clsInstrument &)> opener(Dialogs &dialogs, QWidget *parent);

    DetailSettingsFrame &frame() { return m_frame; }
    TwipsTabs *tabs() const { return m_tabs; }
    TwipsTabs *conversionTabs() const { return m_conversionTabs; }
    TwipsTabs *pidTabs() const { return m_pidTabs; }

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    Grid *addGrid(QWidget *page, const QString &name);
    QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption);
    // Names the control and enters it in the table that the layout places by name.
    template <class W> W *named(W *control, const QString &name)
    {
        control->setObjectName(name);
        m_controls.insert(name, control);
        return control;
    }

    Dialogs &m_dialogs;
    DetailSettingsFrame m_frame;
    TwipsTabs *m_tabs;
    TwipsTabs *m_conversionTabs = nullptr;
    TwipsTabs *m_pidTabs = nullptr;
    QLineEdit *m_count = nullptr;
    // The controls the layout places, by name.
    QHash<QString, QWidget *> m_controls;
    std::unique_ptr<IdListsTab> m_idLists;
    std::unique_ptr<ConversionTab> m_conversion;
    std::unique_ptr<PidTab> m_pid;
};
