#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// A stored log as the Data page knows it: its kind (a LogDataType code) and its Log_head key.
// The page's list keys the log's item by the number, a blank and the kind's item letter ("20 K"
// is the alarm trend stored under 20). The selected log is one too; LogKey{} names no log.
struct LogKey {
    int16_t kind = 0;
    int32_t seqNo = 0;

    bool isNone() const { return kind == 0; }
    bool operator==(const LogKey &) const = default;

    // The list key of the log; "" for none or a kind that is never stored.
    QString text() const;

    // The log a list key names: the number as text() writes it (digits without a leading zero,
    // at most the largest key), one blank and the item letter of a kind that is stored. nullopt
    // for anything else: a folder's key, an unknown letter or the reserved one, a missing,
    // signed or fractional number, blanks around it, more words.
    static std::optional<LogKey> parse(const QString &key);
};
