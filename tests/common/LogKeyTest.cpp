#include "LogDataType.h"
#include "LogKey.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Every kind of stored log as the Data page's list keys it, and the keys that name no log:
// the tree's folders, and keys the list never writes.
TEST(LogKey, ParsesTheKeysTheListWritesAndRefusesEveryOther)
{
    const struct {
        const char *key;
        std::optional<LogKey> log;
    } cases[] = {
        {"1 G", LogKey{LogDataType::IntervalTrend, 1}},
        {"12 a", LogKey{LogDataType::BarHoleTrend, 12}},
        {"20 K", LogKey{LogDataType::AlarmTrend, 20}},
        {"3 H", LogKey{LogDataType::CalibrationHistory, 3}},
        {"40000 V", LogKey{LogDataType::AlarmEvents, 40000}},
        {"6 W", LogKey{LogDataType::TroubleEvents, 6}},
        {"7 P", LogKey{LogDataType::PowerEvents, 7}},
        {"0 G", LogKey{LogDataType::IntervalTrend, 0}},
        {"2147483647 K", LogKey{LogDataType::AlarmTrend, 2147483647}},
        // Folders: the root, a grouping folder (its path holds blanks and U+001F), a kind folder.
        {"0 #", std::nullopt},
        {"A1234   \x1f" "05/16 M", std::nullopt},
        {"05/16 A", std::nullopt},
        {"12 A", std::nullopt},
        // Letters of no stored log: the reserved one, an unknown one, the wrong case.
        {"7 Q", std::nullopt},
        {"12 Z", std::nullopt},
        {"12 k", std::nullopt},
        {"12 g", std::nullopt},
        // Numbers the list never writes.
        {"x G", std::nullopt},
        {" G", std::nullopt},
        {"-5 G", std::nullopt},
        {"+5 G", std::nullopt},
        {"2.5 K", std::nullopt},
        {"012 K", std::nullopt},
        {"2147483648 K", std::nullopt},
        {"99999999999999999999 K", std::nullopt},
        {"\xef\xbc\x91\xef\xbc\x92 K", std::nullopt}, // full-width digits
        // Blanks and words around it.
        {"", std::nullopt},
        {"K", std::nullopt},
        {"12K", std::nullopt},
        {"12  K", std::nullopt},
        {" 12 K", std::nullopt},
        {"12 K ", std::nullopt},
        {"12 GG", std::nullopt},
        {"1 2 G", std::nullopt},
        {"12\tK", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        const QString key = QString::fromUtf8(c.key);
        const std::optional<LogKey> log = LogKey::parse(key);
        EXPECT_EQ(log, c.log);
        if (log) {
            EXPECT_EQ(log->text(), key) << "written back as it was read";
        }
    }
}

TEST(LogKey, WritesTheListKeyOfEveryStoredKindOnly)
{
    for (const LogDataType::Kind &kind : LogDataType::treeKinds()) {
        SCOPED_TRACE(kind.code);
        const LogKey log{kind.code, 305};
        if (LogDataType::isStored(kind.code)) {
            EXPECT_EQ(log.text(), QStringLiteral("305 ") + kind.itemLetter);
            EXPECT_EQ(LogKey::parse(log.text()), log);
        } else {
            EXPECT_EQ(log.text(), QString());
        }
    }
    EXPECT_TRUE(LogKey{}.isNone());
    EXPECT_EQ(LogKey{}.text(), QString());
    EXPECT_EQ((LogKey{LogDataType::LatestCalibrationList, 1}.text()), QString());
}

} // namespace
