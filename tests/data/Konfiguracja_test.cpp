#include "data/Konfiguracja.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "common/FilePermissions.h"
#include "common/FileSizeLimit.h"
#include "common/TestFolder.h"

using data::Konfiguracja;
using testing_support::TestFolder;

namespace {

std::string le32(std::uint32_t v)
{
    std::string out;
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return out;
}

std::string header(std::uint32_t tag, std::uint32_t length)
{
    return le32(tag) + le32(length);
}

// Windows-1250 bytes padded with zeros to the field's width.
std::string padded(std::string bytes, std::size_t width)
{
    bytes.resize(width, '\0');
    return bytes;
}

std::string field(std::uint32_t tag, const std::string& value)
{
    return header(tag, static_cast<std::uint32_t>(value.size())) + value;
}

// The per-exchange file of the configuration that golden() sets up, written out by hand.
std::string goldenBytes()
{
    std::string keys = le32(1) + std::string(22 * 4, '\0') + le32(12);
    std::string labels = padded(
                             "\xAF"
                             "ona",
                             50) +
                         std::string(22 * 50, '\0') + padded("Grupa", 50);
    std::string memos = padded("123", 31) + std::string((24 * 16 - 2) * 31, '\0') + padded("25", 31);
    return field(99999999, le32(0x01020304)) + field(1, "PBX-1           ") +
           field(2, padded("ks_tel.kt", 260)) + field(3, keys) + field(4, labels) + field(5, memos) +
           field(6, padded("127.0.0.2", 17)) + field(7, "\xBE\x19") + field(8, "\x01") + field(9, "\x01") +
           field(10, std::string(1, '\0')) + field(11, padded("jan", 11)) + field(12, padded("tajne", 9)) +
           field(13, padded("/usr/share/sounds/dzwonek.wav", 260)) + field(14, std::string(1, '\0')) +
           field(15, "\x01") + field(16, std::string(1, '\0')) + field(17, padded("notatki.not", 260)) +
           field(18, std::string(1, '\0')) + field(19, "\x01");
}

void setGolden(Konfiguracja& k)
{
    k.setReservedWord(0x01020304);
    k.setPbxName("PBX-1");
    k.setKeyKind(0, 1);
    k.setKeyKind(23, 12);
    k.setKeyLabel(0, "Żona");
    k.setKeyLabel(23, "Grupa");
    k.setKeyNumber(0, 0, "123");
    k.setKeyNumber(23, 15, "25");
    k.setGlobalBook(true, "127.0.0.2", 6590);
    k.setShowOnOffHook(true);
    k.setAutoLoginUser("jan");
    k.setAutoLoginPassword("tajne");
    k.setRingFile("/usr/share/sounds/dzwonek.wav");
    k.setShowHints(false);
    k.setExtendedView(true);
    k.setNotesWhenCalled(false);
}

void expectDefaults(const Konfiguracja& k)
{
    EXPECT_EQ(k.phoneBookFile(), "ks_tel.kt");
    EXPECT_EQ(k.notesFile(), "notatki.not");
    EXPECT_EQ(k.pbxName(), std::string(16, ' '));
    EXPECT_EQ(k.serverAddress(), "127.0.0.1");
    EXPECT_EQ(k.serverPort(), 6589);
    EXPECT_FALSE(k.remoteBookOn());
    EXPECT_EQ(k.redialSeconds(), 10);
    EXPECT_TRUE(k.showHints());
    EXPECT_FALSE(k.extendedView());
    EXPECT_FALSE(k.alwaysOnTop());
    EXPECT_TRUE(k.notesWhenCalled());
    EXPECT_TRUE(k.notesWhenCalling());
}

}  // namespace

