#include "tools/contentcheck/GlslCheck.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/content/AssetDatabase.h"
#include "engine/drivers/gl/GlRenderServer.h"
#include "engine/render/Shader.h"

namespace fs = std::filesystem;

namespace {
// Keyword combinations past this many keywords are too many to try; the shader is then checked with
// each keyword alone.
constexpr size_t kMaxKeywordsForEveryCombination = 8;

struct Scratch {
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "contentcheck-glsl-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// The compiler's output when the two stages do not compile; empty when they do.
std::string Compile(const std::string& vertex, const std::string& fragment, const fs::path& dir) {
    fs::path vs = dir / "stage.vert", frag = dir / "stage.frag", out = dir / "out.txt";
    std::ofstream(vs) << vertex;
    std::ofstream(frag) << fragment;
    std::string command =
        "glslangValidator -l '" + vs.string() + "' '" + frag.string() + "' > '" + out.string() + "' 2>&1";
    if (std::system(command.c_str()) == 0) return {};
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string errors;
    size_t start = 0;
    // The lines that say what is wrong, without the file names of the scratch copies.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        if (line.find("ERROR") == std::string::npos || line.find("compilation errors") != std::string::npos)
            continue;
        if (!errors.empty()) errors += "; ";
        errors += line;
    }
    return errors.empty() ? "the compiler refuses it" : errors;
}

std::vector<uint64_t> Masks(size_t keywords) {
    std::vector<uint64_t> masks;
    if (keywords <= kMaxKeywordsForEveryCombination) {
        for (uint64_t m = 0; m < (uint64_t{1} << keywords); ++m) masks.push_back(m);
    } else {
        masks.push_back(0);
        for (size_t k = 0; k < keywords; ++k) masks.push_back(uint64_t{1} << k);
    }
    return masks;
}

std::string KeywordList(const engine::Shader& shader, uint64_t mask) {
    std::string list;
    for (size_t k = 0; k < shader.Keywords().size(); ++k)
        if (mask & (uint64_t{1} << k)) list += (list.empty() ? "" : " ") + shader.Keywords()[k];
    return list.empty() ? "no keywords" : "keywords " + list;
}

// One program to compile: a pass of a shader in one keyword combination for one GLSL dialect.
struct Variant {
    int pass;
    bool gles;
    uint64_t mask;
    std::string vertex, fragment;
};

std::vector<Variant> VariantsOf(const engine::Shader& shader) {
    std::vector<Variant> variants;
    for (int pass = 0; pass < shader.PassCount(); ++pass)
        for (bool gles : {false, true}) {
            std::string preamble = engine::GlRenderServer::Preamble(gles);
            for (uint64_t mask : Masks(shader.Keywords().size()))
                variants.push_back({pass, gles, mask, shader.StageSource(pass, false, mask, preamble),
                                    shader.StageSource(pass, true, mask, preamble)});
        }
    return variants;
}

// Each variant's compiler errors (empty when it compiles), the compiles spread over the machine's cores:
// every one is a process of its own, and a shader with many keywords has hundreds of them.
std::vector<std::string> CompileAll(const std::vector<Variant>& variants) {
    std::vector<std::string> errors(variants.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        Scratch scratch;  // each worker writes its own stage files
        for (size_t i; (i = next++) < variants.size();)
            errors[i] = Compile(variants[i].vertex, variants[i].fragment, scratch.dir);
    };
    size_t count = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 16);
    count = std::min(count, variants.size());
    std::vector<std::thread> workers;
    for (size_t t = 1; t < count; ++t) workers.emplace_back(work);
    work();
    for (std::thread& w : workers) w.join();
    return errors;
}
}  // namespace

bool GlslCheck::Available() {
    return std::system("glslangValidator --version > /dev/null 2>&1") == 0;
}

void GlslCheck::Check(const std::vector<std::string>& contentPaths,
                      std::vector<engine::ContentProblem>& problems) {
    for (const std::string& path : contentPaths) {
        if (path.size() < 7 || path.compare(path.size() - 7, 7, ".shader") != 0) continue;
        auto* shader = engine::AssetDatabase::Load<engine::Shader>(path);
        if (!shader) continue;  // refused: its problems are reported already
        std::vector<Variant> variants = VariantsOf(*shader);
        std::vector<std::string> errors = CompileAll(variants);
        // One report per shader is enough to fix it: the first variant that does not compile.
        for (size_t i = 0; i < variants.size(); ++i) {
            if (errors[i].empty()) continue;
            const Variant& v = variants[i];
            problems.push_back({path, "/passes/" + std::to_string(v.pass),
                                "pass " + std::to_string(v.pass) + " does not compile (" +
                                    KeywordList(*shader, v.mask) + (v.gles ? ", GLSL ES" : ", desktop GLSL") +
                                    "): " + errors[i]});
            break;
        }
    }
}
