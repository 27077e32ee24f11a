/*
 * Covers the component that translates the label beside it, on canvas text and on text in the
 * scene. The label's own text serves as the key: the component remembers it, writes the
 * translation over it and does so again on each language change while it is enabled. The fixture
 * supplies one table and a German device, so a new label "Play" reads "Spielen" at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Device.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/foundation/localization/LocalizationManager.h"
#include "game/foundation/localization/LocalizeText.h"
#include "game/foundation/types/FoundationTypes.h"
#include "tests/support/WorldTest.h"

using engine::SystemLanguage;

namespace {
const TextAsset kTable{"Main",
                       "Key\tEnglish\tGerman\n"
                       "Play\tPlay\tSpielen\n"
                       "Settings\tSettings\tEinstellungen\n"
                       "Lines\tone\\ntwo\teins\\nzwei\n"};

class LocalizeTextTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        engine::Device::SetSystemLanguage(SystemLanguage::German);
        LocalizationManager::SetTableSource([] { return std::vector<TextAsset>{kTable}; });
    }

    /// A canvas label with `text` and a LocalizeText beside it, made the way a scene file makes them.
    engine::Text& Label(const std::string& text) {
        engine::SceneObject& object = GetScene().CreateObjectWith<engine::RectTransform>("label");
        engine::Scene::CreationBatch batch(GetScene());
        auto* label = object.AddComponent<engine::Text>();
        // The text has to be set before LocalizeText is added, since it is the key the component
        // starts from.
        label->SetText(text);
        object.AddComponent<LocalizeText>();
        return *label;
    }
    // English is 0 and German 1 here. An unknown name gives the number of languages, which is no
    // valid index.
    static int Index(const std::string& language) {
        auto names = LocalizationManager::GetSupportedLanguages();
        return static_cast<int>(std::find(names.begin(), names.end(), language) - names.begin());
    }
};
}  // namespace

TEST_F(LocalizeTextTest, LabelTextIsTheKey) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Play", "Spielen"},
        {"Lines", "eins\nzwei"},
        {"NotAKey", "NotAKey"},  // untranslated labels show their key
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Label(c.text).GetText(), c.shown) << c.text;
}

TEST_F(LocalizeTextTest, LanguageChangeRelocalizesFromTheKeyItStartedWith) {
    engine::Text& label = Label("Play");
    ASSERT_EQ(label.GetText(), "Spielen");
    // The label now shows "Spielen", which is not a key in the table. The switch works only
    // because the component still holds "Play".
    LocalizationManager::SetLanguage(Index("English"));
    EXPECT_EQ(label.GetText(), "Play");
    LocalizationManager::SetLanguage(Index("German"));
    EXPECT_EQ(label.GetText(), "Spielen");
}

TEST_F(LocalizeTextTest, TextWrittenByOthersBecomesTheNewKey) {
    engine::Text& label = Label("Play");
    label.SetText("Settings");
    // German is already selected. Setting it again still raises the change, and the component then
    // sees a text it did not write and takes "Settings" as its key.
    LocalizationManager::SetLanguage(Index("German"));
    EXPECT_EQ(label.GetText(), "Einstellungen");
    label.SetText("42");  // a counter's number is not a key and stays as it is
    LocalizationManager::SetLanguage(Index("English"));
    EXPECT_EQ(label.GetText(), "42");
}

TEST_F(LocalizeTextTest, DisabledLabelIgnoresChangesAndCatchesUpWhenEnabled) {
    engine::Text& label = Label("Play");
    auto* localize = label.GetComponent<LocalizeText>();
    // The language changes while the component is off, so the label keeps its German text until
    // enabling it translates anew.
    localize->SetEnabled(false);
    LocalizationManager::SetLanguage(Index("English"));
    EXPECT_EQ(label.GetText(), "Spielen");
    localize->SetEnabled(true);
    EXPECT_EQ(label.GetText(), "Play");
}

TEST_F(LocalizeTextTest, SceneLabelIsLocalizedToo) {
    engine::SceneObject& object = GetScene().CreateObject("sign");
    engine::TextMesh* sign = nullptr;
    {
        // The inner block ends the batch before the text is checked, as returning from Label()
        // does for canvas labels.
        engine::Scene::CreationBatch batch(GetScene());
        sign = object.AddComponent<engine::TextMesh>();
        sign->SetText("Play");
        object.AddComponent<LocalizeText>();
    }
    EXPECT_EQ(sign->GetText(), "Spielen");
}

TEST_F(LocalizeTextTest, ContentCanNameIt) {
    // Registration comes first, because the lookup below finds the type by its name.
    RegisterFoundationTypes();
    const engine::TypeInfo* type = engine::TypeRegistry::Find("LocalizeText");
    ASSERT_NE(type, nullptr);
    std::unique_ptr<engine::Component> made = engine::TypeRegistry::CreateComponent(*type);
    EXPECT_NE(dynamic_cast<LocalizeText*>(made.get()), nullptr);
}