TEST(Konfiguracja, WithoutFilesHoldsTheDefaults)
{
    TestFolder dir;
    Konfiguracja k(dir / "VKL System" / "Rovizov");
    expectDefaults(k);
    EXPECT_EQ(k.reservedWord(), 0u);
    EXPECT_EQ(k.autoLoginUser(), "");
    EXPECT_FALSE(k.autoLoginSet());
    EXPECT_EQ(k.ringFile(), "");
    EXPECT_FALSE(k.showOnOffHook());
    EXPECT_FALSE(k.hideOnOnHook());
    EXPECT_EQ(k.keyBlock(), Konfiguracja::KeyBlock{});
    EXPECT_EQ(k.labelBlock()[5], "");
    EXPECT_EQ(k.memoBlock()[23][15], "");
    EXPECT_EQ(k.pbxPrefix(), "");
    EXPECT_EQ(k.pbxFilePath(), dir / "VKL System" / "Rovizov" / "_rovizov.cfg");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "VKL System" / "Rovizov"));  // created
    EXPECT_FALSE(k.load());
    expectDefaults(k);
}

TEST(Konfiguracja, WritesTheExchangeFileByteForByte)
{
    TestFolder dir;
    Konfiguracja k(dir.path());
    setGolden(k);
    ASSERT_TRUE(k.save());
    const std::string bytes = dir.read("PBX-1_rovizov.cfg");
    EXPECT_EQ(bytes.size(), 14207u);
    EXPECT_EQ(bytes, goldenBytes());
    EXPECT_TRUE(testing_support::ownerOnly(dir / "PBX-1_rovizov.cfg"));
}

TEST(Konfiguracja, ReadsAFileWrittenByHand)
{
    TestFolder dir;
    ASSERT_TRUE(dir.write("PBX-1_rovizov.cfg", goldenBytes()));
    Konfiguracja k(dir.path());
    k.setPbxName("PBX-1");
    ASSERT_TRUE(k.load());
    EXPECT_EQ(k.reservedWord(), 0x01020304u);
    EXPECT_EQ(k.keyBlock()[0], 1u);
    EXPECT_EQ(k.keyBlock()[23], 12u);
    EXPECT_EQ(k.labelBlock()[0], "Żona");
    EXPECT_EQ(k.memoBlock()[23][15], "25");
    const auto book = k.globalBookSettings();
    EXPECT_TRUE(book.remoteBookOn);
    EXPECT_EQ(book.serverAddress, "127.0.0.2");
    EXPECT_EQ(book.serverPort, 6590);
    EXPECT_EQ(k.autoLoginPassword(), "tajne");
    EXPECT_TRUE(k.autoLoginSet());
    EXPECT_FALSE(k.notesWhenCalled());
    EXPECT_TRUE(k.notesWhenCalling());
}

TEST(Konfiguracja, EveryStoredFieldSurvivesSaveAndLoad)
{
    TestFolder dir;
    Konfiguracja out(dir.path());
    out.setReservedWord(0xDEADBEEF);
    out.setPbxName("CENTRALA-Ż");
    out.setAutoLoginUser("łukaszżółw");  // exactly 10 characters, 15 bytes of UTF-8
    out.setAutoLoginPassword("ąęśćźżńó");
    out.setPhoneBookFile("/home/ala/Książka telefoniczna.kt");
    out.setNotesFile("notatki świąteczne.not");
    out.setRingFile("dzwonek-ćma.wav");
    out.setGlobalBook(true, "127.10.20.30", 65535);
    out.setShowHints(false);
    out.setExtendedView(true);
    out.setShowOnOffHook(true);
    out.setHideOnOnHook(true);
    out.setAlwaysOnTop(true);
    out.setNotesWhenCalled(false);
    out.setNotesWhenCalling(true);
    for (std::size_t b = 0; b < Konfiguracja::kButtons; ++b) {
        out.setKeyKind(b, static_cast<std::uint32_t>(b % 13) + (b == 7 ? 0x80000000u : 0u));
        out.setKeyLabel(b, "Przycisk " + std::to_string(b) + " źdźbło");
        for (std::size_t s = 0; s < Konfiguracja::kNumbersPerButton; ++s) {
            out.setKeyNumber(b, s, std::to_string(b * 100 + s) + std::string(s, '9'));
        }
    }
    ASSERT_TRUE(out.save());

    Konfiguracja in(dir.path());
    in.setPbxName("CENTRALA-Ż");
    ASSERT_TRUE(in.load());
    EXPECT_EQ(in.reservedWord(), out.reservedWord());
    EXPECT_EQ(in.pbxName(), "CENTRALA-Ż      ");
    EXPECT_EQ(in.autoLoginUser(), "łukaszżółw");
    EXPECT_EQ(in.autoLoginPassword(), "ąęśćźżńó");
    EXPECT_EQ(in.phoneBookFile(), out.phoneBookFile());
    EXPECT_EQ(in.notesFile(), out.notesFile());
    EXPECT_EQ(in.ringFile(), out.ringFile());
    EXPECT_EQ(in.serverAddress(), "127.10.20.30");
    EXPECT_EQ(in.serverPort(), 65535);
    EXPECT_TRUE(in.remoteBookOn());
    EXPECT_FALSE(in.showHints());
    EXPECT_TRUE(in.extendedView());
    EXPECT_TRUE(in.showOnOffHook());
    EXPECT_TRUE(in.hideOnOnHook());
    EXPECT_TRUE(in.alwaysOnTop());
    EXPECT_FALSE(in.notesWhenCalled());
    EXPECT_TRUE(in.notesWhenCalling());
    EXPECT_EQ(in.keyBlock(), out.keyBlock());
    EXPECT_EQ(in.labelBlock(), out.labelBlock());
    EXPECT_EQ(in.memoBlock(), out.memoBlock());
}

