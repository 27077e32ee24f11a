/*
 * Runs small tab-separated tables through parsing, merging, language choice and lookup, then
 * checks the shipped tables the same way. A test sets the device language and a table source. The
 * manager reads the source when it is first asked for something, picks a language and answers
 * lookups from it, giving back the key itself where it has no usable text. Language, tables and
 * listeners are shared static state, so each test runs in a context fixture and removes the
 * listeners it adds.
 */
#include <gtest/gtest.h>

#include "engine/content/EngineTypes.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/foundation/events/InterfaceEvents.h"
#include "game/foundation/localization/LocalizationManager.h"
#include "game/foundation/localization/LocalizationParser.h"

#include <nlohmann/json.hpp>
#include "tests/support/ContextTest.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SystemLanguage;

namespace {
class LocalizationTest : public test::ContextTest {
protected:
    // The source keeps its own copy of `tables`, because it is called after this function has
    // returned. Calling this again within a test replaces both the tables and the language chosen
    // from them.
    static void Use(std::vector<TextAsset> tables, SystemLanguage device) {
        engine::Device::SetSystemLanguage(device);
        LocalizationManager::SetTableSource([tables] { return tables; });
    }
};

// The first row names the languages and the others start with their key. A doubled backslash puts
// a literal backslash and 'n' in the cell, which the lookup turns into a line break. "OnlyEnglish"
// has an empty German cell, while "Short" ends before that column; the two must behave alike.
const TextAsset kGerman{"Main",
                        "Key\tEnglish\tGerman\n"
                        "Play\tPlay\tSpielen\n"
                        "Lines\tone\\ntwo\teins\\nzwei\n"
                        "OnlyEnglish\tHello\t\n"
                        "Short\tShort only\n"
                        "List\t[\"A\",\"B\"]\t[\"C\"]\n"
                        "Words\tjust words\tnur Worte\n"
                        "Empty\t[]\t[]\n"
                        "Mixed\t[\"A\", 1]\t\n"};
}  // namespace

TEST_F(LocalizationTest, DeviceLanguageIsChosenElseTheFirstColumn) {
    // Italian is a real device language without a column here, so it falls back to the first
    // column just as Unknown does.
    const std::vector<std::pair<SystemLanguage, const char*>> cases = {
        {SystemLanguage::German, "German"},
        {SystemLanguage::Italian, "English"},
        {SystemLanguage::Unknown, "English"},
    };
    for (auto [device, expected] : cases) {
        Use({kGerman}, device);
        // Capturing after Use() still sees the language messages, since the tables are only read
        // at the first query below. There is one message per column, in column order, whichever
        // language gets chosen.
        LogCapture log;
        EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), expected);
        EXPECT_EQ(log.Messages(LogLevel::Info),
                  (std::vector<std::string>{"Language: English", "Language: German"}));
    }
}

TEST_F(LocalizationTest, LookupsAndTheirFallbacks) {
    Use({kGerman}, SystemLanguage::German);
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Spielen");
    EXPECT_EQ(LocalizationManager::Localize("Lines"), "eins\nzwei");
    EXPECT_EQ(LocalizationManager::Localize("OnlyEnglish"), "OnlyEnglish");  // empty German cell
    EXPECT_EQ(LocalizationManager::Localize("Short"), "Short");              // no German cell at all
    EXPECT_EQ(LocalizationManager::Localize("Missing"), "Missing");
    // The German cell holds a list of one, and it is used as it is: the longer English list
    // neither fills it up nor replaces it.
    EXPECT_EQ(LocalizationManager::LocalizeArray("List"), (std::vector<std::string>{"C"}));
    // A cell that is no list, and a list without entries, both give a list holding just the key. A
    // caller therefore gets at least one element in these cases.
    EXPECT_EQ(LocalizationManager::LocalizeArray("Words"), (std::vector<std::string>{"Words"}));
    EXPECT_EQ(LocalizationManager::LocalizeArray("Missing"), (std::vector<std::string>{"Missing"}));
    EXPECT_EQ(LocalizationManager::LocalizeArray("Empty"), (std::vector<std::string>{"Empty"}));
    EXPECT_EQ(LocalizationManager::LocalizeArray("Mixed"), (std::vector<std::string>{"Mixed"}));

    // With English selected, the row that ends early has its text, and the list has both entries.
    Use({kGerman}, SystemLanguage::English);
    EXPECT_EQ(LocalizationManager::Localize("Lines"), "one\ntwo");
    EXPECT_EQ(LocalizationManager::Localize("Short"), "Short only");
    EXPECT_EQ(LocalizationManager::LocalizeArray("List"), (std::vector<std::string>{"A", "B"}));
}

