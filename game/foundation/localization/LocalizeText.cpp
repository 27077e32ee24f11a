/*
 * Finds a label once on waking, then on enabling and on language changes reads its text, settles
 * which key it stands for and writes the translation back.
 */
#include "game/foundation/localization/LocalizeText.h"

#include "engine/scene/SceneObject.h"
#include "game/foundation/localization/LocalizationManager.h"

void LocalizeText::Awake() {
    label_ = GetComponent<engine::Text>();
    if (!label_) sceneLabel_ = GetComponent<engine::TextMesh>();
}

void LocalizeText::OnEnable() {
    // Changes raised while disabled are not heard, so enabling translates afresh.
    Localize();
    subscriptions_.Subscribe<LocalizationChanged>(this, &LocalizeText::OnLocalizationChanged);
}

void LocalizeText::OnDisable() {
    subscriptions_.Unsubscribe<LocalizationChanged>(this, &LocalizeText::OnLocalizationChanged);
}

void LocalizeText::OnLocalizationChanged(const LocalizationChanged&) {
    Localize();
}

void LocalizeText::Localize() {
    if (!label_ && !sceneLabel_) return;
    std::string current = LabelText();
    // If "play" was shown as "Spielen" and the label still reads "Spielen", the key stays "play";
    // a label now reading "quit" makes "quit" the key.
    if (!hasWritten_ || current != written_) key_ = current;
    if (key_.empty()) return;
    written_ = LocalizationManager::Localize(key_);
    hasWritten_ = true;
    SetLabelText(written_);
}

std::string LocalizeText::LabelText() const {
    return label_ ? label_->GetText() : sceneLabel_->GetText();
}

void LocalizeText::SetLabelText(const std::string& text) {
    if (label_)
        label_->SetText(text);
    else
        sceneLabel_->SetText(text);
}
