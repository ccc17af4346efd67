#include "IntervalTrendTable.h"

#include "DataColor.h"
#include "GasTitles.h"
#include "GridModel.h"
#include "InterfaceTexts.h"
#include "LogHeadRow.h"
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

constexpr int IntervalCols = 8;
constexpr int32_t HiddenFailure = -137;

using GasFields = TrendCellRules::GasFields;
// A row's gas texts as numbers of the table's distinct texts: equal numbers, equal texts.
using TextIds = std::array<int32_t, LogHeadRow::GasCount>;

struct Row
{
    int32_t order = 0; // as getOrder answers it: value row order - 1, or event row -order - 1
    TextIds texts{};
    std::array<int32_t, LogHeadRow::GasCount> colours{};
};

int32_t eventCode(const QVariant &v)
{
    return v.isValid() ? int32_t(v.toFloat()) : int32_t(modGasCommon::ReadingCode::NoValue);
}

// The walk over the record's rows in time order, building the rows the table shows.
//
// A log of tens of thousands of samples repeats few readings: each distinct text is made and
// kept once, and the rows hold its number, so comparing a row with the last one shown and
// writing it into the grid copies no text.
class Walk
{
public:
    Walk(clsInterval &record, const Options &options,
         const std::array<QString, LogHeadRow::GasCount> &heading)
        : m_record(record), m_options(options)
    {
        for (int16_t g = 0; g < LogHeadRow::GasCount; ++g) {
            m_gases[size_t(g)] = GasFields::of(record, g);
            m_lastWritten[size_t(g)] = idOf(heading[size_t(g)]);
        }
        m_rows.reserve(size_t(record.DataCount() + record.EventCount()));
    }

    void run()
    {
        m_record.setgetOrder(0);
        for (int32_t k = m_record.getOrder(); k != 0; k = m_record.getOrder()) {
            if (k > 0)
                sample(k);
            else
                event(k);
        }
    }

    const std::vector<Row> &rows() const { return m_rows; }
    const QString &text(int32_t id) const { return m_texts[size_t(id)]; }
    int32_t leftOut() const { return m_leftOut; }

private:
    int32_t idOf(const QString &text)
    {
        const auto it = m_ids.constFind(text);
        if (it != m_ids.constEnd())
            return it.value();
        const auto id = int32_t(m_texts.size());
        m_texts.push_back(text);
        m_ids.insert(text, id);
        return id;
    }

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

    void sample(int32_t order)
    {
        if (m_options.eventOnly)
            return;
        const int32_t i = order - 1;
        Row row;
        row.order = order;
        for (int16_t g = 0; g < LogHeadRow::GasCount; ++g)
            row.texts[size_t(g)] = readingText(g, m_record.GasReading(g, i));
        const bool changed = row.texts != m_lastWritten;
        const bool kept = i == 0 || i == m_record.DataCount() - 1 || changed;
        if (changed)
            writeHeldSample();
        if (kept || !m_options.condensed)
            write(row);
        else
            ++m_leftOut;
        m_previous = row;
        m_previousKept = kept;
    }

    // A gas's reading text in the running unit, made once per distinct reading.
    int32_t readingText(int16_t g, float reading)
    {
        const quint64 key = (quint64(quint16(static_cast<int16_t>(m_unit))) << 32) | std::bit_cast<quint32>(reading);
        QHash<quint64, int32_t> &cache = m_readings[size_t(g)];
        const auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return it.value();
        const int32_t id = idOf(TrendCellRules::readingCell(m_gases[size_t(g)], reading, true,
                                                            TrendCellRules::GasName::Passed, m_unit));
        cache.insert(key, id);
        return id;
    }

