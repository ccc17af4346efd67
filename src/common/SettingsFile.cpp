#include "SettingsFile.h"

#include "AppSettings.h"
#include "DataFolder.h"
#include "MemorySettingsHost.h"
#include "RunTime.h"
#include "SettingsHost.h"
#include "TextScramble.h"
#include "WholeFile.h"
#include "clsToken.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>
#include <exception>
#include <limits>

namespace {

SettingsHost *g_host = nullptr;

MemorySettingsHost &builtInHost()
{
    static MemorySettingsHost host;
    return host;
}

modMain::DefaultValuesHandler &defaultValuesHandler()
{
    static modMain::DefaultValuesHandler handler;
    return handler;
}

const QChar kTab(u'\t');

// ---------------------------------------------------------------- reading

// A number as the writer writes it: the plain decimal form, or that form with an exponent
// (very large or small single-precision values). nullopt when the text is no number.
// A number too large for a double comes back as infinity, however it is spelt (a plain
// form of 400 digits as well as "1E+400"), so that its setting keeps its value.
std::optional<double> settingsNumber(const QString &field)
{
    if (const auto plain = RunTime::parseDecimal(field))
        return plain;
    static const QRegularExpression numberForm(
        QStringLiteral("^ *([+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?) *$"));
    const QRegularExpressionMatch m = numberForm.match(field);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(m.captured(1), &ok);
    if (!ok || !std::isfinite(value))
        return std::numeric_limits<double>::infinity();
    return value;
}

// The file's text: UTF-8 as this program writes it, or Latin-1 for a file of an earlier
// build whose bytes above 0x7F are no valid UTF-8.
QString settingsText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return RunTime::fromLatin1(bytes);
    return text;
}

// Takes the values of one line. A getter answers nullopt for a value missing at the end
// of the line, and also for a number its setting cannot hold, which marks the whole line
// as bad: the caller then stores nothing of it.
class LineValues
{
public:
    explicit LineValues(const clsToken &tokens)
        : m_tokens(tokens), m_count(tokens.TokenCount())
    {
    }

    bool bad() const { return m_bad; }
    void markBad() { m_bad = true; }
    int count() const { return m_count; }

    std::optional<QString> text(int i) const
    {
        if (i >= m_count)
            return std::nullopt;
        return m_tokens.Tokens(static_cast<int16_t>(i));
    }

    // True exactly when the value, upper-cased, is "TRUE".
    std::optional<int16_t> boolean(int i) const
    {
        const auto t = text(i);
        if (!t)
            return std::nullopt;
        return RunTime::fromBool(t->toUpper() == QLatin1String("TRUE"));
    }

    std::optional<int16_t> int16(int i, int16_t fallback)
    {
        const auto n = number(i);
        if (!n)
            return std::nullopt;
        if (!*n)
            return fallback;
        const auto v = RunTime::cint(**n);
        if (!v)
            m_bad = true;
        return v;
    }

    std::optional<int32_t> int32(int i, int32_t fallback)
    {
        const auto n = number(i);
        if (!n)
            return std::nullopt;
        if (!*n)
            return fallback;
        const auto v = RunTime::clng(**n);
        if (!v)
            m_bad = true;
        return v;
    }

    std::optional<float> single(int i, float fallback)
    {
        const auto n = number(i);
        if (!n)
            return std::nullopt;
        if (!*n)
            return fallback;
        const double d = **n;
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            m_bad = true;
            return std::nullopt;
        }
        return static_cast<float>(d);
    }

private:
    // Outer nullopt: no such value on the line. Inner nullopt: not a number.
    std::optional<std::optional<double>> number(int i) const
    {
        const auto t = text(i);
        if (!t)
            return std::nullopt;
        return settingsNumber(*t);
    }

    const clsToken &m_tokens;
    int m_count;
    bool m_bad = false;
};

template <typename T>
void store(T &target, const std::optional<T> &value)
{
    if (value)
        target = *value;
}

