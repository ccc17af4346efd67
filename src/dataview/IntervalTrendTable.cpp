#include "IntervalTrendTable.h"

#include "DataColor.h"
#include "GasTitles.h"
#include "GridModel.h"
#include "InterfaceTexts.h"
#include "ProgramValues.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "SetGridRow.h"
#include "TrendCellRules.h"
#include "clsInterval.h"

#include <QHash>

#include <array>
#include <bit>
#include <vector>

namespace IntervalTrendTable {

namespace {

constexpr int GasCount = 6;
constexpr int Cols = 8;
constexpr int32_t HiddenFailure = -137;

using Texts = std::array<QString, GasCount>;
using GasFields = TrendCellRules::GasFields;

struct Row
{
    QDateTime date;
    Texts texts;
    std::array<int32_t, GasCount> colours{};
};

bool isUnitCode(int32_t code)
{
    return code == modGasCommon::ReadingCode::UnitLel || code == modGasCommon::ReadingCode::UnitPpm
           || code == modGasCommon::ReadingCode::UnitVol;
}

int32_t eventCode(const QVariant &v)
{
    return v.isValid() ? int32_t(v.toFloat()) : int32_t(modGasCommon::ReadingCode::NoValue);
}

// The walk over the record's rows in time order, building the rows the table shows.
class Walk
{
public:
    Walk(clsInterval &record, const Options &options, const Texts &heading)
        : m_record(record), m_options(options), m_lastWritten(heading)
    {
        for (int16_t g = 0; g < GasCount; ++g)
            m_gases[size_t(g)] = GasFields::of(record, g);
        m_rows.reserve(size_t(record.DataCount() + record.EventCount()));
    }

    void run()
    {
        m_record.setgetOrder(0);
        for (int32_t k = m_record.getOrder(); k != 0; k = m_record.getOrder()) {
            if (k > 0)
                sample(k - 1);
            else
                event(-k - 1);
        }
    }

    const std::vector<Row> &rows() const { return m_rows; }
    int32_t leftOut() const { return m_leftOut; }

private:
    void write(const Row &row)
    {
        m_rows.push_back(row);
        m_lastWritten = row.texts;
    }

    // In the condensed table a sample left out is shown after all when the next row differs.
    void writeHeldSample()
    {
        if (m_options.condensed && !m_previousKept) {
            write(m_previous);
            --m_leftOut;
        }
    }

    void sample(int32_t i)
    {
        if (m_options.eventOnly)
            return;
        Row row;
        row.date = m_record.DateTimes(i);
        for (int16_t g = 0; g < GasCount; ++g)
            row.texts[size_t(g)] = readingText(g, m_record.GasValue(g, i).toFloat());
        const bool changed = row.texts != m_lastWritten;
        const bool kept = i == 0 || i == m_record.DataCount() - 1 || changed;
        if (changed)
            writeHeldSample();
        if (kept || !m_options.condensed)
            write(row);
        else
            ++m_leftOut;
        m_previous = std::move(row);
        m_previousKept = kept;
    }

    // A gas's reading text in the running unit; a log repeats few readings, so each is made once.
    QString readingText(int16_t g, float reading)
    {
        const quint64 key = (quint64(quint16(m_unit)) << 32) | std::bit_cast<quint32>(reading);
        QHash<quint64, QString> &cache = m_texts[size_t(g)];
        const auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return it.value();
        const QString text = TrendCellRules::readingCell(m_gases[size_t(g)], reading, true,
                                                         TrendCellRules::GasName::Passed, m_unit);
        cache.insert(key, text);
        return text;
    }

    void event(int32_t j)
    {
        std::array<int32_t, GasCount> codes{};
        bool hidden = false;
        bool real = false;
        for (int16_t g = 0; g < GasCount; ++g) {
            const int32_t code = eventCode(m_record.GasEvent(g, j));
            codes[size_t(g)] = code;
            if (isUnitCode(code)) {
                m_unit = int16_t(code);
                hidden = true;
            } else if (code == HiddenFailure) {
                hidden = hidden || modMain::DebugMode == 0;
            } else if (code < modGasCommon::ReadingCode::NoValue) {
                real = true;
            }
        }
        if (hidden && !real) {
            ++m_leftOut;
            return;
        }
        writeHeldSample();
        m_previousKept = true;

        Row row;
        row.date = m_record.EventDateTimes(j);
        for (int16_t g = 0; g < GasCount; ++g) {
            const int32_t code = codes[size_t(g)];
            QString text = modGasCommon::ReadingText(float(code), m_gases[size_t(g)].decimals);
            if (code < modGasCommon::ReadingCode::NoValue) {
                row.colours[size_t(g)] = GetDataColor(code, 0);
                if (text.isEmpty())
                    text = QStringLiteral("-----");
            }
            row.texts[size_t(g)] = text;
        }
        write(row);
    }

    clsInterval &m_record;
    const Options &m_options;
    std::array<GasFields, GasCount> m_gases;
    std::array<QHash<quint64, QString>, GasCount> m_texts;
    std::vector<Row> m_rows;
    Texts m_lastWritten;
    Row m_previous;
    bool m_previousKept = true;
    int16_t m_unit = modGasCommon::ReadingCode::UnitLel;
    int32_t m_leftOut = 0;
};

} // namespace

void fill(GridModel &browse, GridModel &summary, clsInterval &record, const Options &options)
{
    browse.clear();
    browse.setCols(Cols);
    browse.setRows(1);
    Texts heading;
    QVariantList header{modMain::LoadText(5620), modMain::LoadText(5621)};
    for (int16_t g = 0; g < GasCount; ++g) {
        heading[size_t(g)] = modGasCommon::GasTitle(record, g, true, false);
        header << heading[size_t(g)];
    }
    SetGridRow(browse, 0, 0, false, header);

    Walk walk(record, options, heading);
    walk.run();

    const std::vector<Row> &rows = walk.rows();
    browse.setRows(int(rows.size()) + 1);
    for (size_t n = 0; n < rows.size(); ++n) {
        const Row &row = rows[n];
        const int r = int(n) + 1;
        QVariantList values{r, RunTime::generalDate(row.date)};
        for (const QString &text : row.texts)
            values << text;
        SetGridRow(browse, r, 0, false, values);
        for (int g = 0; g < GasCount; ++g)
            if (row.colours[size_t(g)] != 0)
                browse.setBackColor(r, g + 2, row.colours[size_t(g)]);
        browse.setRowValue(r, row.date);
    }

    // The count of rows the table holds without "Event Only", for the summary and the export.
    if (summary.rows() > 6)
        SetGridRow(summary, 6, 0, true,
                   {modMain::LoadText(5611), record.EventCount() + record.DataCount() - walk.leftOut()});

    browse.setAllColsAlignment(GridModel::Align::Centre);
    browse.setColAlignment(1, GridModel::Align::Left);
    browse.setCellAlignment(0, 0, 0, Cols - 1, GridModel::Align::Centre);
    if (browse.rows() <= EventCellPassLimit || options.condensed)
        for (int r = 1; r < browse.rows(); ++r)
            for (int c = 0; c < Cols; ++c)
                if (browse.backColor(r, c) != 0)
                    browse.setCellAlignment(r, c, r, c, GridModel::Align::Left);
}

} // namespace IntervalTrendTable
