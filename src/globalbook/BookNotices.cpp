#include "globalbook/BookNotices.h"

#include <cstddef>
#include <iterator>

namespace globalbook {

namespace {

constexpr std::string_view kErrorCaption = "Błąd";

// Indexed by Notice.
constexpr NoticeInfo kNotices[] = {
    {"Wersja serwera książki globalnej nie odpowiada wersji tego oprogramowania. Użyj odpowiedniej wersji "
     "programu Rovizov.",
     "", NoticeIcon::Warning},
    {"Nie dodano wpisu do książki globalnej ponieważ taki wpis już istnieje.", kErrorCaption,
     NoticeIcon::Error},
    {"Nie zmieniono kontaktu. Wprowadzone dane już istnieją w książce globalnej.", kErrorCaption,
     NoticeIcon::Error},
    {"Nie znalezniono edytowanego kontaktu w książce globalnej.", kErrorCaption, NoticeIcon::Error},
    {"Nie udało się usunąć kontaktu z ksiażki globalnej.", kErrorCaption, NoticeIcon::Error},
    {"Nie znalezniono kontaktu w ksiażce globalnej.", kErrorCaption, NoticeIcon::Error},
    {"Nie udało się zmienić notatki globalnej.", kErrorCaption, NoticeIcon::Error},
};
static_assert(std::size(kNotices) == static_cast<std::size_t>(Notice::NoteFailed) + 1);

}  // namespace

const NoticeInfo& noticeInfo(Notice notice)
{
    return kNotices[static_cast<std::size_t>(notice)];
}

}  // namespace globalbook
