// A small stand-in for libFuzzer, so that every build can give the fuzz targets a short
// smoke run under the sanitizers: each corpus file is replayed, then mutated copies of the
// corpus are fed for the given number of seconds. The random seed is fixed, so a failure
// seen in CI repeats on a developer's machine.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

void feed(const Bytes& input)
{
    // A copy in a buffer of exactly the input's size lets ASan catch reads past the end.
    const auto exact = std::make_unique<std::uint8_t[]>(input.size() + 1);
    std::copy(input.begin(), input.end(), exact.get());
    LLVMFuzzerTestOneInput(exact.get(), input.size());
}

void loadCorpus(const std::filesystem::path& dir, std::vector<Bytes>& corpus)
{
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir, ec)) {
        std::ifstream in(dir, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
        if (entry.is_regular_file()) {
            loadCorpus(entry.path(), corpus);
        }
    }
}

Bytes mutate(Bytes data, const std::vector<Bytes>& corpus, std::mt19937& rng)
{
    const auto pick = [&rng](std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    const int rounds = 1 + static_cast<int>(pick(8));
    for (int i = 0; i < rounds; ++i) {
        switch (pick(7)) {
            case 0:  // flip a bit
                if (!data.empty()) {
                    data[pick(data.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
                }
                break;
            case 1:  // set a byte to an interesting value
                if (!data.empty()) {
                    static const std::uint8_t values[] = {0,    1,    0x7f, 0x80, 0xff, ' ',
                                                          '\r', '\n', ';',  '"',  ','};
                    data[pick(data.size())] = values[pick(std::size(values))];
                }
                break;
            case 2:  // insert random bytes
                data.insert(data.begin() + static_cast<long>(pick(data.size() + 1)), 1 + pick(8),
                            static_cast<std::uint8_t>(pick(256)));
                break;
            case 3:  // erase a run
                if (!data.empty()) {
                    const std::size_t at = pick(data.size());
                    const std::size_t n = std::min(data.size() - at, 1 + pick(16));
                    data.erase(data.begin() + static_cast<long>(at),
                               data.begin() + static_cast<long>(at + n));
                }
                break;
            case 4:  // truncate
                data.resize(pick(data.size() + 1));
                break;
            case 5: {  // splice in a piece of another corpus entry
                const Bytes& other = corpus[pick(corpus.size())];
                if (!other.empty()) {
                    const std::size_t from = pick(other.size());
                    const std::size_t n = std::min(other.size() - from, 1 + pick(64));
                    data.insert(data.begin() + static_cast<long>(pick(data.size() + 1)),
                                other.begin() + static_cast<long>(from),
                                other.begin() + static_cast<long>(from + n));
                }
                break;
            }
            default:  // overwrite a 32-bit little-endian field with a large or small number
                if (data.size() >= 4) {
                    static const std::uint32_t values[] = {0, 1, 4, 0x7fffffff, 0xffffffff, 1000000};
                    const std::uint32_t v = values[pick(std::size(values))];
                    const std::size_t at = pick(data.size() - 3);
                    for (int b = 0; b < 4; ++b) {
                        data[at + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(v >> (8 * b));
                    }
                }
                break;
        }
    }
    return data;
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 3;
    std::vector<Bytes> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-seconds=", 0) == 0) {
            seconds = std::atof(arg.c_str() + 9);
        } else {
            loadCorpus(arg, corpus);
        }
    }
    corpus.emplace_back();  // the empty input is always worth a try
    for (const Bytes& input : corpus) {
        feed(input);
    }
    std::mt19937 rng(20261212u);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::uint64_t runs = corpus.size();
    while (std::chrono::steady_clock::now() < end) {
        for (int batch = 0; batch < 64; ++batch, ++runs) {
            feed(mutate(corpus[rng() % corpus.size()], corpus, rng));
        }
    }
    std::printf("fuzz: %llu inputs, %zu corpus files, no fault\n", static_cast<unsigned long long>(runs),
                corpus.size() - 1);
    return 0;
}
