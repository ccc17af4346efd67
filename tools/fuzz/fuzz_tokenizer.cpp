// The tokenizer on any line and any character sets: the input's first three lines give the
// delimiter, quote and comment characters (one set entry per character, or per pair of
// characters with bit 0 of the shape), the rest is the line to split.

#include "FuzzSupport.h"
#include "clsToken.h"

#include <cstdlib>

namespace {

void addEach(clsToken &t, void (clsToken::*add)(const QString &), const QString &chars, int width)
{
    for (qsizetype i = 0; i < chars.size(); i += width)
        (t.*add)(chars.mid(i, width));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::Input in = fuzz::Split(data, size);
    const QList<QByteArray> parts = in.bytes.split('\n');
    const int width = (in.shape & 1) ? 2 : 1;
    clsToken t;
    addEach(t, &clsToken::AddDelimiters, QString::fromLatin1(parts.value(0)), width);
    addEach(t, &clsToken::AddStrings, QString::fromLatin1(parts.value(1)), width);
    addEach(t, &clsToken::AddComments, QString::fromLatin1(parts.value(2)), width);
    QByteArray line;
    for (qsizetype i = 3; i < parts.size(); ++i)
        line += (i > 3 ? "\n" : "") + parts[i];
    t.setSource(QString::fromLatin1(line));
    if (t.TokenCount() < 0 || t.TokenCount() > clsToken::TokenSlots)
        std::abort();
    for (int16_t i = 0; i < t.TokenCount() && i < clsToken::TokenSlots; ++i)
        (void)t.Tokens(i);
    return 0;
}
