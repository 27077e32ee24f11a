/*
 * Gives content tests a world whose content root is a temporary folder. SetUp saves the previous
 * root, switches to the new folder and loads the layer names from a project.json written there;
 * TearDown restores the root and reloads the names. A derived fixture that overrides either has to
 * call it here, or the next test sees the wrong folder.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/LayerNames.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WorldTest.h"

namespace contenttest {

/// A headless world whose content folder is a fresh temporary folder the test writes files into.
class ContentTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        RegisterTestTypes();
        Journal::Lines().clear();
        previous_ = engine::ContentRoot::Path();
        engine::ContentRoot::Set(folder_);
        Write("project.json",
              R"({"productName": "Test", "layers": ["Default", "", "", "", "Water", "UI", "Throwable"]})");
        engine::LayerNames::Reload();
    }
    void TearDown() override {
        WorldTest::TearDown();
        engine::ContentRoot::Set(previous_);
        engine::LayerNames::Reload();
    }

    void Write(const std::string& contentPath, const std::string& text) {
        std::filesystem::path file = folder_ / contentPath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Declared before folder_, which is initialised from it; members are built in order of
    // declaration.
    test::TempDirectory directory_;
    const std::filesystem::path& folder_ = directory_.Path();
    std::filesystem::path previous_;
};

}  // namespace contenttest
