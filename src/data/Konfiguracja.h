#pragma once
// The client's settings. "rovizov.cfg" in the application folder remembers only the name of the
// exchange served last; everything else lives in that exchange's own file "<prefix>_rovizov.cfg",
// a fixed 14207-byte stream of tagged fields in Windows-1250. In memory every text is UTF-8 and
// every setter cuts it to its field's limit in characters.
//
// Threads: the global phone book worker reads remoteBookOn, serverAddress and serverPort
// (globalBookSettings() and the three getters) while the GUI thread may change them; those
// three are guarded. Everything else belongs to the GUI thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "data/Damaged_files.h"
#include "platform/Folders.h"

namespace data {

// What the global phone book worker needs, read in one piece.
struct GlobalBookSettings {
    bool remoteBookOn = false;
    std::string serverAddress;
    std::uint16_t serverPort = 0;
};

class Konfiguracja {
public:
    static constexpr std::string_view kFileName = "rovizov.cfg";
    static constexpr std::size_t kButtons = 24;
    static constexpr std::size_t kNumbersPerButton = 16;

    // Field limits in characters (the stored fields are one byte longer, for the terminator).
    static constexpr std::size_t kUserChars = 10;
    static constexpr std::size_t kPasswordChars = 8;
    static constexpr std::size_t kPathChars = 259;
    static constexpr std::size_t kPbxNameChars = 16;  // blank-padded, no terminator
    static constexpr std::size_t kServerAddressChars = 16;
    static constexpr std::size_t kLabelChars = 49;
    static constexpr std::size_t kNumberChars = 30;

    static constexpr std::uint16_t kDefaultServerPort = 6589;
    static constexpr std::uint8_t kDefaultRedialSeconds = 10;

    using KeyBlock = std::array<std::uint32_t, kButtons>;
    using LabelBlock = std::array<std::string, kButtons>;
    using MemoBlock = std::array<std::array<std::string, kNumbersPerButton>, kButtons>;

    // Applies the defaults, creates `appFolder` when missing and reads the last exchange's
    // name from its "rovizov.cfg".
    explicit Konfiguracja(std::filesystem::path appFolder = platform::appFolderPath());
    // Writes "rovizov.cfg" with the current exchange name (see saveLastPbx).
    ~Konfiguracja();
    Konfiguracja(const Konfiguracja&) = delete;
    Konfiguracja& operator=(const Konfiguracja&) = delete;

    // Defaults for the files, the exchange name, the global phone book, redialling and the
    // view flags; the login, the ring file, the two handset flags and the button blocks stay.
    void setDefaults();
    // Reads the current exchange's file. False when it is missing or unreadable (nothing
    // changes then), when a field has an unexpected length or is cut short (the fields read
    // before it stay), or when the file ends without all of its fields. A file that gives no
    // exchange name leaves the current one.
    // A file that is there but cannot be read, or that loads only in part, is copied beside
    // itself before a save can replace it, and noted for takeDamagedFiles(); so is a
    // "rovizov.cfg" that gives no name.
    bool load();
    // The same from the bytes of such a file (load() without the file).
    bool loadBytes(std::string_view bytes);
    // The damaged files met since the last call (by the constructor and load()): the
    // program tells the user.
    std::vector<DamagedFile> takeDamagedFiles();
    // The exact bytes save() writes.
    std::string toBytes() const { return serialize(); }
    // Writes the current exchange's file atomically, owner-only (it holds the password).
    // False when it cannot be written; the old file then stays as it was.
    bool save() const;
    // Writes "rovizov.cfg" with the current exchange name (done by the destructor). A blank
    // name does not replace an existing file (false): it is what a failed load leaves.
    bool saveLastPbx() const;

    // The exchange name up to its first blank; the per-exchange files begin with it.
    std::string pbxPrefix() const;
    std::filesystem::path pbxFilePath() const;
    const std::filesystem::path& appFolder() const { return appFolder_; }

    std::uint32_t reservedWord() const { return reservedWord_; }
    void setReservedWord(std::uint32_t v) { reservedWord_ = v; }

