#include "platform/Settings.h"

#include "platform/Paths.h"
#include "support/Files.h"
#include "support/Testing.h"

namespace {

Settings preferences() {
    return Settings("QuorvelMedia", "Preferences");
}

QString settingsFile() {
    return configFolder() + "/QuorvelMedia.conf";
}

TEST(Settings, OddNamesAndValuesSurviveTheFile) {
    const QList<std::pair<QString, QString>> values{
        {"Delivery Room/Pickup Location", "8|1|8|2800"},
        {"Delivery Room", "a, b"},
        {"Confirmation #", " \"Häxan\" ; = "},
        {"Sound1", "C:\\Sounds\\tada.wav"},
        {"Background", ""},
        {"Marker", "@Invalid()"},
    };
    for (const auto& [name, value] : values)
        preferences().setText(name, value);

    // Under another name, nothing of the file can come from memory.
    writeFile(configFolder() + "/Copy.conf", readFile(settingsFile()));
    for (const auto& [name, value] : values)
        EXPECT_EQ(Settings("Copy", "PREFERENCES").text(name.toUpper(), "missing"), value);
    EXPECT_EQ(Settings("Copy", "admin").text("Sound1", "missing"), "missing");
}

TEST(Settings, WhatDoesNotReadAsItsKindGivesTheFallback) {
    const struct {
        const char* stored;
        std::optional<int> number;
        std::optional<bool> flag;
    } cases[] = {{"12", 12, true},     {"0", 0, false}, {"-1", -1, true},    {"TRUE", {}, true},
                 {"False", {}, false}, {"", {}, {}},    {"rubbish", {}, {}}, {"99999999999", {}, true}};
    Settings settings = preferences();
    for (const auto& [stored, number, flag] : cases) {
        settings.setText("Value", stored);
        EXPECT_EQ(settings.number("Value", 7), number.value_or(7)) << stored;
        for (const bool fallback : {false, true})
            EXPECT_EQ(settings.flag("Value", fallback), flag.value_or(fallback)) << stored;
    }
}

TEST(Settings, ADamagedFileGivesFallbacksAndTakesNewValues) {
    writeFile(settingsFile(), QByteArrayLiteral("\xff\xfe[preferences\n\0\0view==\"\n[[\x80"));
    EXPECT_EQ(preferences().number("View", 15), 15);

    preferences().setNumber("View", 3);
    EXPECT_TRUE(readFile(settingsFile()).contains("view=3"));
}

TEST(Settings, AFileThatCannotBeWrittenKeepsValuesForThisRun) {
    writeFile(configFolder(), "a file where the folder should be");
    preferences().setNumber("View", 3);
    EXPECT_EQ(preferences().number("View"), 3);
}

TEST(Settings, FlushWritesWhatALivingObjectHolds) {
    Settings settings = preferences();
    settings.setNumber("LastView", 9);
    Settings::flush();
    EXPECT_TRUE(readFile(settingsFile()).contains("lastview=9"));
}

} // namespace