TEST_F(LocalizationTest, CarriageReturnsAndBlanksAreTrimmed) {
    // The header cells are padded too. Untrimmed, the last language would be called "German\r" and
    // would not match the device language, and "  Play " would not be found as "Play".
    Use({{"Win", "Key\t English \tGerman\r\n\r\n  Play \t Play \tSpielen\r\n"}}, SystemLanguage::German);
    EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (std::vector<std::string>{"English", "German"}));
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Spielen");
}

TEST_F(LocalizationTest, MergingKeepsCommonLanguagesAndTheLowestNameWins) {
    // `a` has only English and `b` has English and French, so English alone is left and a French
    // device gets it. Keys are joined instead: "Own" and "Other" each come from one table, and
    // "Play", found in both, takes the text of the lower name.
    const TextAsset a{"A_Overrides", "Key\tEnglish\nPlay\tGo!\nOwn\tmine\n"};
    const TextAsset b{"B_Main", "Key\tEnglish\tFrench\nPlay\tPlay\tJouer\nOther\tother\tautre\n"};
    Use({a, b}, SystemLanguage::French);
    EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (std::vector<std::string>{"English"}));
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "English");
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Go!");  // "A_Overrides" sorts last
    EXPECT_EQ(LocalizationManager::Localize("Other"), "other");
    EXPECT_EQ(LocalizationManager::Localize("Own"), "mine");

    // Column order comes from the file with the greatest name.
    const TextAsset c{"C", "Key\tGerman\tEnglish\nPlay\tSpielen\tPlay\n"};
    // `b` lacks German and `c` lacks French, so of the three languages only English is in every
    // table.
    Use({b, c, {"A", "Key\tEnglish\tGerman\tFrench\n"}}, SystemLanguage::Unknown);
    EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (std::vector<std::string>{"English"}));
    // "C" is the greater name, so its order, German then English, holds although "A" is passed
    // first. With no known device language, the first of them, German, is selected.
    Use({{"A", "Key\tEnglish\tGerman\n"}, c}, SystemLanguage::Unknown);
    EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (std::vector<std::string>{"German", "English"}));
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "German");
}

TEST_F(LocalizationTest, RepeatedKeyKeepsTheFirstTextAndEmptyFileIsSkipped) {
    LogCapture log;
    // "Zero" and "Blank" have no header line. They must be left out of the merge, not counted as
    // tables without languages, or no common language would remain.
    Use({{"Main", "Key\tEnglish\nPlay\tfirst\nPlay\tsecond\n"}, {"Zero", ""}, {"Blank", "\n\r\n  \n"}},
        SystemLanguage::English);
    EXPECT_EQ(LocalizationManager::Localize("Play"), "first");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Play\" repeated"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Zero has no line"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Blank has no line"));
    EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (std::vector<std::string>{"English"}));
}

TEST_F(LocalizationTest, NoTableGivesOneNamelessLanguage) {
    Use({}, SystemLanguage::German);
    // Without tables the list still has one entry with an empty name, so there is a current
    // language and lookups fall back to the key.
    EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (std::vector<std::string>{""}));
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Play");
    EXPECT_EQ(LocalizationManager::LocalizeArray("Play"), (std::vector<std::string>{"Play"}));
}

TEST_F(LocalizationTest, SetLanguageRaisesLocalizationChanged) {
    Use({kGerman}, SystemLanguage::English);
    int changes = 0;
    // The handler is bound to the address of `changes` and its lambda refers to that local, so it
    // is removed again before the test ends.
    auto h =
        EventHandler<LocalizationChanged>::Bind(&changes, [&](const LocalizationChanged&) { ++changes; });
    LocalizationChanged::AddListener(h);
    ASSERT_EQ(LocalizationManager::GetSupportedLanguages().size(), 2u);
    LocalizationManager::SetLanguage(1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Spielen");
    LogCapture log;
    // Two languages make 0 and 1 the valid indices. Index 2 logs a warning, keeps German and
    // raises no event.
    LocalizationManager::SetLanguage(2);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No language at index 2"));
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "German");
    LocalizationChanged::RemoveListener(h);
}

