/*
 * Checks that PortSettings::parse reads text of the form baud,parity,data bits,stop bits into the
 * Qt serial enums, rejects malformed text with an empty optional, and that text() writes the
 * settings back in a form parse reads to the same value.
 */
#include "PortSettings.h"

#include <gtest/gtest.h>

// One table row: the input text, whether it should parse, and the expected fields, which are only
// checked when valid is true.
struct SettingsCase {
    const char *text;
    bool valid;
    qint32 baud;
    QSerialPort::Parity parity;
    QSerialPort::DataBits data;
    QSerialPort::StopBits stop;
};

class PortSettingsParse : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(PortSettingsParse, ReadsTheClassicText)
{
    const SettingsCase &c = GetParam();
    const std::optional<PortSettings> s = PortSettings::parse(QString::fromLatin1(c.text));
    // ASSERT ends the test on a mismatch, so the dereferences below only run when the optional
    // holds a value.
    ASSERT_EQ(s.has_value(), c.valid) << c.text;
    if (!c.valid)
        return;
    EXPECT_EQ(s->baudRate, c.baud);
    EXPECT_EQ(s->parity, c.parity);
    EXPECT_EQ(s->dataBits, c.data);
    EXPECT_EQ(s->stopBits, c.stop);
    // The text form reads back to the same settings.
    EXPECT_EQ(PortSettings::parse(s->text()), s);
}

// Valid rows cover padding around fields, either letter case for parity and 1.5 stop bits; invalid
// rows cover a wrong field count, a non-numeric, zero or negative baud, an unknown parity letter,
// 9 data bits and 3 stop bits.
INSTANTIATE_TEST_SUITE_P(
    Texts, PortSettingsParse,
    ::testing::Values(
        SettingsCase{"921600,n,8,1", true, 921600, QSerialPort::NoParity, QSerialPort::Data8, QSerialPort::OneStop},
        SettingsCase{"9600,E,7,2", true, 9600, QSerialPort::EvenParity, QSerialPort::Data7, QSerialPort::TwoStop},
        SettingsCase{" 115200 , o , 8 , 1.5 ", true, 115200, QSerialPort::OddParity, QSerialPort::Data8,
                     QSerialPort::OneAndHalfStop},
        SettingsCase{"4800,m,5,1", true, 4800, QSerialPort::MarkParity, QSerialPort::Data5, QSerialPort::OneStop},
        SettingsCase{"4800,S,6,1", true, 4800, QSerialPort::SpaceParity, QSerialPort::Data6, QSerialPort::OneStop},
        SettingsCase{"", false, 0, {}, {}, {}},
        SettingsCase{"921600,n,8", false, 0, {}, {}, {}},
        SettingsCase{"921600,n,8,1,1", false, 0, {}, {}, {}},
        SettingsCase{"fast,n,8,1", false, 0, {}, {}, {}},
        SettingsCase{"0,n,8,1", false, 0, {}, {}, {}},
        SettingsCase{"-9600,n,8,1", false, 0, {}, {}, {}},
        SettingsCase{"9600,x,8,1", false, 0, {}, {}, {}},
        SettingsCase{"9600,n,9,1", false, 0, {}, {}, {}},
        SettingsCase{"9600,n,8,3", false, 0, {}, {}, {}}));

TEST(PortSettings, TextUsesLowerCaseParity)
{
    EXPECT_EQ(PortSettings::parse(QStringLiteral("921600,N,8,1"))->text(), QStringLiteral("921600,n,8,1"));
}
