// The user manual as it is installed: a whole PDF of a manual's length, made from sources
// whose pictures all exist; and manualgen refusing to make a manual with a picture missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Page objects ("/Type /Page"), not the page tree ("/Type /Pages").
int pageCount(const std::string& pdf)
{
    int pages = 0;
    const std::string key = "/Type /Page";
    for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1)) {
        const char next = at + key.size() < pdf.size() ? pdf[at + key.size()] : '\n';
        pages += next != 's' ? 1 : 0;
    }
    return pages;
}

std::vector<fs::path> chapterFiles()
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(ROVIZOV_MANUAL_SOURCE)) {
        if (e.path().extension() == ".md") {
            files.push_back(e.path());
        }
    }
    return files;
}

TEST(Manual, IsAWholePdfOfAManualsLength)
{
    const std::string pdf = readAll(ROVIZOV_MANUAL_PDF);
    ASSERT_FALSE(pdf.empty()) << "no manual at " << ROVIZOV_MANUAL_PDF;
    EXPECT_EQ(pdf.rfind("%PDF-1.", 0), 0u);
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 16), std::string::npos) << "the file is cut short";
    // The cross-reference table is where the trailer says: a reader can find every object.
    const std::size_t startxref = pdf.rfind("startxref");
    ASSERT_NE(startxref, std::string::npos);
    const std::size_t offset = std::stoul(pdf.substr(startxref + 9, 24));
    EXPECT_EQ(pdf.compare(offset, 4, "xref"), 0) << "startxref points at " << offset;
    // Title page, contents and eleven chapters with their pictures.
    EXPECT_GT(pageCount(pdf), 30);
}

TEST(Manual, EveryPictureTheSourceShowsExists)
{
    const std::regex image(R"(!\[[^\]]*\]\(\s*([^)\s]+))");
    int pictures = 0;
    for (const fs::path& file : chapterFiles()) {
        const std::string text = readAll(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), image); it != std::sregex_iterator();
             ++it) {
            ++pictures;
            EXPECT_TRUE(fs::is_regular_file(fs::path(ROVIZOV_MANUAL_SOURCE) / (*it)[1].str()))
                << file.filename() << " shows " << (*it)[1].str() << ", which is not there";
        }
    }
    EXPECT_GE(pictures, 10);
}

TEST(Manual, ToolRefusesAManualWithAMissingPicture)
{
    const fs::path dir = fs::temp_directory_path() / ("rovizov-manual-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "title.md") << "# Tytuł\n";
    std::ofstream(dir / "01-rozdzial.md") << "# Rozdział\n\n![Okno](images/okno.png)\n";
    const fs::path out = dir / "out.pdf";
    const std::string command = "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 '" +
                                std::string(ROVIZOV_MANUALGEN) + "' '" + dir.string() + "' '" + out.string() +
                                "' 2>&1";
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p) != nullptr) {
        said += buffer;
    }
    const int status = ::pclose(p);
    EXPECT_NE(status, 0);
    EXPECT_NE(said.find("images/okno.png"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(out));
    fs::remove_all(dir);
}

}  // namespace
