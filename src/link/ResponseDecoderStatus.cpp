// Status values of the settings read (ROM number, check sum text, analog values, clock)
// and the result and ready polls of the calibration and maintenance commands.

#include "ResponseDecoder.h"

#include "CommandFrame.h"
#include "ReplyFields.h"
#include "RunTime.h"
#include "clsInstrument.h"

#include <optional>

namespace {

// The instrument clock "YYMMDDhhnnss" as a date in 2000 to 2099; nullopt for any text
// that is not a valid date and time.
std::optional<QDateTime> clockDate(const QString &field)
{
    if (field.size() != 12)
        return std::nullopt;
    int parts[6];
    for (int k = 0; k < 6; ++k) {
        const QChar a = field.at(2 * k);
        const QChar b = field.at(2 * k + 1);
        // isDigit alone would also pass digits of other scripts; their codes all lie above '9', so
        // the second test leaves only '0' to '9'.
        if (!a.isDigit() || !b.isDigit() || a.unicode() > '9' || b.unicode() > '9')
            return std::nullopt;
        parts[k] = (a.unicode() - '0') * 10 + (b.unicode() - '0');
    }
    const QDate date(2000 + parts[0], parts[1], parts[2]);
    const QTime time(parts[3], parts[4], parts[5]);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

// Registers the handlers of the status reads and of the result and ready polls. The polls write to
// decoder members rather than to the instrument.
void ResponseDecoder::addStatusBranches()
{
    setBranch("VP,R", [this](const ReplyFields &r, bool &accepted) {
        // A non-numeric field leaves the reply untaken; the ROM number is read with decLong.
        if (!r.numeric(0))
            return;
        instrument().setRomNumber(r.decLong(0));
        accepted = true;
    });
    setBranch("VS,R", [this](const ReplyFields &r, bool &accepted) {
        if (!r.hexNumeric(0))
            return;
        // After the hex test, the check sum is kept as text.
        instrument().setSUM(r.text(0));
        accepted = true;
    });
    // Raw analog values: 14 in the first reply, 12 more in the second.
    for (const auto &[head, first, count] : {std::tuple{"HA,R", 0, 14}, std::tuple{"H2,R", 14, 12}}) {
        // The init-captures copy first and count, since the loop's structured bindings are gone
        // once the loop ends. HA fills analog values 0 to 13 and H2 fills 14 to 25.
        setBranch(head, [this, first = first, count = count](const ReplyFields &r, bool &accepted) {
            // A count mismatch here is a response error, not a format error.
            if (r.count() != count) {
                responseError();
                return;
            }
            clsInstrument &in = instrument();
            for (int k = 0; k < count; ++k)
                in.setAnalogValue(int16_t(first + k), r.hex(k));
            accepted = true;
        });
    }
    setBranch("HC,R", [this](const ReplyFields &r, bool &accepted) {
        const QString field = r.text(0);
        // A field that is not twelve characters long is dropped without notice. A twelve-character
        // field that is not a date records the head in FailLine and is logged, and is not accepted
        // either.
        if (field.size() != 12)
            return;
        clsInstrument &in = instrument();
        const std::optional<QDateTime> date = clockDate(field);
        if (!date) {
            in.setFailLine(QString::fromLatin1(r.head()));
            log(QStringLiteral("<<< improper date at HC >>> ") + field);
            return;
        }
        in.setSysDate(*date);
        // Computer time minus instrument time, in days.
        in.setSysDateOffset(RunTime::toOleDate(RunTime::now()) - RunTime::toOleDate(*date));
        accepted = true;
    });

    // ---- result polls: SUB means the instrument is still working ----
    for (const auto &[head, span] : {std::pair{"SZ,C", false}, std::pair{"S2,C", true}}) {
        setBranch(head, [this, span = span](const ReplyFields &r, bool &accepted) {
            QString result;
            // Seven fields are joined into one result text. A SUB reply with another count stores
            // an empty result; anything else is a response error.
            if (r.count() == 7)
                result = r.fields().join(QString());
            else if (r.marker() != CommandFrame::SUB) {
                responseError();
                return;
            }
            (span ? m_spanResult : m_zeroResult) = result;
            accepted = true;
        });
    }
    setBranch("S1,C", [this](const ReplyFields &r, bool &accepted) {
        // Only a trimmed first field of seven characters counts as a result; a SUB reply clears
        // the result.
        const QString trimmed = RunTime::trim(r.text(0));
        if (trimmed.size() == 7)
            m_spanResult = trimmed;
        else if (r.marker() == CommandFrame::SUB)
            m_spanResult.clear();
        else {
            responseError();
            return;
        }
        accepted = true;
    });
    setBranch("UX,C", [this](const ReplyFields &r, bool &accepted) {
        // SUB clears the status; a one-field reply stores its marker character as the status.
        if (r.marker() == CommandFrame::SUB)
            m_defaultStatus.clear();
        else if (r.count() == 1)
            m_defaultStatus = QString(QLatin1Char(r.marker()));
        else {
            responseError();
            return;
        }
        accepted = true;
    });
    setBranch("BP,R", [this](const ReplyFields &, bool &accepted) {
        // BP,R sets m_instrumentReady and BP,A clears it; neither one reads fields.
        m_instrumentReady = true;
        accepted = true;
    });
    setBranch("BP,A", [this](const ReplyFields &, bool &accepted) {
        m_instrumentReady = false;
        accepted = true;
    });
}