TEST_F(LocalizationTest, ShippedTablesCoverEnglishAndGerman) {
    engine::RegisterEngineTypes();  // text assets are read through the content loader
    engine::Device::SetSystemLanguage(SystemLanguage::German);
    // An empty source sends the manager to the shipped text assets.
    LocalizationManager::SetTableSource({});
    LogCapture log;
    // Every table has English and German; the merge keeps the languages all tables share.
    const std::vector<std::string> languages = LocalizationManager::GetSupportedLanguages();
    // Stops here if there are fewer than two languages, because the next lines index both.
    ASSERT_GE(languages.size(), 2u);
    EXPECT_EQ(languages[0], "English");
    EXPECT_EQ(languages[1], "German");
    // Repeated keys and tables without a line log warnings, so a count of zero rules both out for
    // the shipped tables.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(LocalizationManager::Localize("CompletedPctFormat"), "{0}% geschafft");
    EXPECT_EQ(LocalizationManager::Localize("CollectionSectionCurrency"), "Laden");
    EXPECT_GT(LocalizationManager::LocalizeArray("HitFeedback").size(), 1u);
}

TEST_F(LocalizationTest, ThePseudoLocaleIsMadeFromTheFirstLanguageOnceAndSelected) {
    Use({kGerman}, SystemLanguage::German);
    int changes = 0;
    struct Counter {
        int* n;
        void On(const LocalizationChanged&) { ++*n; }
    } counter{&changes};
    LocalizationChanged::AddListener(&counter, &Counter::On);
    LocalizationManager::UsePseudoLocale();
    LocalizationManager::UsePseudoLocale();  // a second call adds no second pseudo-language
    LocalizationChanged::RemoveListener(&counter, &Counter::On);
    // Both calls raise the event, although only the first adds a language.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Pseudo");
    EXPECT_EQ(LocalizationManager::GetSupportedLanguages(),
              (std::vector<std::string>{"English", "German", "Pseudo"}));
    EXPECT_EQ(LocalizationManager::Localize("Play"), "[Þĺáý ~]")
        << "made from English, not the device's German";
    // Two entries again show the English source, as the German list has one.
    EXPECT_EQ(LocalizationManager::LocalizeArray("List").size(), 2u);
    // A missing key comes back unchanged, without brackets or accents.
    EXPECT_EQ(LocalizationManager::Localize("Missing"), "Missing");
    LocalizationManager::SetLanguage(0);
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Play");
}

// The game's own table: every text in every language the game ships, placeholders and lists intact.
TEST_F(LocalizationTest, TheGameTextsTableTranslatesEveryKeyIntoEveryLanguage) {
    engine::RegisterEngineTypes();
    const engine::TextAsset* table = nullptr;
    for (const engine::TextAsset* asset : engine::Resources::LoadTextAssets("Localization"))
        if (asset->Name() == "GameTexts") table = asset;
    ASSERT_NE(table, nullptr);
    // Parses this one table directly. Through the manager, the merge would drop each language that
    // another table lacks.
    const std::vector<Language> languages = LocalizationParser::ParseFile({"GameTexts", table->Text()});
    std::vector<std::string> names;
    for (const Language& l : languages) names.push_back(l.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"English", "German", "French", "Spanish", "Portuguese",
                                               "Russian", "Japanese", "Arabic"}));
    // English is the reference: whether its text has "{0}" or starts as a list decides what the
    // other languages must have.
    for (const auto& [key, english] : languages.front().Terms) {
        const bool placeholder = english.find("{0}") != std::string::npos;
        const bool list = !english.empty() && english.front() == '[';
        for (const Language& l : languages) {
            auto it = l.Terms.find(key);
            // An assertion that ends the test, since the checks below read `it->second`.
            ASSERT_TRUE(it != l.Terms.end() && !it->second.empty()) << l.Name << " lacks " << key;
            EXPECT_EQ(it->second.find("{0}") != std::string::npos, placeholder) << l.Name << " " << key;
            if (list) {
                // With exceptions turned off, broken JSON parses to a discarded value, which is
                // not an array, so it fails the check instead of throwing.
                EXPECT_TRUE(nlohmann::json::parse(it->second, nullptr, false).is_array())
                    << l.Name << " " << key;
            }
        }
    }
}
