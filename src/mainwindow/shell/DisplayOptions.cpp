#include "DisplayOptions.h"

#include "AppSettings.h"
#include "Dialogs.h"
#include "Grid.h"
#include "GridEdits.h"
#include "KitValues.h"
#include "VyxGraphWidget.h"
#include "frmMain.h"

#include <QPushButton>

namespace {

QPushButton *button(frmMain &window, int index)
{
    return window.setPanel().cmdOptionDisp[size_t(index)];
}

// A colour washed out toward white, as a disabled colour button shows it.
QColor dimmed(const QColor &colour)
{
    constexpr double Kept = 0.4;
    const auto wash = [](int part) { return int(part * Kept + 255 * (1 - Kept) + 0.5); };
    return QColor(wash(colour.red()), wash(colour.green()), wash(colour.blue()));
}

} // namespace

DisplayOptions::DisplayOptions(frmMain &window, Dialogs &dialogs, DetailSettings &detailSettings)
    : m_window(window), m_dialogs(dialogs), m_detailSettings(detailSettings)
{
    for (int k = 0; k <= 7; ++k) {
        if (QPushButton *b = button(m_window, k))
            connect(b, &QPushButton::clicked, this, [this, k] { cmdOptionDisp_Click(k); });
    }
}

void DisplayOptions::showColour(QPushButton &button, int32_t rgb)
{
    button.setProperty("backColor", rgb);
    const QColor colour = KitValues::color(rgb);
    QPalette p = button.palette();
    p.setColor(QPalette::Button, colour);
    // Disabled (while the instrument calibrates) the button shows its colour dimmed and keeps
    // its text dark: the style's grey text cannot be read on green, orange or yellow.
    p.setColor(QPalette::Disabled, QPalette::Button, dimmed(colour));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, p.color(QPalette::Active, QPalette::ButtonText));
    button.setPalette(p);
    button.setAutoFillBackground(true);
}

void DisplayOptions::cmdOptionDisp_Click(int index)
{
    try {
        if (index == 0) {
            chooseFont();
        } else if (index >= 1 && index <= 6) {
            chooseColour(index);
        } else if (index == 7) {
            // An alarm point still in its editor goes into the record before the dialog copies
            // it, or stops the dialog with its cell named, as it stops Update.
            if (!GridEdits::Settle(m_dialogs, {&m_window.setPanel().vfgOption->model()}))
                return;
            m_detailSettings.open(m_window.currentInstrument());
            m_detailSettings.refillSetPage();
        }
    } catch (...) {
        // Ends the handler without a message; what was done so far stays.
    }
}

void DisplayOptions::chooseFont()
{
    const std::optional<FontSettings> chosen = m_dialogs.chooseFont(modMain::AppFont);
    if (!chosen)
        return;
    // The chooser has no effects: the underline stays as it was.
    FontSettings font = modMain::AppFont;
    font.name = chosen->name;
    font.size = chosen->size;
    font.setBold(chosen->bold);
    font.italic = chosen->italic;
    if (QPushButton *b = button(m_window, 0)) {
        b->setFont(KitValues::font(font, b->font()));
        b->setText(font.name + u'(' + QString::number(double(font.size)) + u')');
    }
    // Only the program font changes; the window's other controls keep theirs until it is
    // re-initialised or started again.
    modMain::AppFont = font;
    // The button's new caption takes the width it needs now, not at the next layout.
    m_window.Form_Resize();
}

void DisplayOptions::chooseColour(int curve)
{
    QPushButton *b = button(m_window, curve);
    const size_t slot = static_cast<size_t>(curve - 1);
    const int32_t current = b != nullptr && b->property("backColor").isValid() ? b->property("backColor").toInt()
                                                                               : modMain::GraphGasColors[slot];
    const std::optional<int32_t> chosen = m_dialogs.chooseColor(current);
    if (!chosen)
        return;
    if (b != nullptr)
        showColour(*b, *chosen);
    // Buttons count the gas curves from 1; the graph's series g is gas g, counted from 0.
    m_window.graph()->graph().setValueColor(curve - 1, static_cast<OleColor>(*chosen));
    modMain::GraphGasColors[slot] = *chosen;
}
