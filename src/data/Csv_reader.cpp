#include "data/Csv_reader.h"

#include "common/Cp1250.h"
#include "common/FileIo.h"
#include "data/Tagged_records.h"

namespace data {

namespace {

constexpr std::size_t kMaxCsvSize = 64u * 1024u * 1024u;

bool isTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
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

// Splits one CSV text into rows of cells (UTF-8 however the file was written).
class CsvParser {
public:
    // A spreadsheet on Linux writes UTF-8, often behind a byte-order mark; one on Windows
    // writes Windows-1250. Quotes and separators are the same bytes in both.
    explicit CsvParser(std::string_view text) : text_(text), utf8_(isValidUtf8(text))
    {
        if (utf8_ && text_.starts_with("\xEF\xBB\xBF")) {
            text_.remove_prefix(3);
        }
    }

    CsvTable run()
    {
        while (pos_ < text_.size()) {
            readField();
        }
        if (!newLine_) {
            // "a;" without a final line break: the line break counts as present, and the
            // empty field before it is a cell like any other.
            addCell({}, true);
        }
        return std::move(table_);
    }

private:
    // Reads one field and the separator after it.
    void readField()
    {
        std::string field;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
            ++pos_;
        }
        const bool quoted = pos_ < text_.size() && text_[pos_] == '"';
        if (quoted) {
            ++pos_;
            readQuoted(field);
        } else {
            pos_ = start;
        }
        const std::size_t plainStart = pos_;
        while (pos_ < text_.size() && text_[pos_] != ';' && text_[pos_] != '\n') {
            ++pos_;
        }
        const std::string_view rest = text_.substr(plainStart, pos_ - plainStart);
        // Text after a closing quote belongs to the value ("Big" Company), but blanks and
        // the CR of a CR LF line end after it do not: a number must not end in a CR.
        field += quoted ? trimEnd(rest) : trim(rest);
        const bool endOfLine = pos_ >= text_.size() || text_[pos_] == '\n';
        ++pos_;
        addCell(std::move(field), endOfLine);
    }

    // From after the opening quote to after the closing one; a doubled quote is one quote.
    // A quote left open runs to the end of the file, whose final line break is no part of
    // the value.
    void readQuoted(std::string& field)
    {
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c != '"') {
                field += c;
            } else if (pos_ < text_.size() && text_[pos_] == '"') {
                field += '"';
                ++pos_;
            } else {
                return;
            }
        }
        if (!field.empty() && field.back() == '\n') {
            field.pop_back();
            if (!field.empty() && field.back() == '\r') {
                field.pop_back();
            }
        }
    }

    void addCell(std::string raw, bool endOfLine)
    {
        if (newLine_) {
            table_.rows.emplace_back();
            newLine_ = false;
        }
        auto& row = table_.rows.back();
        row.push_back(utf8_ ? std::move(raw) : common::cp1250::toUtf8(raw));
        if (row.size() > table_.columnCount) {
            table_.columnCount = row.size();
        }
        newLine_ = endOfLine;
    }

    std::string_view text_;
    bool utf8_;
    std::size_t pos_ = 0;
    bool newLine_ = true;
    CsvTable table_;
};

}  // namespace

std::string_view CsvTable::cell(std::size_t row, std::size_t column) const
{
    if (row >= rows.size() || column >= rows[row].size()) {
        return {};
    }
    return rows[row][column];
}

CsvTable parseCsv(std::string_view bytes)
{
    return CsvParser(bytes).run();
}

std::optional<CsvTable> readCsvFile(const std::filesystem::path& path)
{
    const common::ReadResult file = common::readFile(path, kMaxCsvSize);
    if (!file.ok()) {
        return std::nullopt;
    }
    return parseCsv(file.data);
}

}  // namespace data
