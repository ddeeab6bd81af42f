#include "data/Konfiguracja.h"

#include <algorithm>
#include <bitset>
#include <iterator>
#include <optional>

#include "common/Cp1250.h"
#include "common/FileIo.h"
#include "common/Globals.h"
#include "common/TaggedFile.h"
#include "common/Utf8.h"
#include "data/PbxPrefix.h"

namespace data {

namespace {

// The per-exchange file is 14207 bytes; anything past this bound is not a configuration.
constexpr std::size_t kMaxFileSize = 1024 * 1024;

constexpr std::uint32_t kTagPbxName = 1;
constexpr std::size_t kLabelWidth = Konfiguracja::kLabelChars + 1;
constexpr std::size_t kNumberWidth = Konfiguracja::kNumberChars + 1;
constexpr std::size_t kPathWidth = Konfiguracja::kPathChars + 1;
constexpr std::size_t kKeyBlockSize = 4 * Konfiguracja::kButtons;
constexpr std::size_t kLabelBlockSize = kLabelWidth * Konfiguracja::kButtons;
constexpr std::size_t kMemoBlockSize =
    kNumberWidth * Konfiguracja::kNumbersPerButton * Konfiguracja::kButtons;

// A text as a field holds it: up to an embedded NUL, at most `limit` characters.
std::string fieldText(std::string_view utf8, std::size_t limit)
{
    return std::string(common::utf8::truncate(utf8.substr(0, utf8.find('\0')), limit));
}

std::string pbxNameBytes(const std::string& utf8Name)
{
    std::string bytes = common::cp1250::fromUtf8(utf8Name);
    bytes.resize(Konfiguracja::kPbxNameChars, ' ');
    return bytes;
}

bool flag(std::string_view value)
{
    return value[0] != 0;
}

void putFlag(std::string& out, bool v)
{
    out += v ? '\1' : '\0';
}

// One field of the per-exchange file: its tag, its stored width and how it is written and read.
// The table's order is the file's order.
struct FieldSpec {
    std::uint32_t tag;
    std::size_t length;
    void (*write)(const Konfiguracja&, std::string&);
    void (*read)(Konfiguracja&, std::string_view);
};

using K = Konfiguracja;
using common::getFixedText;
using common::putFixedText;

void writeKeys(const K& k, std::string& out)
{
    for (const auto kind : k.keyBlock()) {
        common::putLe32(out, kind);
    }
}

void readKeys(K& k, std::string_view v)
{
    for (std::size_t i = 0; i < K::kButtons; ++i) {
        k.setKeyKind(i, common::getLe32(v.data() + 4 * i));
    }
}

void writeLabels(const K& k, std::string& out)
{
    for (const auto& label : k.labelBlock()) {
        putFixedText(out, label, kLabelWidth);
    }
}

void readLabels(K& k, std::string_view v)
{
    for (std::size_t i = 0; i < K::kButtons; ++i) {
        k.setKeyLabel(i, getFixedText(v.substr(i * kLabelWidth, kLabelWidth)));
    }
}

void writeMemos(const K& k, std::string& out)
{
    for (const auto& numbers : k.memoBlock()) {
        for (const auto& number : numbers) {
            putFixedText(out, number, kNumberWidth);
        }
    }
}

void readMemos(K& k, std::string_view v)
{
    for (std::size_t b = 0; b < K::kButtons; ++b) {
        for (std::size_t s = 0; s < K::kNumbersPerButton; ++s) {
            const std::size_t at = (b * K::kNumbersPerButton + s) * kNumberWidth;
            k.setKeyNumber(b, s, getFixedText(v.substr(at, kNumberWidth)));
        }
    }
}

constexpr FieldSpec kFields[] = {
    {99999999, 4, [](const K& k, std::string& o) { common::putLe32(o, k.reservedWord()); },
     [](K& k, std::string_view v) { k.setReservedWord(common::getLe32(v.data())); }},
    {kTagPbxName, 16, [](const K& k, std::string& o) { o += pbxNameBytes(k.pbxName()); },
     [](K& k, std::string_view v) { k.setPbxName(common::cp1250::toUtf8(v)); }},
    {2, kPathWidth, [](const K& k, std::string& o) { putFixedText(o, k.phoneBookFile(), kPathWidth); },
     [](K& k, std::string_view v) { k.setPhoneBookFile(getFixedText(v)); }},
    {3, kKeyBlockSize, writeKeys, readKeys},
    {4, kLabelBlockSize, writeLabels, readLabels},
    {5, kMemoBlockSize, writeMemos, readMemos},
    {6, 17, [](const K& k, std::string& o) { putFixedText(o, k.serverAddress(), 17); },
     [](K& k, std::string_view v) { k.setServerAddress(getFixedText(v)); }},
    {7, 2, [](const K& k, std::string& o) { common::putLe16(o, k.serverPort()); },
     [](K& k, std::string_view v) { k.setServerPort(common::getLe16(v.data())); }},
    {8, 1, [](const K& k, std::string& o) { putFlag(o, k.remoteBookOn()); },
     [](K& k, std::string_view v) { k.setRemoteBookOn(flag(v)); }},
    {9, 1, [](const K& k, std::string& o) { putFlag(o, k.showOnOffHook()); },
     [](K& k, std::string_view v) { k.setShowOnOffHook(flag(v)); }},
    {10, 1, [](const K& k, std::string& o) { putFlag(o, k.hideOnOnHook()); },
     [](K& k, std::string_view v) { k.setHideOnOnHook(flag(v)); }},
    {11, 11, [](const K& k, std::string& o) { putFixedText(o, k.autoLoginUser(), 11); },
     [](K& k, std::string_view v) { k.setAutoLoginUser(getFixedText(v)); }},
    {12, 9, [](const K& k, std::string& o) { putFixedText(o, k.autoLoginPassword(), 9); },
     [](K& k, std::string_view v) { k.setAutoLoginPassword(getFixedText(v)); }},
    {13, kPathWidth, [](const K& k, std::string& o) { putFixedText(o, k.ringFile(), kPathWidth); },
     [](K& k, std::string_view v) { k.setRingFile(getFixedText(v)); }},
    {14, 1, [](const K& k, std::string& o) { putFlag(o, k.showHints()); },
     [](K& k, std::string_view v) { k.setShowHints(flag(v)); }},
    {15, 1, [](const K& k, std::string& o) { putFlag(o, k.extendedView()); },
     [](K& k, std::string_view v) { k.setExtendedView(flag(v)); }},
    {16, 1, [](const K& k, std::string& o) { putFlag(o, k.alwaysOnTop()); },
     [](K& k, std::string_view v) { k.setAlwaysOnTop(flag(v)); }},
    {17, kPathWidth, [](const K& k, std::string& o) { putFixedText(o, k.notesFile(), kPathWidth); },
     [](K& k, std::string_view v) { k.setNotesFile(getFixedText(v)); }},
    {18, 1, [](const K& k, std::string& o) { putFlag(o, k.notesWhenCalled()); },
     [](K& k, std::string_view v) { k.setNotesWhenCalled(flag(v)); }},
    {19, 1, [](const K& k, std::string& o) { putFlag(o, k.notesWhenCalling()); },
     [](K& k, std::string_view v) { k.setNotesWhenCalling(flag(v)); }},
};

constexpr std::size_t fileSize()
{
    std::size_t size = 0;
    for (const auto& f : kFields) {
        size += 8 + f.length;
    }
    return size;
}
static_assert(fileSize() == 14207, "the per-exchange file has a fixed size that older copies expect");

// The index of a known tag in kFields, or none.
std::optional<std::size_t> fieldIndex(std::uint32_t tag)
{
    const auto it = std::find_if(std::begin(kFields), std::end(kFields),
                                 [tag](const FieldSpec& f) { return f.tag == tag; });
    if (it == std::end(kFields)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - std::begin(kFields));
}

}  // namespace

Konfiguracja::Konfiguracja(std::filesystem::path appFolder) : appFolder_(std::move(appFolder))
{
    setDefaults();
    common::createPath(appFolder_);
    readLastPbx();
}

Konfiguracja::~Konfiguracja()
{
    saveLastPbx();
}

void Konfiguracja::setDefaults()
{
    setPhoneBookFile("ks_tel.kt");
    setNotesFile("notatki.not");
    setPbxName("");
    setGlobalBook(false, "127.0.0.1", kDefaultServerPort);
    redialSeconds_ = kDefaultRedialSeconds;
    showHints_ = true;
    extendedView_ = false;
    alwaysOnTop_ = false;
    notesWhenCalled_ = true;
    notesWhenCalling_ = true;
}

void Konfiguracja::readLastPbx()
{
    const std::filesystem::path path = appFolder_ / kFileName;
    const auto file = common::readFile(path, kMaxFileSize);
    if (file.status == common::ReadStatus::Missing) {
        return;
    }
    if (!file.ok() || !readLastPbxName(file.data)) {
        damaged_.report(path, common::localNow());
    }
}

bool Konfiguracja::readLastPbxName(std::string_view bytes)
{
    // Every name field of the right length counts (the last one wins); a name field of any
    // other length is not this format and ends the reading.
    bool named = false;
    common::TaggedReader reader(bytes);
    for (;;) {
        switch (reader.next()) {
            case common::TaggedReader::Item::End:
                return named;
            case common::TaggedReader::Item::Field:
                if (reader.tag() != kTagPbxName) {
                    break;
                }
                if (reader.value().size() != kPbxNameChars) {
                    return false;
                }
                setPbxName(common::cp1250::toUtf8(reader.value()));
                named = true;
                break;
            default:
                return false;
        }
    }
}

bool Konfiguracja::load()
{
    const std::filesystem::path path = pbxFilePath();
    const auto file = common::readFile(path, kMaxFileSize);
    if (file.status == common::ReadStatus::Missing) {
        return false;
    }
    if (file.ok() && loadBytes(file.data)) {
        return true;
    }
    // The settings not read would be replaced by defaults at the next save.
    damaged_.report(path, common::localNow());
    return false;
}

bool Konfiguracja::loadBytes(std::string_view bytes)
{
    const std::string knownName = pbxName_;
    setDefaults();
    const bool whole = readFields(bytes);
    // The file was found by the exchange's name. One that gives none (empty, cut short,
    // damaged) must not make the program forget it: the call lists, this file and
    // "rovizov.cfg" would then all be looked for under a blank name.
    if (pbxPrefixOf(pbxName_).empty()) {
        pbxName_ = knownName;
    }
    return whole;
}

bool Konfiguracja::readFields(std::string_view bytes)
{
    // The writer always writes every field; a file without all of them is cut short.
    std::bitset<std::size(kFields)> seen;
    common::TaggedReader reader(bytes);
    for (;;) {
        switch (reader.next()) {
            case common::TaggedReader::Item::End:
                return seen.all();
            case common::TaggedReader::Item::Field:
                if (const std::optional<std::size_t> i = fieldIndex(reader.tag())) {
                    // A known field of another length ends the reading.
                    if (reader.value().size() != kFields[*i].length) {
                        return false;
                    }
                    kFields[*i].read(*this, reader.value());
                    seen.set(*i);
                }
                break;  // a field of some other version: skipped
            default:
                return false;
        }
    }
}

std::vector<DamagedFile> Konfiguracja::takeDamagedFiles()
{
    return damaged_.take();
}

std::string Konfiguracja::serialize() const
{
    std::string out;
    for (const auto& spec : kFields) {
        common::putLe32(out, spec.tag);
        common::putLe32(out, static_cast<std::uint32_t>(spec.length));
        const std::size_t start = out.size();
        spec.write(*this, out);
        out.resize(start + spec.length, '\0');  // every field exactly its width, whatever happened
    }
    return out;
}

bool Konfiguracja::save() const
{
    return common::writeFileAtomic(pbxFilePath(), serialize(), common::FileMode::Private);
}

bool Konfiguracja::saveLastPbx() const
{
    // A blank name (no exchange chosen, or none read) never replaces what the file holds: it
    // may be the name the file could not give this time.
    if (pbxPrefix().empty() && std::filesystem::exists(appFolder_ / kFileName)) {
        return false;
    }
    common::TaggedWriter writer;
    writer.field(kTagPbxName, pbxNameBytes(pbxName_));
    return common::writeFileAtomic(appFolder_ / kFileName, writer.bytes());
}

std::string Konfiguracja::pbxPrefix() const
{
    return pbxPrefixOf(pbxName_);
}

std::filesystem::path Konfiguracja::pbxFilePath() const
{
    return common::dataFilePath(appFolder_, pbxPrefix() + "_" + std::string(kFileName));
}

void Konfiguracja::setAutoLoginUser(std::string_view utf8)
{
    autoLoginUser_ = fieldText(utf8, kUserChars);
}

void Konfiguracja::setAutoLoginPassword(std::string_view utf8)
{
    autoLoginPassword_ = fieldText(utf8, kPasswordChars);
}

void Konfiguracja::setPhoneBookFile(std::string_view utf8)
{
    phoneBookFile_ = fieldText(utf8, kPathChars);
}

void Konfiguracja::setNotesFile(std::string_view utf8)
{
    notesFile_ = fieldText(utf8, kPathChars);
}

void Konfiguracja::setRingFile(std::string_view utf8)
{
    ringFile_ = fieldText(utf8, kPathChars);
}

void Konfiguracja::setPbxName(std::string_view utf8)
{
    // Kept byte for byte (the stored field has no terminator), only cut and padded.
    pbxName_ = std::string(common::utf8::truncate(utf8, kPbxNameChars));
    pbxName_.append(kPbxNameChars - common::utf8::charCount(pbxName_), ' ');
}

GlobalBookSettings Konfiguracja::globalBookSettings() const
{
    const std::lock_guard lock(globalBookMutex_);
    return GlobalBookSettings{remoteBookOn_, serverAddress_, serverPort_};
}

bool Konfiguracja::remoteBookOn() const
{
    const std::lock_guard lock(globalBookMutex_);
    return remoteBookOn_;
}

std::string Konfiguracja::serverAddress() const
{
    const std::lock_guard lock(globalBookMutex_);
    return serverAddress_;
}

std::uint16_t Konfiguracja::serverPort() const
{
    const std::lock_guard lock(globalBookMutex_);
    return serverPort_;
}

void Konfiguracja::setGlobalBook(bool on, std::string_view address, std::uint16_t port)
{
    std::string text = fieldText(address, kServerAddressChars);
    const std::lock_guard lock(globalBookMutex_);
    remoteBookOn_ = on;
    serverAddress_ = std::move(text);
    serverPort_ = port;
}

void Konfiguracja::setRemoteBookOn(bool on)
{
    const std::lock_guard lock(globalBookMutex_);
    remoteBookOn_ = on;
}

void Konfiguracja::setServerAddress(std::string_view address)
{
    std::string text = fieldText(address, kServerAddressChars);
    const std::lock_guard lock(globalBookMutex_);
    serverAddress_ = std::move(text);
}

void Konfiguracja::setServerPort(std::uint16_t port)
{
    const std::lock_guard lock(globalBookMutex_);
    serverPort_ = port;
}

void Konfiguracja::setKeyKind(std::size_t button, std::uint32_t kind)
{
    if (button < kButtons) {
        keyBlock_[button] = kind;
    }
}

void Konfiguracja::setKeyLabel(std::size_t button, std::string_view utf8)
{
    if (button < kButtons) {
        labelBlock_[button] = fieldText(utf8, kLabelChars);
    }
}

void Konfiguracja::setKeyNumber(std::size_t button, std::size_t slot, std::string_view utf8)
{
    if (button < kButtons && slot < kNumbersPerButton) {
        memoBlock_[button][slot] = fieldText(utf8, kNumberChars);
    }
}

}  // namespace data
