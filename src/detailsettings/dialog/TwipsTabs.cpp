/*
 * A tab control built without a layout manager: each page is a child widget sized to the whole
 * control, and the QTabBar sits raised over the top strip. showCurrent shows the page at the bar's
 * index and hides the rest. It runs on every tab change, every added page and every setCurrent.
 * resizeEvent lays the strip and all pages out again whenever the control's size changes.
 */
#include "TwipsTabs.h"

#include "DetailSettingsLayout.h"
#include "TwipsRect.h"

#include <QTabBar>

#include <algorithm>

TwipsTabs::TwipsTabs(QWidget *parent) : QWidget(parent), m_bar(new QTabBar(this))
{
    m_bar->setDrawBase(true);
    m_bar->setExpanding(true);
    // A tab chosen on the strip shows its page at once.
    connect(m_bar, &QTabBar::currentChanged, this, [this] { showCurrent(); });
}

QWidget *TwipsTabs::addPage(const QString &name, const QString &caption)
{
    auto *page = new QWidget(this);
    page->setObjectName(name);
    // A page covers the whole control, strip included, so twip positions on it are measured from
    // the control's top left corner.
    page->setGeometry(rect());
    m_pages.push_back(page);
    m_bar->addTab(caption);
    // A newly created child stacks above its older siblings, so without this the new page would
    // hide the strip.
    m_bar->raise();
    // The first addTab makes tab 0 current, so the first page appears straight away and later
    // pages stay hidden.
    showCurrent();
    return page;
}

int TwipsTabs::current() const
{
    return m_bar->currentIndex();
}

void TwipsTabs::setCurrent(int index)
{
    m_bar->setCurrentIndex(index);
    // setCurrentIndex emits currentChanged only when the index changes. The direct call also
    // brings the pages in line when the index is unchanged.
    showCurrent();
}

void TwipsTabs::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_bar->setGeometry(0, 0, width(), stripHeight());
    for (QWidget *page : m_pages)
        page->setGeometry(rect());
    m_bar->raise();
}

int TwipsTabs::stripHeight() const
{
    // The form's strip holds a caption's line with this many pixels above and below it; a
    // larger program font's captions take a taller strip.
    constexpr int Pad = 5;
    // For example, a font 16 pixels high needs 16 + 2 * 5 = 26 pixels. The strip takes whichever
    // is larger, that or the form's height in pixels.
    return std::max(Twips::toPixels(DetailSettingsLayout::TabStrip), m_bar->fontMetrics().height() + 2 * Pad);
}

void TwipsTabs::showCurrent()
{
    for (int i = 0; i < count(); ++i)
        m_pages[size_t(i)]->setVisible(i == current());
}
