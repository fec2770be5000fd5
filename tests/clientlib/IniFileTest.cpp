#include "clientlib/IniFile.h"

#include "platform/Paths.h"
#include "support/Files.h"
#include "support/Testing.h"

namespace {

IniFile opened(const QString& path, const QString& section) {
    IniFile ini;
    ini.Load(path);
    ini.SelectSection(section);
    return ini;
}

TEST(IniFile, ReadsValuesAndFreeTextAsTheyStand) {
    const QString path = writeFile(testPath("media.ini"), "\xEF\xBB\xBF[BOOKING]\n"
                                                          "; Heading=Not this\n"
                                                          " Heading = Films, tapes; a=b \n"
                                                          "PatronLabel=\"Patron: \"\n"
                                                          "Empty=\n"
                                                          "\n"
                                                          "[Notes]\n"
                                                          "Type a note, if you wish.\n"
                                                          "Then choose Next.\n");
    const IniFile booking = opened(path, "booking");
    EXPECT_EQ(booking.SectionKeys(), (QStringList{"Heading", "PatronLabel", "Empty"}));
    EXPECT_EQ(booking.ReadValue("HEADING"), "Films, tapes; a=b");
    EXPECT_EQ(booking.ReadValue("PatronLabel"), "Patron: ");
    EXPECT_EQ(booking.ReadValue("Empty", "fallback"), "");
    EXPECT_EQ(booking.ReadValue("Missing", "fallback"), "fallback");
    EXPECT_EQ(opened(path, "Notes").SectionText(),
              (QStringList{"Type a note, if you wish.", "Then choose Next."}));
}

TEST(IniFile, WritingChangesOneLineAndKeepsWhatWasEditedMeanwhile) {
    const struct {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"[listbar]\nlastview = 1\nOther=2\n", "[listbar]\nLastView=7\nOther=2\n"},
        {"[ListBar]\nA=1\n\n; Prints\n[B]\nLastView=1\n",
         "[ListBar]\nA=1\nLastView=7\n\n; Prints\n[B]\nLastView=1\n"},
        {"[B]\r\nHeading=M\xE9"
         "dia",
         "[B]\r\nHeading=M\xE9"
         "dia\r\n\r\n[ListBar]\r\nLastView=7\r\n"},
    };
    for (const auto& [before, after] : cases) {
        const QString path = writeFile(testPath("media.ini"), "[Old]\n");
        IniFile ini = opened(path, "ListBar");
        writeFile(path, before);
        EXPECT_TRUE(ini.WriteValue("LastView", "7"));
        EXPECT_EQ(readFile(path), after);
    }
}

TEST(IniFile, ABareNameLiesInTheSettingsFolder) {
    EXPECT_TRUE(opened("media.ini", "ListBar").WriteValue("LastView", "7"));
    EXPECT_EQ(readFile(configFolder() + "/media.ini"), "[ListBar]\nLastView=7\n");
}

TEST(IniFile, ADamagedOrUnwritableFileStopsNothing) {
    const QString damaged = writeFile(testPath("media.ini"), QByteArray("[BOOK\0\xff\n=\n]\n[", 13));
    EXPECT_EQ(opened(damaged, "BOOKING").ReadValue("Heading", "fallback"), "fallback");
    EXPECT_FALSE(opened(damaged + "/below a file.ini", "ListBar").WriteValue("LastView", "7"));
    EXPECT_FALSE(IniFile().WriteValue("LastView", "7"));
}

} // namespace
