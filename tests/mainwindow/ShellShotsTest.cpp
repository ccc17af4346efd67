#include "PrintShots.h"
#include "ShellShots.h"
#include "ShotRegistry.h"
#include "TwipsApplier.h"

#include <QImage>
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

namespace {

// The leftmost column of a widget's picture that holds ink (pixels darker than mid grey).
int inkLeft(QWidget &w)
{
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    w.render(&image);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return x;
    return -1;
}

} // namespace

// The password dialog's prompt stands at the dialog's left edge, as the Printer List's caption
// stands at its own; the text of both keeps the same margin from that edge ("Please ..." and
// "Printer" both begin with a P), where the prompt's began at the very edge.
TEST(ShellShots, ThePasswordPromptKeepsTheMarginOfThePrinterListCaption)
{
    ShotRegistry registry;
    registerShellShots(registry);
    registerPrintShots(registry);
    const std::unique_ptr<QWidget> password = registry.make(QStringLiteral("password"), ShotContext());
    const std::unique_ptr<QWidget> printers = registry.make(QStringLiteral("printer-list"), ShotContext());
    ASSERT_TRUE(password && printers);
    auto *prompt = password->findChild<QLabel *>(QStringLiteral("lblPass"));
    auto *caption = printers->findChild<QLabel *>(QStringLiteral("lblTitle"));
    ASSERT_TRUE(prompt != nullptr && caption != nullptr);
    EXPECT_EQ(prompt->x(), 0);
    EXPECT_EQ(caption->x(), 0);
    EXPECT_GE(inkLeft(*caption), Twips::toPixels(120));
    EXPECT_EQ(inkLeft(*prompt), inkLeft(*caption));
}
