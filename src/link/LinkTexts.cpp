#include "LinkTexts.h"

#include "InterfaceTexts.h"
#include "RunTime.h"

QString LinkTexts::text(int number, const QStringList &args)
{
    QVariantList values;
    for (const QString &a : args)
        values.append(a);
    return modMain::LoadText(static_cast<int16_t>(number), values);
}

QString LinkTexts::nowText()
{
    return RunTime::generalDate(RunTime::now());
}
