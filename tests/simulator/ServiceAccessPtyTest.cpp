// The FRAM copy and an option-board memory copy end to end: the link's public members
// against the simulated instrument on a pseudo-terminal.

#include "PtyLinkFixture.h"

namespace {

class ServiceAccessOnPty : public PtyLinkFixture
{
protected:
    QByteArray fileBytes(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ServiceAccessOnPty, FramCopyAndDumpList)
{
    // Both take hundreds of acknowledged blocks: a short guard delay keeps them quick; the
    // exchange is the same.
    modMain::CommDelay = 0.002f;
    connectLink();
    const QByteArray fram =
        instrument.withModel([](sim::InstrumentModel &m) { return m.service().fram(); });
    const QString image = file("QUARDOF.DAT");
    ASSERT_TRUE(link->GetBinDumpFRAM(image));
    EXPECT_TRUE(fileBytes(image) == fram);

    const QString list = file("fram.txt");
    ASSERT_TRUE(link->GetRomDump(list, "EF"));
    const QString text = QString::fromLatin1(fileBytes(list));
    EXPECT_TRUE(text.contains("000000 51 55 41 52 44 4F 20 46  52 41 4D")) << "the FRAM's first line";
    EXPECT_TRUE(text.contains("\r\n001FF0 ")) << "its last line";
}

TEST_F(ServiceAccessOnPty, OptionBoardMemoryCopy)
{
    QByteArray memory(96, '\0');
    for (int i = 0; i < memory.size(); ++i)
        memory[i] = char(i * 5 + 1);
    instrument.withModel([&memory](sim::InstrumentModel &m) {
        m.service().addBoard(2, memory, "GAS BOARD");
        return 0;
    });
    connectLink();
    EXPECT_EQ(link->getOptData(2, "ID", 9), "GAS BOARD");
    const QString path = file("board.bin");
    ASSERT_TRUE(link->GetOptBinDump(2, "RD", path, 96));
    EXPECT_TRUE(fileBytes(path) == memory);
}

} // namespace