TEST(Konfiguracja, TextsAreCutToTheirFieldsInCharacters)
{
    TestFolder dir;
    Konfiguracja k(dir.path());
    k.setAutoLoginUser("żżżżżżżżżżż");  // 11
    k.setAutoLoginPassword("123456789");
    k.setPhoneBookFile(std::string(300, 'p'));
    k.setPbxName("ABCDEFGHIJKLMNOPQ");
    k.setServerAddress("127.000.000.0001x");
    k.setKeyLabel(0, std::string(60, 'l'));
    k.setKeyNumber(0, 0, std::string(40, '5'));
    k.setKeyLabel(24, "no such button");
    k.setKeyNumber(0, 16, "no such slot");
    EXPECT_EQ(k.autoLoginUser(), "żżżżżżżżżż");
    EXPECT_EQ(k.autoLoginPassword(), "12345678");
    EXPECT_EQ(k.phoneBookFile(), std::string(259, 'p'));
    EXPECT_EQ(k.pbxName(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(k.pbxPrefix(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(k.serverAddress(), "127.000.000.0001");
    EXPECT_EQ(k.labelBlock()[0], std::string(49, 'l'));
    EXPECT_EQ(k.memoBlock()[0][0], std::string(30, '5'));
    EXPECT_EQ(k.pbxFilePath().filename(), "ABCDEFGHIJKLMNOP_rovizov.cfg");
}

TEST(Konfiguracja, RedialIntervalIsNeverStored)
{
    TestFolder dir;
    {
        Konfiguracja k(dir.path());
        k.setRedialSeconds(30);
        ASSERT_TRUE(k.save());
        EXPECT_EQ(dir.read("_rovizov.cfg").size(), 14207u);
    }
    Konfiguracja k(dir.path());
    k.setRedialSeconds(30);
    ASSERT_TRUE(k.load());
    EXPECT_EQ(k.redialSeconds(), 10);
}

TEST(Konfiguracja, AFieldOfUnexpectedLengthEndsTheReading)
{
    TestFolder dir;
    const std::string good = goldenBytes();
    // reservedWord and pbxName, then tag 2 with 100 bytes, then the rest of the good file.
    const std::size_t tag2 = 12 + 24;
    const std::string bad =
        good.substr(0, tag2) + field(2, std::string(100, 'x')) + good.substr(tag2 + 8 + 260);
    ASSERT_TRUE(dir.write("PBX-1_rovizov.cfg", bad));
    Konfiguracja k(dir.path());
    k.setPbxName("PBX-1");
    k.setServerPort(1);  // setDefaults runs before the file is read
    k.setShowHints(false);
    EXPECT_FALSE(k.load());
    EXPECT_EQ(k.reservedWord(), 0x01020304u);  // read before the bad field
    EXPECT_EQ(k.pbxName(), "PBX-1           ");
    EXPECT_EQ(k.phoneBookFile(), "ks_tel.kt");
    EXPECT_EQ(k.keyBlock(), Konfiguracja::KeyBlock{});
    EXPECT_EQ(k.serverPort(), 6589);
    EXPECT_TRUE(k.showHints());
    EXPECT_EQ(k.autoLoginUser(), "");
}

TEST(Konfiguracja, UnknownTagsAreSkippedAndACutFileKeepsWhatWasRead)
{
    TestFolder dir;
    const std::string good = goldenBytes();
    ASSERT_TRUE(dir.write("PBX-1_rovizov.cfg", field(777, "future") + good));
    Konfiguracja k(dir.path());
    k.setPbxName("PBX-1");
    EXPECT_TRUE(k.load());
    EXPECT_EQ(k.autoLoginUser(), "jan");

    // Cut inside the value of tag 11 (the user ID): fields before it stay, it and the rest do not.
    const std::size_t tag11 = good.find(header(11, 11));
    ASSERT_NE(tag11, std::string::npos);
    ASSERT_TRUE(dir.write("PBX-1_rovizov.cfg", good.substr(0, tag11 + 8 + 2)));
    Konfiguracja cut(dir.path());
    cut.setPbxName("PBX-1");
    EXPECT_FALSE(cut.load());
    EXPECT_TRUE(cut.showOnOffHook());
    EXPECT_EQ(cut.autoLoginUser(), "");
    EXPECT_TRUE(cut.showHints());
}

TEST(Konfiguracja, RemembersTheLastExchangeInItsOwnFile)
{
    TestFolder dir;
    {
        Konfiguracja k(dir.path());
        k.setPbxName("PBX-2");
    }
    EXPECT_EQ(dir.read("rovizov.cfg"), header(1, 16) + "PBX-2           ");
    EXPECT_EQ(dir.listing(), "rovizov.cfg;");  // only the last name is written at exit
    Konfiguracja k(dir.path());
    EXPECT_EQ(k.pbxName(), "PBX-2           ");
    EXPECT_EQ(k.pbxPrefix(), "PBX-2");
}

TEST(Konfiguracja, ReadsTheLastExchangeNameWarily)
{
    struct Case {
        const char* what;
        std::string file;
        std::string name;
    };
    const Case cases[] = {
        {"other tags first", field(5, "xx") + field(1, "PBX-3 X         "), "PBX-3 X         "},
        {"a name of another length", field(1, "PBX-3") + field(1, "PBX-4           "), std::string(16, ' ')},
        {"two names: the last one counts", field(1, "PBX-3           ") + field(1, "PBX-4           "),
         "PBX-4           "},
        {"a bad name after a good one", field(1, "PBX-3           ") + field(1, "PBX-4"), "PBX-3           "},
        {"cut short", header(1, 16) + "PBX", std::string(16, ' ')},
        {"empty", "", std::string(16, ' ')},
    };
    for (const auto& c : cases) {
        TestFolder dir;
        ASSERT_TRUE(dir.write("rovizov.cfg", c.file));
        Konfiguracja k(dir.path());
        EXPECT_EQ(k.pbxName(), c.name) << c.what;
    }
}

TEST(Konfiguracja, AnExchangeFileCutShortKeepsTheNameAndACopy)
{
    const std::string good = goldenBytes();
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut inside the name", good.substr(0, 12 + 8 + 3)},
        {"cut after a whole field", good.substr(0, good.find(header(6, 17)))},
        {"no name field", field(99999999, le32(1))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder dir;
        ASSERT_TRUE(dir.write("rovizov.cfg", header(1, 16) + "PBX-1           "));
        ASSERT_TRUE(dir.write("PBX-1_rovizov.cfg", c.bytes));
        {
            Konfiguracja k(dir.path());
            EXPECT_FALSE(k.load());
            // Still the exchange it was found by: its call lists and this file keep their names.
            EXPECT_EQ(k.pbxPrefix(), "PBX-1");
            const auto found = k.takeDamagedFiles();
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].file, dir / "PBX-1_rovizov.cfg");
            EXPECT_EQ(dir.read(found[0].copy.filename().string()), c.bytes);
            EXPECT_TRUE(k.takeDamagedFiles().empty());
        }
        EXPECT_EQ(dir.read("rovizov.cfg"), header(1, 16) + "PBX-1           ");
    }
}

TEST(Konfiguracja, ABlankNameNeverReplacesTheLastExchange)
{
    // "rovizov.cfg" itself damaged: no name is read, and the blank one does not replace it.
    const std::string cut = header(1, 16) + "PBX";
    TestFolder dir;
    ASSERT_TRUE(dir.write("rovizov.cfg", cut));
    {
        Konfiguracja k(dir.path());
        EXPECT_EQ(k.pbxPrefix(), "");
        const auto found = k.takeDamagedFiles();
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(dir.read(found[0].copy.filename().string()), cut);
    }
    EXPECT_EQ(dir.read("rovizov.cfg"), cut);

    ASSERT_TRUE(dir.write("rovizov.cfg", header(1, 16) + "PBX-2           "));
    {
        Konfiguracja k(dir.path());
        k.setPbxName("");
        EXPECT_FALSE(k.saveLastPbx());
    }
    EXPECT_EQ(dir.read("rovizov.cfg"), header(1, 16) + "PBX-2           ");

    // With no file yet, the blank name of a first start is written as always.
    TestFolder fresh;
    {
        Konfiguracja k(fresh.path());
    }
    EXPECT_EQ(fresh.read("rovizov.cfg"), header(1, 16) + std::string(16, ' '));
}

TEST(Konfiguracja, ANameFromAFileNeverLeadsOutOfTheFolder)
{
    TestFolder dir;
    ASSERT_TRUE(dir.write("rovizov.cfg", field(1, std::string("../../etc/x\0ab  ", 16))));
    Konfiguracja k(dir.path());
    EXPECT_EQ(k.pbxPrefix(), ".._.._etc_x");
    EXPECT_EQ(k.pbxFilePath(), dir / ".._.._etc_x_rovizov.cfg");
}

TEST(Konfiguracja, ASaveThatCannotBeWrittenKeepsTheOldFile)
{
    ROVIZOV_SKIP_WITHOUT_FILE_SIZE_LIMIT();
    TestFolder dir;
    Konfiguracja k(dir.path());
    setGolden(k);
    ASSERT_TRUE(k.save());
    k.setAutoLoginUser("ktoś");
    {
        const testing_support::FileSizeLimit limit(1000);  // the file is 14207 bytes
        EXPECT_FALSE(k.save());
    }
    EXPECT_EQ(dir.read("PBX-1_rovizov.cfg"), goldenBytes());

    std::filesystem::remove_all(dir.path());  // the folder is gone: the save fails quietly
    EXPECT_FALSE(k.save());
}

TEST(Konfiguracja, TheWorkerNeverSeesAHalfChangedServer)
{
    TestFolder dir;
    Konfiguracja k(dir.path());
    k.setGlobalBook(false, "127.0.0.1", 6589);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread worker([&] {
        while (!done.load()) {
            const auto s = k.globalBookSettings();
            const bool first = !s.remoteBookOn && s.serverAddress == "127.0.0.1" && s.serverPort == 6589;
            const bool second =
                s.remoteBookOn && s.serverAddress == "127.100.200.254" && s.serverPort == 7001;
            if (!first && !second) {
                ++torn;
            }
        }
    });
    for (int i = 0; i < 20000; ++i) {
        if (i % 2 == 0) {
            k.setGlobalBook(true, "127.100.200.254", 7001);
        } else {
            k.setGlobalBook(false, "127.0.0.1", 6589);
        }
    }
    done = true;
    worker.join();
    EXPECT_EQ(torn.load(), 0);
}
