#include "data/TypeAhead.h"

#include "common/Utf8.h"
#include "data/Ksiazka_widok.h"

namespace data {

void TypeAhead::reset()
{
    text_.clear();
    lastRow_ = -1;
}

int TypeAhead::key(char32_t ch, int selectedRow, const KsiazkaWidok& view, int sortMode)
{
    const platform::Tick now = clock_.now();
    if (selectedRow != lastRow_ || platform::elapsed(now, lastKey_, kTimeoutMs)) {
        text_.clear();
    }
    lastKey_ = now;
    if (ch == kBackspace) {
        // Back by one whole character.
        std::size_t cut = text_.size();
        while (cut > 0 && (static_cast<unsigned char>(text_[cut - 1]) & 0xC0) == 0x80) {
            --cut;
        }
        text_.resize(cut > 0 ? cut - 1 : 0);
    } else if (ch >= 0x20 && common::utf8::charCount(text_) < kMaxChars) {
        common::utf8::append(text_, ch);
    }
    const int row = sortMode == 2 ? view.findFirstNamePrefix(text_) : view.findLastNamePrefix(text_);
    lastRow_ = row >= 0 ? row : selectedRow;
    return row;
}

}  // namespace data
