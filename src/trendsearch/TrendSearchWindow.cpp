#include "TrendSearchWindow.h"

#include "CatAlarmPopup.h"
#include "Grid.h"
#include "LogDataType.h"
#include "ProgramValues.h"
#include "StoredLogQuery.h"
#include "VyxGraphWidget.h"
#include "frmIntermittence.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTimer>

TrendSearchWindow::TrendSearchWindow(frmMain &window, Dialogs &dialogs)
    : m_window(window)
    , m_dialogs(dialogs)
{
}

TrendSearchWindow::~TrendSearchWindow() = default;

void TrendSearchWindow::open()
{
    frmIntermittence::open(m_window, [this](frmIntermittence &w) {
        copyDataView(w);
        wire(w);
        if (shown)
            QTimer::singleShot(0, &w, [this, &w] { shown(w); });
        return true;
    });
}

void TrendSearchWindow::wire(frmIntermittence &w)
{
    w.grid(QStringLiteral("vfgSummary"))->model().rightPress = [this, &w](int, int) { summaryRightPress(w); };
    QObject::connect(w.control<QPushButton>(QStringLiteral("cmdBrowse_3")), &QPushButton::clicked, &w,
                     [this, &w] { toggleSummary(w); });
    QObject::connect(w.control<QPushButton>(QStringLiteral("cmdBrowse_4")), &QPushButton::clicked, &w,
                     [&w] { w.close(); });
}

void TrendSearchWindow::copyDataView(frmIntermittence &w) const
{
    auto shown = [this](const QString &name) {
        const QWidget *c = m_window.control(name);
        return c != nullptr && !c->isHidden();
    };
    auto checked = [this](const QString &name) {
        const auto *b = m_window.control<QAbstractButton>(name);
        return b != nullptr && b->isChecked();
    };
    const QString summary = QStringLiteral("vfgSummary");
    w.control(summary)->setHidden(!shown(summary));
    const bool graph = checked(QStringLiteral("optBrowse_1"));
    w.control<QAbstractButton>(graph ? QStringLiteral("optBrowse_1") : QStringLiteral("optBrowse_0"))->setChecked(true);
    w.control(QStringLiteral("vfgBrowse"))->setHidden(graph);
    for (const char *name : {"vyxGraph", "lblTitle_1", "cmbBrowse"})
        w.control(QString::fromLatin1(name))->setHidden(!graph);
    for (int k = 0; k < 8; ++k) {
        const QString box = QStringLiteral("chkBrowse_%1").arg(k);
        w.control<QAbstractButton>(box)->setChecked(checked(box));
    }
}

void TrendSearchWindow::summaryRightPress(frmIntermittence &w)
{
    Q_UNUSED(w);
    // The trend on display, by its key: names of alarm trends repeat.
    CatAlarmPopup::ShowCatAlarm(m_dialogs, StoredLogQuery(), LogDataType::AlarmTrend, modMain::TrendSearchTarget.SeqNo);
}

void TrendSearchWindow::toggleSummary(frmIntermittence &w)
{
    QWidget *summary = w.control(QStringLiteral("vfgSummary"));
    summary->setHidden(!summary->isHidden());
    w.Form_Resize();
    if (VyxGraphWidget *g = w.graph(); g != nullptr && !g->isHidden()) {
        g->Refresh();
        g->setFocus();
    }
}
