#pragma once

#include <QWidget>

#include <cstdint>

// A status lamp: a filled circle, as large as the widget's shorter side and centred in it, with
// a back and a border colour (RGB values, red + 256 x green + 65536 x blue), as the Download
// page shows the port and connection state.
class Lamp : public QWidget
{
    Q_OBJECT
public:
    explicit Lamp(QWidget *parent = nullptr);

    int32_t backColor() const { return m_back; }
    int32_t borderColor() const { return m_border; }
    void setBackColor(int32_t rgb);
    void setBorderColor(int32_t rgb);
    void setColors(int32_t back, int32_t border);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int32_t m_back = 0xC0C0C0;
    int32_t m_border = 0x808080;
};