QString stripApostrophes(const QString &name)
{
    if (name.size() >= 2 && name.startsWith(QLatin1Char('\'')) && name.endsWith(QLatin1Char('\'')))
        return name.mid(1, name.size() - 2);
    return name;
}

bool lettersOnly(const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')))
            return false;
    }
    return true;
}

// The password of the "QUARDO" line: the salted hash this program writes, or the
// scrambled password of older files, which is hashed here (and so stored as a hash at the
// next rewrite). An empty or unreadable value leaves the password as it is.
void readPassword(LineValues &values)
{
    const QString field = values.text(1).value_or(QString());
    if (PasswordHash::looksStored(field)) {
        const auto hash = PasswordHash::fromStored(field);
        if (hash)
            modMain::AccessPassword = *hash;
        else
            values.markBad();
        return;
    }
    if (field.isEmpty() || !lettersOnly(field)) {
        values.markBad();
        return;
    }
    const QString password = modMain::UnscrambleText(modMain::UnscrambleText(field));
    if (password.isEmpty()) {
        values.markBad();
        return;
    }
    modMain::AccessPassword = PasswordHash::fromPassword(password);
}

// Hands a "DEFAULTVALUE1"/"DEFAULTVALUE2" line to the handler and keeps its values for
// writing back. kinds: 'b' a Boolean, otherwise the fallback of a 16-bit value.
struct DefaultValueKind {
    bool boolean;
    int16_t fallback;
};

void readDefaultValues(LineValues &values, int line, const std::vector<DefaultValueKind> &kinds,
                       QStringList &kept)
{
    modMain::DefaultValues result;
    QStringList fields;
    for (size_t k = 0; k < kinds.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        result.push_back(kinds[k].boolean ? values.boolean(i) : values.int16(i, kinds[k].fallback));
        if (const auto t = values.text(i))
            fields << *t;
    }
    if (values.bad())
        return;
    kept = fields;
    if (const auto &handler = defaultValuesHandler()) {
        try {
            handler(line, result);
        } catch (const std::exception &) {
            // The default instrument refused a value; the rest of the file is still read.
        }
    }
}

