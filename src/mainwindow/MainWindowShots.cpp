#include "MainWindowShots.h"

#include "ShotRegistry.h"
#include "frmMain.h"

#include <QWidget>

namespace {

// The window after its captions were loaded, showing page frame `page`.
ShotRegistry::Maker page(int frame)
{
    return [frame](const ShotContext &) -> std::unique_ptr<QWidget> {
        auto window = std::make_unique<frmMain>();
        window->SetLanguageText();
        window->showPageFrame(frame);
        return window;
    };
}

} // namespace

void registerMainWindowShots(ShotRegistry &registry)
{
    registry.add(QStringLiteral("main"), page(0));
    registry.add(QStringLiteral("download"), page(0));
    registry.add(QStringLiteral("instrument-information"), page(1));
    registry.add(QStringLiteral("data"), page(2));
    registry.add(QStringLiteral("data-view"), page(3));
    registry.add(QStringLiteral("last-calibration"), page(4));
    registry.add(QStringLiteral("set"), page(5));
}
