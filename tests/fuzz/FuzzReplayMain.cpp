// The driver of the fuzz targets where libFuzzer is not linked (the default gcc build): it runs every
// input of the corpus folders given, then a fixed-seed series of mutations of them, so the short run
// in the test suite is the same on every machine. Takes libFuzzer's -runs=N and -seed=N; other
// -flags are accepted and ignored, so one command line serves both builds.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The input being run, written to ./crash-replay when the target dies of a signal (as libFuzzer
// writes its crash-<hash> file), so the failure can be run again and added to the corpus.
const Bytes* current = nullptr;

void SaveCurrentAndDie(int signal) {
    if (current) {
        if (FILE* f = std::fopen("crash-replay", "wb")) {
            std::fwrite(current->data(), 1, current->size(), f);
            std::fclose(f);
        }
        static const char kSaid[] = "fuzz replay: the input is kept as ./crash-replay\n";
        (void)!::write(2, kSaid, sizeof kSaid - 1);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void Run(const Bytes& input) {
    current = &input;
    LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
    current = nullptr;
}

// One of the mutations libFuzzer's default set also makes.
Bytes Mutate(Bytes b, const std::vector<Bytes>& corpus, std::mt19937& rng) {
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
    static const uint8_t kInteresting[] = {0,   1,   0x7f, 0x80, 0xff, '"', '{', '[',
                                           ']', '}', '\\', '\n', '\t', '9', '-'};
    switch (rng() % 7) {
        case 0:  // flip a bit
            if (!b.empty()) b[pick(b.size())] ^= static_cast<uint8_t>(1u << (rng() % 8));
            break;
        case 1:  // an interesting byte
            if (!b.empty()) b[pick(b.size())] = kInteresting[pick(sizeof kInteresting)];
            break;
        case 2: {  // insert bytes
            size_t at = pick(b.size() + 1), n = 1 + pick(8);
            for (size_t i = 0; i < n; ++i)
                b.insert(b.begin() + static_cast<long>(at), kInteresting[pick(sizeof kInteresting)]);
            break;
        }
        case 3:  // erase a run
            if (!b.empty()) {
                size_t at = pick(b.size()), n = 1 + pick(std::min<size_t>(16, b.size() - at));
                b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
            }
            break;
        case 4:  // truncate
            b.resize(pick(b.size() + 1));
            break;
        case 5:  // duplicate a run (counts and nesting grow)
            if (!b.empty()) {
                size_t at = pick(b.size()), n = 1 + pick(std::min<size_t>(64, b.size() - at));
                Bytes run(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
                b.insert(b.begin() + static_cast<long>(pick(b.size() + 1)), run.begin(), run.end());
            }
            break;
        default: {  // splice with another input
            const Bytes& other = corpus[pick(corpus.size())];
            size_t keep = pick(b.size() + 1), from = pick(other.size() + 1);
            b.resize(keep);
            b.insert(b.end(), other.begin() + static_cast<long>(from), other.end());
            break;
        }
    }
    return b;
}
}  // namespace

int main(int argc, char** argv) {
    long runs = 0;
    unsigned seed = 1;
    std::vector<Bytes> corpus;
    for (int i = 1; i < argc; ++i) {
        if (!std::strncmp(argv[i], "-runs=", 6)) {
            runs = std::atol(argv[i] + 6);
        } else if (!std::strncmp(argv[i], "-seed=", 6)) {
            seed = static_cast<unsigned>(std::strtoul(argv[i] + 6, nullptr, 10));
        } else if (argv[i][0] != '-') {
            std::filesystem::path p(argv[i]);
            std::error_code ec;
            if (std::filesystem::is_directory(p, ec)) {
                std::vector<std::filesystem::path> files;
                for (const auto& e : std::filesystem::directory_iterator(p, ec))
                    if (e.is_regular_file()) files.push_back(e.path());
                std::sort(files.begin(), files.end());
                for (const auto& f : files) corpus.push_back(ReadAll(f));
            } else if (std::filesystem::is_regular_file(p, ec)) {
                corpus.push_back(ReadAll(p));
            }
        }
    }
    if (corpus.empty()) corpus.emplace_back();
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, SaveCurrentAndDie);
    for (const Bytes& input : corpus) Run(input);
    std::mt19937 rng(seed);
    for (long n = 0; n < runs; ++n) {
        Bytes input = corpus[rng() % corpus.size()];
        for (unsigned k = 1 + rng() % 4; k > 0; --k) input = Mutate(std::move(input), corpus, rng);
        Run(input);
    }
    std::printf("replayed %zu inputs and %ld mutations (seed %u)\n", corpus.size(), runs, seed);
    return 0;
}