    const std::string& autoLoginUser() const { return autoLoginUser_; }
    void setAutoLoginUser(std::string_view utf8);
    const std::string& autoLoginPassword() const { return autoLoginPassword_; }
    void setAutoLoginPassword(std::string_view utf8);
    // Automatic login is set up when both the user ID and the password are non-empty.
    bool autoLoginSet() const { return !autoLoginUser_.empty() && !autoLoginPassword_.empty(); }

    const std::string& phoneBookFile() const { return phoneBookFile_; }
    void setPhoneBookFile(std::string_view utf8);
    const std::string& notesFile() const { return notesFile_; }
    void setNotesFile(std::string_view utf8);
    const std::string& ringFile() const { return ringFile_; }
    void setRingFile(std::string_view utf8);

    // Always 16 characters, padded with blanks.
    const std::string& pbxName() const { return pbxName_; }
    void setPbxName(std::string_view utf8);

    // Guarded: safe from the global phone book worker.
    GlobalBookSettings globalBookSettings() const;
    bool remoteBookOn() const;
    std::string serverAddress() const;
    std::uint16_t serverPort() const;
    // Stores the three together, so that the worker never sees a mix of old and new.
    void setGlobalBook(bool on, std::string_view address, std::uint16_t port);
    void setRemoteBookOn(bool on);
    void setServerAddress(std::string_view address);
    void setServerPort(std::uint16_t port);

    bool showHints() const { return showHints_; }
    void setShowHints(bool v) { showHints_ = v; }
    bool extendedView() const { return extendedView_; }
    void setExtendedView(bool v) { extendedView_ = v; }
    bool showOnOffHook() const { return showOnOffHook_; }
    void setShowOnOffHook(bool v) { showOnOffHook_ = v; }
    bool hideOnOnHook() const { return hideOnOnHook_; }
    void setHideOnOnHook(bool v) { hideOnOnHook_ = v; }
    bool alwaysOnTop() const { return alwaysOnTop_; }
    void setAlwaysOnTop(bool v) { alwaysOnTop_ = v; }
    bool notesWhenCalled() const { return notesWhenCalled_; }
    void setNotesWhenCalled(bool v) { notesWhenCalled_ = v; }
    bool notesWhenCalling() const { return notesWhenCalling_; }
    void setNotesWhenCalling(bool v) { notesWhenCalling_ = v; }

    // Never stored: back to 10 at every start.
    std::uint8_t redialSeconds() const { return redialSeconds_; }
    void setRedialSeconds(std::uint8_t v) { redialSeconds_ = v; }

    // The programmable buttons, indexed from 0. Setters ignore an index out of range.
    const KeyBlock& keyBlock() const { return keyBlock_; }
    void setKeyKind(std::size_t button, std::uint32_t kind);
    const LabelBlock& labelBlock() const { return labelBlock_; }
    void setKeyLabel(std::size_t button, std::string_view utf8);
    const MemoBlock& memoBlock() const { return memoBlock_; }
    void setKeyNumber(std::size_t button, std::size_t slot, std::string_view utf8);

private:
    void readLastPbx();
    bool readLastPbxName(std::string_view bytes);
    bool readFields(std::string_view bytes);
    std::string serialize() const;

    std::filesystem::path appFolder_;
    DamagedFiles damaged_;

    std::uint32_t reservedWord_ = 0;
    std::string autoLoginUser_;
    std::string autoLoginPassword_;
    std::string phoneBookFile_;
    std::string notesFile_;
    std::string ringFile_;
    std::string pbxName_;

    mutable std::mutex globalBookMutex_;
    std::string serverAddress_;
    std::uint16_t serverPort_ = 0;
    bool remoteBookOn_ = false;

    bool showHints_ = false;
    bool extendedView_ = false;
    bool showOnOffHook_ = false;
    bool hideOnOnHook_ = false;
    std::uint8_t redialSeconds_ = 0;
    bool alwaysOnTop_ = false;
    bool notesWhenCalled_ = false;
    bool notesWhenCalling_ = false;

    KeyBlock keyBlock_{};
    LabelBlock labelBlock_;
    MemoBlock memoBlock_;
};

}  // namespace data