void readLine(const clsToken &tokens)
{
    using namespace modMain;
    LineValues v(tokens);
    if (v.count() < 2)
        return;
    SettingsHost &host = CurrentSettingsHost();
    const QString key = tokens.Tokens(0).toUpper();

    if (key == QLatin1String("FACTORY RECORD SUFFIX")) {
        store(FactoryRecordSuffix, v.text(1));
    } else if (key == QLatin1String("EXECUTE COUNT")) {
        store(ExecuteCount, v.int32(1, 0));
    } else if (key == QLatin1String("SERIAL LOG FILE")) {
        SerialLogFile = RunTime::fromBool(v.text(1)->toUpper() == QLatin1String("ON"));
    } else if (key == QLatin1String("IRCOMM NUM")) {
        store(IrCommNum, v.int16(1, 4));
    } else if (key == QLatin1String("COMM SETTINGS")) {
        store(CommSettings, v.text(1));
    } else if (key == QLatin1String("COMM DEVICE")) {
        store(CommDevice, v.text(1));
    } else if (key == QLatin1String("TIMEOUT")) {
        store(CommTimeout, v.int16(1, 3));
    } else if (key == QLatin1String("RETRY")) {
        store(CommRetry, v.int16(1, 3));
    } else if (key == QLatin1String("DELAY")) {
        store(CommDelay, v.single(1, 0.0f));
    } else if (key == QLatin1String("AUTO LOAD MODE")) {
        const auto download = v.boolean(1);
        const auto removal = v.boolean(2);
        store(AutoDownload, download);
        store(AutoDataRemoval, removal);
    } else if (key == QLatin1String("FONT")) {
        const auto name = v.text(1);
        const auto size = v.single(2, 9.0f);
        const auto bold = v.boolean(3);
        const auto italic = v.boolean(4);
        const auto underline = v.boolean(5);
        // A font cannot have a size of 0 or below, nor one beyond any screen.
        if (size && !(*size > 0.0f && *size <= 2048.0f))
            v.markBad();
        if (v.bad())
            return;
        if (name)
            AppFont.name = stripApostrophes(*name);
        store(AppFont.size, size);
        if (bold)
            AppFont.setBold(RunTime::isTrue(*bold));
        if (italic)
            AppFont.italic = RunTime::isTrue(*italic);
        if (underline)
            AppFont.underline = RunTime::isTrue(*underline);
    } else if (key == QLatin1String("GRAPH COLOR")) {
        const auto scale = v.int32(1, 1);
        const auto back = v.int32(2, 15790320);
        const auto cursor = v.int32(3, 16728128);
        std::array<std::optional<int32_t>, 6> gases;
        for (int g = 0; g < 6; ++g)
            gases[static_cast<size_t>(g)] = v.int32(4 + g, 0);
        if (v.bad())
            return;
        if (scale)
            host.setGraphScaleColor(*scale);
        if (back)
            host.setGraphBackColor(*back);
        if (cursor)
            host.setGraphCursorColor(*cursor);
        for (size_t g = 0; g < gases.size(); ++g)
            store(GraphGasColors[g], gases[g]);
    } else if (key == QLatin1String("LIMITDAYS")) {
        store(LimitDays, v.int16(1, 0));
    } else if (key == QLatin1String("DEFAULTVALUE1")) {
        readDefaultValues(v, 1,
                          {{false, 90}, {false, 30}, {false, 8}, {false, 1}, {false, 5}, {true, 0}, {true, 0},
                           {false, 0}},
                          DefaultValue1Fields);
    } else if (key == QLatin1String("DEFAULTVALUE2")) {
        readDefaultValues(v, 2, {{false, 0}, {false, 0}, {false, 1}, {false, 1}, {false, 128}}, DefaultValue2Fields);
    } else if (key == QLatin1String("DATA SELECT")) {
        for (int i = 0; i < 3; ++i) {
            if (const auto ticked = v.boolean(i + 1))
                host.setLogGrouping(i, RunTime::isTrue(*ticked) ? 1 : 0);
        }
    } else if (key == QLatin1String("SIZE VALUES")) {
        const auto state = v.int16(1, 1);
        const auto width = v.single(2, 7680.0f);
        const auto height = v.single(3, 5760.0f);
        if (v.bad())
            return;
        // A state the window refuses leaves its state and size as they are.
        host.setWindowSize(state.value_or(host.WindowState()), width.value_or(host.WindowWidth()),
                           height.value_or(host.WindowHeight()));
    } else if (key == QLatin1String("PRT WIDTH")) {
        const auto data = v.single(1, 1.0f);
        const auto scale = v.single(2, 1.0f);
        if (v.bad())
            return;
        store(PrtDataLineWidth, data);
        store(PrtScaleLineWidth, scale);
    } else if (key == QLatin1String("QUARDO")) {
        readPassword(v);
    } else if (key == QLatin1String("COMPLETELY VIEW")) {
        store(CompletelyView, v.boolean(1));
    } else if (key == QLatin1String("COMPLETELY READ")) {
        store(CompletelyRead, v.boolean(1));
    } else if (key == QLatin1String("CSA LIMIT ENABLED")) {
        store(CsaLimitEnabled, v.boolean(1));
    } else if (key == QLatin1String("TREND SEARCH")) {
        const auto before = v.int16(1, 0);
        const auto after = v.int16(2, 0);
        if (v.bad())
            return;
        store(TrendSearchBefore, before);
        store(TrendSearchAfter, after);
    }
}

// ---------------------------------------------------------------- writing

// A text value as it may stand on a line: no TAB, line break or ";" (which would split or
// cut the line when it is read back).
QString lineSafe(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char('\t')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char(';'));
    return out;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString keyLine(const QString &key, const QStringList &values)
{
    return key + kTab + values.join(kTab);
}

