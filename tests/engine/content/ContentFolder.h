#pragma once
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/LayerNames.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/WorldTest.h"

namespace contenttest {

/// A headless world whose content folder is a fresh temporary folder the test writes files into.
class ContentTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        RegisterTestTypes();
        Journal::Lines().clear();
        folder_ = std::filesystem::temp_directory_path() /
                  ("splat_content_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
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
        std::filesystem::remove_all(folder_);
    }

    void Write(const std::string& contentPath, const std::string& text) {
        std::filesystem::path file = folder_ / contentPath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

}  // namespace contenttest
