#include "FittedCheckBox.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

namespace {

int styleSide(const QCheckBox &box)
{
    return box.style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &box);
}

} // namespace

int FittedCheckBox::indicatorSide() const
{
    return std::max(0, std::min(styleSide(*this), height()));
}

void FittedCheckBox::paintEvent(QPaintEvent *event)
{
    const int side = indicatorSide();
    if (side >= styleSide(*this)) {
        QCheckBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton indicator = option;
    indicator.rect = QRect(0, (height() - side) / 2, side, side);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
    QStyleOptionButton label = option;
    label.rect = rect().adjusted(side + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this), 0, 0, 0);
    painter.drawControl(QStyle::CE_CheckBoxLabel, label);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->itemTextRect(fontMetrics(), label.rect, Qt::AlignLeft | Qt::AlignVCenter, isEnabled(),
                                           text());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
