/*
 * Fetches the link's interface texts through modMain::LoadText and formats the present time for
 * the log.
 */
#include "LinkTexts.h"

#include "InterfaceTexts.h"
#include "RunTime.h"

QString LinkTexts::text(Text text, const QStringList &args)
{
    // LoadText takes variants, so each argument string is wrapped unchanged, in order.
    QVariantList values;
    for (const QString &a : args)
        values.append(a);
    return modMain::LoadText(text, values);
}

QString LinkTexts::nowText()
{
    return RunTime::generalDate(RunTime::now());
}
