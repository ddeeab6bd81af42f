#include "data/Csv_reader.h"

#include <algorithm>
#include <utility>

#include "common/Cp1250.h"
#include "common/FileIo.h"
#include "data/Import_text.h"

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
std::size_t linesWithText(std::string_view text)
{
    std::size_t lines = 0;
    bool hasText = false;
    for (const char c : text) {
        if (c == '\n') {
            lines += hasText ? 1 : 0;
            hasText = false;
        } else if (!isTrimmed(c) && c != ';') {
            hasText = true;
        }
    }
    return lines + (hasText ? 1 : 0);
}

}  // namespace

// Splits the text into rows of cells inside its own buffer. Every field consumes its
// separator, and no cell's text is longer than the field it came from, so the cell written
// (its text and a zero byte) never overtakes the reading.
class CsvParser {
public:
    CsvParser(std::string text, bool eightBit)
    {
        table_.bytes_ = std::move(text);
        table_.eightBit_ = eightBit;
        // A missing final line break counts as present: every field then ends in ";" or LF.
        if (!buf().empty() && buf().back() != '\n') {
            buf().push_back('\n');
        }
        table_.rowStarts_.reserve(linesWithText(buf()));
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
        while (read_ < buf().size() && (buf()[read_] == ' ' || buf()[read_] == '\t')) {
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
        while (read_ < buf().size() && buf()[read_] != ';' && buf()[read_] != '\n') {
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

CsvRead parseCsv(std::string bytes)
{
    CsvRead result;
    // Rows are found by 32-bit offsets (files above 64 MB are not read at all).
    if (bytes.size() >= 0xFFFFFFFFu / 2) {
        result.status = CsvRead::Status::Unreadable;
        return result;
    }
    ImportText text = decodeImportText(std::move(bytes));
    if (text.encoding == ImportText::Encoding::Unsupported) {
        result.status = CsvRead::Status::UnsupportedEncoding;
        return result;
    }
    result.table = CsvParser(std::move(text.text), text.encoding == ImportText::Encoding::EightBit).run();
    return result;
}

CsvRead readCsvFile(const std::filesystem::path& path)
{
    common::ReadResult file = common::readFile(path, kMaxCsvSize);
    if (!file.ok()) {
        CsvRead result;
        result.status = CsvRead::Status::Unreadable;
        return result;
    }
    return parseCsv(std::move(file.data));
}

}  // namespace data
