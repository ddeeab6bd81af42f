#include "app/StyledText.h"

#include <algorithm>

namespace app {

namespace {

constexpr char kMarker = '\f';

bool endsWord(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct Piece {
    std::string text;
    std::uint8_t style = style::Regular;
};

class Layouter {
public:
    Layouter(const TextMeasurer& m, const Rect& r, const TextOptions& o)
        : m_(m), rect_(r), options_(o), lineHeight_(m.lineHeight(o.pixelSize))
    {
    }

    TextBlock run(std::string_view t)
    {
        std::size_t i = 0;
        while (i < t.size()) {
            const char c = t[i];
            if (options_.markup && c == kMarker) {
                i = marker(t, i);
            } else if (c == '\r') {
                newLine();
                i += (i + 1 < t.size() && t[i + 1] == '\n') ? 2 : 1;
            } else if (c == '\n') {
                newLine();
                ++i;
            } else {
                i = word(t, i);
            }
        }
        return finish(!t.empty());
    }

private:
    // Reads the marker at t[i] (which is the form feed); returns the position after it.
    std::size_t marker(std::string_view t, std::size_t i)
    {
        if (i + 2 >= t.size()) {
            return t.size();  // a cut marker at the end draws nothing either
        }
        const bool on = t[i + 1] == '1';
        std::uint8_t flag = 0;
        switch (t[i + 2]) {
            case 'b':
                flag = style::Bold;
                break;
            case 'i':
                flag = style::Italic;
                break;
            case 'u':
                flag = style::Underline;
                break;
            default:
                break;
        }
        style_ = on ? static_cast<std::uint8_t>(style_ | flag) : static_cast<std::uint8_t>(style_ & ~flag);
        return i + 3;
    }

    std::size_t word(std::string_view t, std::size_t i)
    {
        std::vector<Piece> pieces;
        Piece cur{{}, style_};
        const bool leadingBlank = t[i] == ' ' || t[i] == '\t';
        if (leadingBlank) {
            cur.text += ' ';
            ++i;
        }
        while (i < t.size() && !endsWord(t[i])) {
            if (options_.markup && t[i] == kMarker) {
                if (!cur.text.empty()) {
                    pieces.push_back(cur);
                }
                i = marker(t, i);
                cur = Piece{{}, style_};
                continue;
            }
            cur.text += t[i];
            ++i;
        }
        if (!cur.text.empty()) {
            pieces.push_back(cur);
        }
        place(pieces, leadingBlank);
        return i;
    }

    int widthOf(const std::vector<Piece>& pieces) const
    {
        int w = 0;
        for (const Piece& p : pieces) {
            w += m_.width(p.text, options_.pixelSize, p.style);
        }
        return w;
    }

    void place(std::vector<Piece>& pieces, bool leadingBlank)
    {
        if (pieces.empty()) {
            return;
        }
        if (options_.wrap && x_ > 0 && x_ + widthOf(pieces) > rect_.width()) {
            newLine();
            if (leadingBlank) {
                pieces.front().text.erase(0, 1);
            }
        }
        for (const Piece& p : pieces) {
            if (p.text.empty()) {
                continue;
            }
            const int w = m_.width(p.text, options_.pixelSize, p.style);
            append(p, w);
            x_ += w;
        }
    }

    // Adds a piece to the last run when it continues it in the same style.
    void append(const Piece& p, int w)
    {
        if (!runs_.empty()) {
            TextRun& last = runs_.back();
            if (last.y == y_ && last.style == p.style && last.x + lastWidth_ == x_) {
                last.text += p.text;
                lastWidth_ += w;
                return;
            }
        }
        runs_.push_back({x_, y_, p.text, p.style, options_.pixelSize});
        lastWidth_ = w;
    }

    void newLine()
    {
        widest_ = std::max(widest_, x_);
        x_ = 0;
        y_ += lineHeight_;
        ++breaks_;
    }

    TextBlock finish(bool anyText)
    {
        TextBlock b;
        b.clip = rect_;
        b.widest = std::max(widest_, x_);
        b.height = anyText ? (breaks_ + 1) * lineHeight_ : 0;
        b.runs = std::move(runs_);
        for (TextRun& r : b.runs) {
            r.x += rect_.left;
            r.y += rect_.top;
        }
        return b;
    }

    const TextMeasurer& m_;
    Rect rect_;
    TextOptions options_;
    int lineHeight_;
    std::uint8_t style_ = style::Regular;
    int x_ = 0;
    int y_ = 0;
    int widest_ = 0;
    int breaks_ = 0;
    int lastWidth_ = 0;
    std::vector<TextRun> runs_;
};

}  // namespace

std::string TextBlock::plainText() const
{
    std::string out;
    int lastY = runs.empty() ? 0 : runs.front().y;
    for (const TextRun& r : runs) {
        if (r.y != lastY) {
            out += '\n';
            lastY = r.y;
        }
        out += r.text;
    }
    return out;
}

std::vector<std::string> TextBlock::runsWith(std::uint8_t flags) const
{
    std::vector<std::string> out;
    for (const TextRun& r : runs) {
        if ((r.style & flags) == flags) {
            out.push_back(r.text);
        }
    }
    return out;
}

TextBlock layoutText(const TextMeasurer& m, const Rect& rect, std::string_view text,
                     const TextOptions& options)
{
    std::string cleaned(text);
    std::replace(cleaned.begin(), cleaned.end(), '\t', ' ');
    return Layouter(m, rect, options).run(cleaned);
}

TextBlock layoutLine(const TextMeasurer& m, const Rect& rect, std::string_view text, int pixelSize,
                     Align align, std::uint8_t style)
{
    TextBlock b;
    b.clip = rect;
    if (text.empty()) {
        return b;
    }
    const int w = m.width(text, pixelSize, style);
    const int h = m.lineHeight(pixelSize);
    const int x = align == Align::Centre ? rect.left + (rect.width() - w) / 2 : rect.left;
    const int y = rect.top + (rect.height() - h) / 2;
    b.runs.push_back({x, y, std::string(text), style, pixelSize});
    b.widest = w;
    b.height = h;
    return b;
}

std::string plainForMarkup(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20) {
            c = ' ';
        }
    }
    return out;
}

}  // namespace app
