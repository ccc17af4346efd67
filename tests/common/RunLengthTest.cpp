#include "RunLength.h"

#include <gtest/gtest.h>

namespace {

struct RunLengthCase {
    const char *name;
    QString packed;
    QString words;
    bool wellFormed;
};

class RunLength : public ::testing::TestWithParam<RunLengthCase>
{
};

TEST_P(RunLength, Unpacks)
{
    const RunLengthCase &c = GetParam();
    bool sound = !c.wellFormed;
    EXPECT_EQ(modRunLength::DecodeRunLength(c.packed, &sound), c.words);
    EXPECT_EQ(sound, c.wellFormed);
}

const RunLengthCase Cases[] = {
    // "C" sets the count 3; "#" and "$" are the bytes D1 and 01.
    {"CountOfOneCharacter", "C#$", "D101D101D101", true},
    // "0" "?" is the byte 0F, "1" ":" the byte 1A.
    {"DigitPairs", "0?1:", "0F1A", true},
    {"ShortBytes", "!\"%&'$", "00FF0203FE01", true},
    {"CountResetsAfterEachWord", "B!!\"\"", "00000000FFFF", true},
    // Two count characters: (65 - 64) x 64 + (66 - 64) = 66 repetitions.
    {"CountOfTwoCharacters", "AB!\"", QString("00FF").repeated(66), true},
    // A count of 0 swallows the next word only.
    {"CountZeroDropsTheNextWord", "@!!$$", "0101", true},
    // Blanks, "(" to "/" and characters below 32 or above 127 stand for nothing.
    {"OtherCharactersSkipped", " !\n(!)*+,-./\u00e9", "0000", true},
    // A digit character without a second one is skipped on its own.
    {"LoneDigitSkipped", "0!!", "0000", false},
    {"DigitThenCountCharacter", "0A!!", "0000", false},
    // Half a word at the end is dropped and reported.
    {"HalfWordAtTheEnd", "!!!", "0000", false},
    {"Empty", "", "", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, RunLength, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<RunLengthCase> &info) { return info.param.name; });

} // namespace
