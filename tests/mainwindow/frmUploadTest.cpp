#include "AppSettings.h"
#include "InterfaceTexts.h"
#include "ProgramValues.h"
#include "SerialLog.h"
#include "TempHome.h"
#include "TwipsApplier.h"
#include "frmUpload.h"
#include "uclPlif.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class frmUploadTest : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        link.setSerialFileNo(1);
        window = std::make_unique<frmUpload>(&link, &owner);
    }
    void TearDown() override
    {
        window.reset();
        TempHome::TearDown();
    }

    // Open in the mode of that code (99: none of the program's), until the test closes it.
    void openIn(int32_t mode) { window->open(static_cast<ProgressMode>(mode)).leaveOpen(); }
    void pressEsc()
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &press);
    }
    int cancelLines() const
    {
        QFile log(SerialLog::path());
        if (!log.open(QIODevice::ReadOnly))
            return 0;
        return static_cast<int>(log.readAll().count("--- User Cancel"));
    }
    QPushButton *button() const { return window->findChild<QPushButton *>(QStringLiteral("cmdUpload")); }
    QLabel *label() const { return window->findChild<QLabel *>(QStringLiteral("lblUpload")); }
    QProgressBar *bar() const { return window->findChild<QProgressBar *>(QStringLiteral("barUpload")); }

    QWidget owner;
    uclPlif link;
    std::unique_ptr<frmUpload> window;
};

} // namespace

// What the window asks of a window manager: a title, no minimise, maximise or close button,
// no window menu, and a size of its own that cannot be changed; typed a toolbar as well, for the
// window managers that leave minimise and maximise off that type only.
TEST_F(frmUploadTest, AsksForATitleWithoutButtonsAndAFixedSize)
{
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint));
    for (const Qt::WindowType refused : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                         Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint})
        EXPECT_FALSE(flags.testFlag(refused)) << std::hex << refused;
    for (const int32_t mode : {0, 5}) {
        openIn(mode);
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << mode;
        EXPECT_TRUE(window->testAttribute(Qt::WA_X11NetWmWindowTypeToolBar)) << mode;
        window->close();
    }
}

TEST_F(frmUploadTest, ModeGivesTextsButtonAndHeight)
{
    struct Case {
        int32_t mode;
        const char *text;
        bool button;
        int heightPx; // 2551.2 or 2184 twips
    };
    const Case cases[] = {
        {0, "Now Downloading", false, 146}, {1, "Now Uploading", true, 170}, {3, "Adjusting Zero", false, 146},
        {5, "Now Downloading", true, 170},  {8, "Now Writing", false, 146},  {99, "Now Uploading.", true, 170},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        openIn(c.mode);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(label()->text(), QLatin1String(c.text));
        EXPECT_EQ(button()->isVisible(), c.button);
        EXPECT_EQ(window->width(), 304);
        EXPECT_EQ(window->height(), c.heightPx);
        EXPECT_FALSE(bar()->isVisible());
        if (c.button) {
            EXPECT_EQ(TwipsApplier::placed(button())->top, 1752);
        }
        window->close();
        EXPECT_FALSE(window->isVisible());
    }
}

// The memory download's wait for a quiet line shows on one line of the label in the
// program's font, where it had wrapped with "s)" alone on the second.
TEST_F(frmUploadTest, TheWaitForAQuietLineFitsOneLine)
{
    openIn(1);
    window->setLabel(modMain::LoadText(Text::WaitingForQuietLine, 60));
    EXPECT_TRUE(label()->text().contains(QStringLiteral("60 s"))) << label()->text().toStdString();
    EXPECT_LE(label()->fontMetrics().horizontalAdvance(label()->text()), label()->width());
    EXPECT_LT(label()->heightForWidth(label()->width()), 2 * label()->fontMetrics().lineSpacing());
    window->close();
}

TEST_F(frmUploadTest, EachOpeningTakesTheProgramFontAsItIsThen)
{
    const FontSettings saved = modMain::AppFont;
    openIn(1);
    window->close();
    modMain::AppFont.size = 13.5f;
    modMain::AppFont.setBold(true);
    openIn(1);
    EXPECT_EQ(label()->font().pointSizeF(), 13.5);
    EXPECT_TRUE(button()->font().bold());
    window->close();
    modMain::AppFont = saved;
}

TEST_F(frmUploadTest, BarShowsFromTheFirstProgress)
{
    openIn(1);
    EXPECT_FALSE(bar()->isVisible());
    window->setProgress(512, 2048);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_EQ(bar()->value(), 25);
}

TEST_F(frmUploadTest, OneCancelCancelsTheLinkAndIsLogged)
{
    openIn(5);
    pressEsc();
    EXPECT_TRUE(window->canceled());
    EXPECT_EQ(link.Cancel(), -1);
    EXPECT_EQ(label()->text(), QStringLiteral("Now Cancel Processing"));
    EXPECT_FALSE(button()->isEnabled());
    button()->click();
    pressEsc();
    EXPECT_EQ(cancelLines(), 1);
    EXPECT_TRUE(window->isVisible()) << "cancelling never closes the window";

    window->close();
    EXPECT_TRUE(window->canceled());
    openIn(5);
    EXPECT_FALSE(window->canceled());
    EXPECT_TRUE(button()->isEnabled());
}

TEST_F(frmUploadTest, EscWithoutButtonAndWindowManagerCloseDoNothing)
{
    openIn(3);
    pressEsc();
    EXPECT_FALSE(window->canceled());
    EXPECT_EQ(cancelLines(), 0);
    window->QWidget::close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), &owner);
}

// The close button a window manager may draw on the window anyway: pressed while a command that
// can be cancelled runs, it neither closes the window nor cancels the command.
TEST_F(frmUploadTest, WindowManagerCloseDuringACancellableCommandDoesNothing)
{
    openIn(5);
    EXPECT_FALSE(window->QWidget::close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->canceled());
    EXPECT_EQ(link.Cancel(), 0);
    EXPECT_EQ(cancelLines(), 0);
    EXPECT_TRUE(button()->isEnabled());
}
