#include "TextPrinters.h"
#include "AppSettings.h"
#include "KitValues.h"
#include "PrinterList.h"
#include "ScriptedDialogs.h"
#include "frmMain.h"
#include "frmPassword.h"
#include "frmSetPrinter.h"
#include "frmUpload.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Every window is made with the one form font whose metrics the twip layouts were made for,
// not the toolkit's default: a settings font without a name keeps that face on every control,
// one with a name replaces it on every control of the dialogs that copy it when they are made
// (the main window's shell copies it later, the progress window onto its texts alone).
TEST(FormFont, EveryWindowShowsTheFormFaceUnlessTheSettingsFontNamesOne)
{
    ScriptedDialogs dialogs;
    const PrinterList printers = PrinterList::make({QStringLiteral("Office Laser")}, QStringLiteral("Office Laser"));
    struct Window
    {
        const char *name;
        std::function<std::unique_ptr<QWidget>()> make;
        bool copiesOnLoad; // onto every control, when made
    };
    const Window windows[] = {
        {"main window", [] { return std::make_unique<frmMain>(); }, false},
        {"password", [&] { return std::make_unique<frmPassword>(dialogs); }, true},
        {"printer list", [&] { return std::make_unique<frmSetPrinter>(printers); }, true},
        {"progress", [] { return std::make_unique<frmUpload>(nullptr, nullptr); }, false},
    };
    const FontSettings saved = modMain::AppFont;
    const QString form = KitValues::formFont().family();
    ASSERT_NE(form, QFont().family()) << "the test needs a toolkit default other than the form face";
    for (const QString &named : {QString(), QStringLiteral("Liberation Serif")}) {
        modMain::AppFont = FontSettings{named, 9.0f};
        for (const Window &w : windows) {
            if (!named.isEmpty() && !w.copiesOnLoad)
                continue;
            SCOPED_TRACE(std::string(w.name) + " / settings font " + named.toStdString());
            const std::unique_ptr<QWidget> window = w.make();
            EXPECT_EQ(window->font().family(), form);
            EXPECT_EQ(window->font().pointSizeF(), 9.0);
            const QString expected = named.isEmpty() ? form : named;
            for (const QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                EXPECT_EQ(control->font().family(), expected) << control->objectName().toStdString();
        }
    }
    modMain::AppFont = saved;
}

} // namespace