QStringList settingsLines()
{
    using namespace modMain;
    const SettingsHost &host = CurrentSettingsHost();
    const auto num = [](qint64 v) { return QString::number(v); };
    const auto sng = [](float v) { return RunTime::singleText(v); };
    const auto b = [](int16_t v) { return boolText(RunTime::isTrue(v)); };
    const int32_t nextCount =
        ExecuteCount == std::numeric_limits<int32_t>::max() ? ExecuteCount : ExecuteCount + 1;

    QStringList lines;
    lines << QStringLiteral(";") << QStringLiteral(";            QUARDO Data logger program")
          << QStringLiteral(";      Last update = ") + RunTime::generalDate(RunTime::now())
          << QStringLiteral(";         Delimiter is tab,comma(,) character")
          << QStringLiteral(";           This file is changed set menu") << QStringLiteral(";")
          << QStringLiteral(";      Lines starting with ; are comments; keys are read in any letter case")
          << QStringLiteral(";") << QString();
    lines << keyLine(QStringLiteral("Execute Count"), {num(nextCount)})
          << keyLine(QStringLiteral("Serial Log File"),
                     {RunTime::isTrue(SerialLogFile) ? QStringLiteral("ON") : QStringLiteral("OFF")})
          << keyLine(QStringLiteral("IrCOMM Num"), {num(IrCommNum)})
          << keyLine(QStringLiteral("COMM Settings"), {lineSafe(CommSettings)})
          << keyLine(QStringLiteral("COMM Device"), {lineSafe(CommDevice)})
          << keyLine(QStringLiteral("Timeout"), {num(CommTimeout == 0 ? 3 : CommTimeout)})
          << keyLine(QStringLiteral("Retry"), {num(CommRetry == 0 ? 3 : CommRetry)})
          << keyLine(QStringLiteral("Delay"), {sng(CommDelay)}) << QString();
    lines << QStringLiteral(";") << QStringLiteral("; Formats =  Autoload enable, Auto remove data enable")
          << QStringLiteral(";") << keyLine(QStringLiteral("Auto Load Mode"), {b(AutoDownload), b(AutoDataRemoval)})
          << QString();
    lines << QStringLiteral(";")
          << QStringLiteral("; Formats = Name , Size , Bold , Italic , Underline (Font setting)") << QStringLiteral(";")
          << keyLine(QStringLiteral("Font"),
                     {QLatin1Char('\'') + lineSafe(AppFont.name) + QLatin1Char('\''), sng(AppFont.size),
                      boolText(AppFont.bold), boolText(AppFont.italic), boolText(AppFont.underline)})
          << QString();
    QStringList colors = {num(host.GraphScaleColor()), num(host.GraphBackColor()), num(host.GraphCursorColor())};
    for (int g = 0; g < 6; ++g)
        colors << num(GraphGasColors[static_cast<size_t>(g)]);
    lines << QStringLiteral(";")
          << QStringLiteral("; Formats = Scale , Back , Cursor (RGB) (Color datas), Gas1, Gas2, Gas3, Gas4, Gas5, Gas6")
          << QStringLiteral(";") << keyLine(QStringLiteral("Graph Color"), colors);
    lines << QStringLiteral(";") << keyLine(QStringLiteral("LimitDays"), {num(LimitDays)});
    lines << QStringLiteral("; ") << QStringLiteral("; Format = SerialNo,StationID,UserID")
          << keyLine(QStringLiteral("Data Select"),
                     {boolText(host.LogGrouping(0) == 1), boolText(host.LogGrouping(1) == 1),
                      boolText(host.LogGrouping(2) == 1)})
          << QString();
    lines << QStringLiteral(";") << QStringLiteral("; Formats = Form status , Form width , Form height (Twips value)")
          << QStringLiteral(";")
          << keyLine(QStringLiteral("Size Values"),
                     {num(host.WindowState()), sng(host.WindowWidth()), sng(host.WindowHeight())})
          << QString();
    lines << QStringLiteral(";") << QStringLiteral("; Formats = Printing Data Line Width, Printing Scale Line Width")
          << QStringLiteral(";") << keyLine(QStringLiteral("Prt Width"), {sng(PrtDataLineWidth), sng(PrtScaleLineWidth)})
          << QString();
    lines << QStringLiteral(";") << QStringLiteral("; Format = True or False") << QStringLiteral(";")
          << keyLine(QStringLiteral("Completely View"), {b(CompletelyView)}) << QString();
    lines << QStringLiteral(";") << QStringLiteral("; ; Format = Before Event , After Event") << QStringLiteral(";")
          << keyLine(QStringLiteral("Trend Search"), {num(TrendSearchBefore), num(TrendSearchAfter)}) << QString();
    lines << QStringLiteral(";") << keyLine(QStringLiteral("Completely Read"), {b(CompletelyRead)});
    lines << QStringLiteral(";") << keyLine(QStringLiteral("CSA Limit Enabled"), {b(CsaLimitEnabled)});

    // Lines edited only by hand go back as they were read.
    QStringList byHand;
    if (!FactoryRecordSuffix.isEmpty())
        byHand << keyLine(QStringLiteral("FACTORY RECORD SUFFIX"), {lineSafe(FactoryRecordSuffix)});
    if (!DefaultValue1Fields.isEmpty())
        byHand << keyLine(QStringLiteral("DEFAULTVALUE1"), DefaultValue1Fields);
    if (!DefaultValue2Fields.isEmpty())
        byHand << keyLine(QStringLiteral("DEFAULTVALUE2"), DefaultValue2Fields);
    if (!byHand.isEmpty())
        lines << QStringLiteral(";") << QStringLiteral("; Values edited by hand") << byHand;

    lines << QStringLiteral(";") << keyLine(QStringLiteral("QUARDO"), {AccessPassword.toStored()});
    return lines;
}

} // namespace

