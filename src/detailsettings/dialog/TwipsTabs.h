#pragma once

#include <QWidget>

#include <vector>

class QTabBar;

// A tab control whose pages cover the whole control, strip included, so that the controls on
// a page are placed in twips relative to the tab control itself. Only the chosen page shows.
// No layout manager: the strip and the pages follow the control's size.
class TwipsTabs : public QWidget
{
    Q_OBJECT
public:
    explicit TwipsTabs(QWidget *parent = nullptr);

    // A new page named `name` with its caption on the strip.
    QWidget *addPage(const QString &name, const QString &caption);
    QWidget *page(int index) const { return m_pages[size_t(index)]; }
    int count() const { return int(m_pages.size()); }
    int current() const;
    void setCurrent(int index);
    QTabBar *bar() const { return m_bar; }
    // The strip's height in pixels: the form's, or taller where the captions' font needs it.
    int stripHeight() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showCurrent();

    QTabBar *m_bar;
    std::vector<QWidget *> m_pages;
};
