/*
 * Start-up decisions worked out from plain values only: the debug switch, the size on the first
 * run and the centred position.
 */
#include "StartupRules.h"

#include <QPointF>

bool StartupRules::debugMode(const QStringList &arguments)
{
    // The match ignores case and can fall anywhere, so "-debug" or "x-Debugx" both turn the switch
    // on.
    return arguments.join(QLatin1Char(' ')).toUpper().contains(QLatin1String("-DEBUG"));
}

QSizeF StartupRules::startSize(int32_t executeCount, QSizeF screen, QSizeF current)
{
    if (executeCount != 1)
        return current;
    const double width = 0.8 * screen.width();
    const double height = 0.6 * screen.height();
    // A 14400 x 10800 screen gives 11520 x 6480, which is then raised to the floor of 11640 x
    // 8250.
    return QSizeF(width > 11640 ? width : 11640, height > 8250 ? height : 8250);
}

QPointF StartupRules::centred(QSizeF screen, QSizeF size)
{
    // The result is negative on a side where the size is larger than the screen.
    return QPointF((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2);
}