namespace modMain {

void SetDefaultValuesHandler(DefaultValuesHandler handler)
{
    defaultValuesHandler() = std::move(handler);
}

void SetSettingsHost(SettingsHost *host)
{
    g_host = host;
}

SettingsHost &CurrentSettingsHost()
{
    return g_host ? *g_host : builtInHost();
}

QString SettingsFilePath()
{
    return DataFolder::filePath(QStringLiteral("QUARDO.ini"));
}

void ReadSettings()
{
    QFile file(SettingsFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString content = settingsText(file.readAll());
    file.close();

    clsToken tokens;
    tokens.ClearComments();
    tokens.ClearDelimiters();
    tokens.ClearStrings();
    tokens.AddComments(QStringLiteral(";"));
    tokens.AddDelimiters(QStringLiteral("\t"));

    // CR LF, LF alone and CR alone all end a line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    for (const QString &line : content.split(lineEnd)) {
        tokens.setSource(line);
        readLine(tokens);
    }
}

bool WriteSettings(QString *errorText)
{
    // Every line is formed before the file is touched, so nothing can fail half-way
    // through the file.
    const QStringList lines = settingsLines();
    // UTF-8, so that a text of any language comes back as it was held.
    QByteArray bytes = lines.join(QStringLiteral("\r\n")).toUtf8();
    bytes += "\r\n";

    // Written whole or not at all: a full disk takes part of the write and refuses the rest,
    // which gives the system's reason, and the old file stays as it was.
    WholeFile file(SettingsFilePath());
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok && errorText)
        *errorText = file.errorString();
    return ok;
}

void CopyDisplaySettings()
{
    const SettingsHost &host = CurrentSettingsHost();
    const FontSettings font = host.SetPageFont();
    AppFont.name = font.name;
    AppFont.size = font.size;
    AppFont.setBold(font.bold);
    AppFont.italic = font.italic;
    AppFont.underline = font.underline;
    for (int g = 0; g < 6; ++g)
        GraphGasColors[static_cast<size_t>(g)] = host.SetPageGraphColor(g);
}

} // namespace modMain
