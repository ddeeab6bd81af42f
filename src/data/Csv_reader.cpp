#include "data/Csv_reader.h"

#include <algorithm>
#include <utility>

#include "common/Cp1250.h"
#include "common/FileIo.h"
#include "data/Import_text.h"
#include "data/Tagged_records.h"

namespace data {

namespace {

constexpr std::size_t kMaxCsvSize = 64u * 1024u * 1024u;

bool isTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\0';
}

std::string_view trimEnd(std::string_view s)
{
    while (!s.empty() && isTrimmed(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isTrimmed(s.front())) {
        s.remove_prefix(1);
    }
    return trimEnd(s);
}

// Lines with a character of some cell in them: no fewer than the rows the table will have.
std::size_t linesWithText(std::string_view text, char separator)
{
    std::size_t lines = 0;
    bool hasText = false;
    for (const char c : text) {
        if (c == '\n') {
            lines += hasText ? 1 : 0;
            hasText = false;
        } else if (!isTrimmed(c) && c != separator) {
            hasText = true;
        }
    }
    return lines + (hasText ? 1 : 0);
}

constexpr std::size_t kDetectLines = 20;

// The length of the well-formed UTF-8 sequence at `i`, or 0.
std::size_t sequenceLength(std::string_view s, std::size_t i)
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t n = 0;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    return overlong || invalid ? 0 : n;
}

// Every byte that starts no well-formed sequence becomes '?' (one byte for one byte).
std::string replaceInvalidUtf8(std::string text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = sequenceLength(text, i);
        if (n == 0) {
            text[i++] = '?';
        } else {
            i += n;
        }
    }
    return text;
}

// How many times `separator` stands outside quotes in each of the first lines with text.
std::vector<std::size_t> separatorCounts(std::string_view text, char separator)
{
    std::vector<std::size_t> counts;
    std::size_t count = 0;
    bool quoted = false;
    bool hasText = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == separator) {
            ++count;
        } else if (c == '\n') {
            if (hasText || count > 0) {
                counts.push_back(count);
                if (counts.size() == kDetectLines) {
                    return counts;
                }
            }
            count = 0;
            hasText = false;
        } else if (!isTrimmed(c)) {
            hasText = true;
        }
    }
    if (hasText || count > 0) {
        counts.push_back(count);
    }
    return counts;
}

}  // namespace

// Splits the text into rows of cells inside its own buffer. Every field consumes its
// separator, and no cell's text is longer than the field it came from, so the cell written
// (its text and a zero byte) never overtakes the reading.
class CsvParser {
public:
    CsvParser(std::string text, bool eightBit, char separator) : sep_(separator)
    {
        table_.bytes_ = std::move(text);
        table_.eightBit_ = eightBit;
        // A missing final line break counts as present: every field then ends in a separator
        // or LF.
        if (!buf().empty() && buf().back() != '\n') {
            buf().push_back('\n');
        }
        table_.rowStarts_.reserve(linesWithText(buf(), sep_));
    }

    CsvTable run() &&
    {
        while (read_ < buf().size()) {
            readField();
        }
        buf().resize(write_);
        return std::move(table_);
    }

private:
    std::string& buf() { return table_.bytes_; }

    // Reads one field and the separator after it.
    void readField()
    {
        const std::size_t start = read_;
        while (read_ < buf().size() && buf()[read_] != sep_ &&
               (buf()[read_] == ' ' || buf()[read_] == '\t')) {
            ++read_;
        }
        const bool quoted = read_ < buf().size() && buf()[read_] == '"';
        const bool kept = cellsInRow_ < CsvTable::kMaxColumns;
        const std::size_t cellStart = write_;
        if (quoted) {
            ++read_;
            readQuoted(kept);
        } else {
            read_ = start;
        }
        const std::size_t plainStart = read_;
        while (read_ < buf().size() && buf()[read_] != sep_ && buf()[read_] != '\n') {
            ++read_;
        }
        const std::string_view rest(buf().data() + plainStart, read_ - plainStart);
        // Text after a closing quote belongs to the value ("Big" Company), but blanks and
        // the CR of a CR LF line end after it do not: a number must not end in a CR.
        if (kept) {
            put(quoted ? trimEnd(rest) : trim(rest));
        }
        const bool endOfLine = buf()[read_] == '\n';
        ++read_;
        if (kept) {
            endCell(write_ != cellStart);
        }
        if (endOfLine) {
            endRow();
        }
    }

    // From after the opening quote to after the closing one; a doubled quote is one quote.
    // A quote left open runs to the end of the file, whose final line break is no part of
    // the value.
    void readQuoted(bool kept)
    {
        const std::size_t cellStart = write_;
        while (read_ < buf().size()) {
            const char c = buf()[read_++];
            if (c == '"' && read_ < buf().size() && buf()[read_] == '"') {
                ++read_;
            } else if (c == '"') {
                return;
            }
            if (kept && c != '\0') {
                buf()[write_++] = c;
            }
        }
        if (write_ > cellStart && buf()[write_ - 1] == '\n') {
            --write_;
            if (write_ > cellStart && buf()[write_ - 1] == '\r') {
                --write_;
            }
        }
        --read_;  // the final line break ends the line as well
    }

