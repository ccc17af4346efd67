#include "ShellShots.h"
#include "ShotRegistry.h"
#include "TwipsApplier.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

TEST(ShellShots, ProgressAndPasswordWindowsAtTheirSizes)
{
    ShotRegistry registry;
    registerShellShots(registry);
    struct Case {
        const char *name;
        QSize size;
        const char *label;
    };
    const Case cases[] = {
        {"progress", {304, 170}, "Now Downloading"},
        {"progress-cancel", {304, 170}, "Now Cancel Processing"},
        {"password", {291, 99}, "Please input password."},
        {"startup", {358, 231}, "QUARDO Data Logger"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> w = registry.make(QLatin1String(c.name), ShotContext());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->size(), c.size);
        const QString name = QLatin1String(c.name);
        const QString labelName = name.startsWith(QLatin1String("progress")) ? QStringLiteral("lblUpload")
                                  : name == QLatin1String("password")        ? QStringLiteral("lblPass")
                                                                             : QStringLiteral("lblTitle");
        EXPECT_EQ(w->findChild<QLabel *>(labelName)->text(), QLatin1String(c.label));
    }
}