    void event(int32_t order)
    {
        const int32_t j = -order - 1;
        std::array<int32_t, LogHeadRow::GasCount> codes{};
        bool hidden = false;
        bool real = false;
        for (int16_t g = 0; g < LogHeadRow::GasCount; ++g) {
            const int32_t code = eventCode(m_record.GasEvent(g, j));
            codes[size_t(g)] = code;
            if (const auto unit = modGasCommon::CombustibleUnitOfCode(code)) {
                m_unit = *unit;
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
        row.order = order;
        for (int16_t g = 0; g < LogHeadRow::GasCount; ++g) {
            const int32_t code = codes[size_t(g)];
            QString text = modGasCommon::ReadingText(float(code), m_gases[size_t(g)].decimals);
            if (code < modGasCommon::ReadingCode::NoValue) {
                row.colours[size_t(g)] = GetDataColor(code, 0);
                if (text.isEmpty())
                    text = QStringLiteral("-----");
            }
            row.texts[size_t(g)] = idOf(text);
        }
        write(row);
    }

    clsInterval &m_record;
    const Options &m_options;
    std::array<GasFields, LogHeadRow::GasCount> m_gases;
    std::array<QHash<quint64, int32_t>, LogHeadRow::GasCount> m_readings;
    std::vector<QString> m_texts;
    QHash<QString, int32_t> m_ids;
    std::vector<Row> m_rows;
    TextIds m_lastWritten{};
    Row m_previous;
    bool m_previousKept = true;
    modGasCommon::CombustibleUnit m_unit = modGasCommon::CombustibleUnit::Lel;
    int32_t m_leftOut = 0;
};

} // namespace

void fill(GridModel &browse, GridModel &summary, clsInterval &record, const Options &options)
{
    browse.clear();
    browse.setCols(IntervalCols);
    browse.setRows(1);
    std::array<QString, LogHeadRow::GasCount> heading;
    QVariantList header{modMain::LoadText(Text::Number), modMain::LoadText(Text::DateTime)};
    for (int16_t g = 0; g < LogHeadRow::GasCount; ++g) {
        heading[size_t(g)] = modGasCommon::GasTitle(record, g, true, false);
        header << heading[size_t(g)];
    }
    SetGridRow(browse, 0, 0, false, header);

    Walk walk(record, options, heading);
    walk.run();

    const std::vector<Row> &rows = walk.rows();
    browse.setRows(int(rows.size()) + 1);
    // The row numbers and dates are made for the rows drawn (or read) only: the cells of the
    // first two columns take them from the row, the date from the row's value.
    std::array<QString, IntervalCols> cells;
    for (size_t n = 0; n < rows.size(); ++n) {
        const Row &row = rows[n];
        const int r = int(n) + 1;
        const QDateTime date = row.order > 0 ? record.DateTimes(row.order - 1) : record.EventDateTimes(-row.order - 1);
        for (int g = 0; g < LogHeadRow::GasCount; ++g)
            cells[size_t(g) + 2] = walk.text(row.texts[size_t(g)]);
        browse.setRowTexts(r, cells);
        for (int g = 0; g < LogHeadRow::GasCount; ++g)
            if (row.colours[size_t(g)] != 0)
                browse.setBackColor(r, g + 2, row.colours[size_t(g)]);
        browse.setRowValue(r, date);
    }
    browse.setTextSource(0, 1, [](int r) { return QString::number(r); });
    browse.setTextSource(1, 1, [&browse](int r) { return RunTime::generalDate(browse.rowValue(r).toDateTime()); });

    // The count of rows the table holds without "Event Only", for the summary and the export.
    if (summary.rows() > 6)
        SetGridRow(
            summary, 6, 0, true,
            {modMain::LoadText(Text::DataCount), record.EventCount() + record.DataCount() - walk.leftOut()});

    browse.setAllColsAlignment(GridModel::Align::Centre);
    browse.setColAlignment(1, GridModel::Align::Left);
    browse.setCellAlignment(0, 0, 0, IntervalCols - 1, GridModel::Align::Centre);
    if (browse.rows() <= EventCellPassLimit || options.condensed)
        for (int r = 1; r < browse.rows(); ++r)
            for (int c = 0; c < IntervalCols; ++c)
                if (browse.backColor(r, c) != 0)
                    browse.setCellAlignment(r, c, r, c, GridModel::Align::Left);
}

} // namespace IntervalTrendTable