    // Appends text to the cell being written, without zero bytes. The source lies at or
    // after the writing position, so bytes are moved one by one from the front.
    void put(std::string_view text)
    {
        const std::size_t from = static_cast<std::size_t>(text.data() - buf().data());
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = buf()[from + i];
            if (c != '\0') {
                buf()[write_++] = c;
            }
        }
    }

    void endCell(bool hasText)
    {
        buf()[write_++] = '\0';
        ++cellsInRow_;
        if (hasText) {
            rowEnd_ = write_;
            rowColumns_ = cellsInRow_;
        }
    }

    // Keeps the row up to its last cell with text; a row without any takes no room.
    void endRow()
    {
        if (rowColumns_ == 0) {
            write_ = rowStart_;
        } else {
            write_ = rowEnd_;
            table_.rowStarts_.push_back(static_cast<std::uint32_t>(rowStart_));
            table_.columns_ = std::max(table_.columns_, rowColumns_);
        }
        rowStart_ = write_;
        rowEnd_ = write_;
        cellsInRow_ = 0;
        rowColumns_ = 0;
    }

    CsvTable table_;
    char sep_;
    std::size_t read_ = 0;
    std::size_t write_ = 0;
    std::size_t rowStart_ = 0;
    std::size_t rowEnd_ = 0;
    std::size_t cellsInRow_ = 0;
    std::size_t rowColumns_ = 0;
};

std::string CsvTable::cell(std::size_t row, std::size_t column) const
{
    if (row >= rowStarts_.size()) {
        return {};
    }
    const std::size_t end = row + 1 < rowStarts_.size() ? rowStarts_[row + 1] : bytes_.size();
    std::string_view cells(bytes_.data() + rowStarts_[row], end - rowStarts_[row]);
    for (std::size_t c = 0; c < column; ++c) {
        const std::size_t zero = cells.find('\0');
        if (zero == std::string_view::npos) {
            return {};
        }
        cells.remove_prefix(zero + 1);
    }
    const std::string_view text = cells.substr(0, cells.find('\0'));
    return eightBit_ ? common::cp1250::toUtf8(text) : std::string(text);
}

char detectSeparator(std::string_view text)
{
    char best = ';';
    std::size_t bestLines = 0;
    std::size_t bestFields = 0;
    for (const char candidate : {';', ',', '\t'}) {
        const std::vector<std::size_t> counts = separatorCounts(text, candidate);
        if (counts.empty() || counts.front() == 0) {
            continue;
        }
        std::size_t same = 0;
        for (const std::size_t n : counts) {
            same += n == counts.front() ? 1 : 0;
        }
        if (same > bestLines || (same == bestLines && counts.front() > bestFields)) {
            best = candidate;
            bestLines = same;
            bestFields = counts.front();
        }
    }
    return best;
}

CsvRead parseCsv(std::string bytes, CsvOptions options)
{
    CsvRead result;
    // Rows are found by 32-bit offsets (files above 64 MB are not read at all).
    if (bytes.size() >= 0xFFFFFFFFu / 2) {
        result.status = CsvRead::Status::Unreadable;
        return result;
    }
    std::string text;
    bool eightBit = false;
    switch (options.encoding) {
        case CsvEncoding::Auto: {
            ImportText decoded = decodeImportText(std::move(bytes));
            if (decoded.encoding == ImportText::Encoding::Unsupported) {
                result.status = CsvRead::Status::UnsupportedEncoding;
                return result;
            }
            eightBit = decoded.encoding == ImportText::Encoding::EightBit;
            result.encoding = decoded.fromUtf16 ? CsvEncoding::Utf16
                              : eightBit        ? CsvEncoding::Windows1250
                                                : CsvEncoding::Utf8;
            text = std::move(decoded.text);
            break;
        }
        case CsvEncoding::Utf16:
            text = decodeUtf16(bytes);
            result.encoding = CsvEncoding::Utf16;
            break;
        case CsvEncoding::Utf8:
            text = std::move(bytes);
            if (std::string_view(text).starts_with("\xEF\xBB\xBF")) {
                text.erase(0, 3);
            }
            result.encoding = CsvEncoding::Utf8;
            break;
        case CsvEncoding::Windows1250:
            text = std::move(bytes);
            eightBit = true;
            result.encoding = CsvEncoding::Windows1250;
            break;
    }
    if (!eightBit && !isValidUtf8(text)) {
        // Text named UTF-8 that is not: what cannot be read shows as '?', never as broken
        // bytes that the contacts would carry on.
        text = replaceInvalidUtf8(std::move(text));
    }
    // The 8-bit text is not UTF-8, but ";", "," and tab are the same bytes in it.
    result.separator = options.separator != 0 ? options.separator : detectSeparator(text);
    result.table = CsvParser(std::move(text), eightBit, result.separator).run();
    return result;
}

CsvFileBytes readCsvBytes(const std::filesystem::path& path)
{
    common::ReadResult file = common::readFile(path, kMaxCsvSize);
    CsvFileBytes out;
    out.ok = file.ok();
    if (out.ok) {
        out.bytes = std::move(file.data);
    }
    return out;
}

CsvRead readCsvFile(const std::filesystem::path& path, CsvOptions options)
{
    CsvFileBytes file = readCsvBytes(path);
    if (!file.ok) {
        CsvRead result;
        result.status = CsvRead::Status::Unreadable;
        return result;
    }
    return parseCsv(std::move(file.bytes), options);
}

}  // namespace data
