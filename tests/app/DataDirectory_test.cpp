// Caller identification on the program's data: the whole phone book counts, whatever the
// phone book window shows.
#include "app/DataDirectory.h"

#include <gtest/gtest.h>

#include "common/TestFolder.h"

namespace app {
namespace {

data::Kontakt contact(const char* first, const char* last, const char* number, const char* description)
{
    data::Kontakt c;
    c.firstName = first;
    c.lastName = last;
    c.setNumber(0, number, description);
    return c;
}

TEST(DataDirectoryTest, CallerIsIdentifiedWhateverTheBookWindowFilters)
{
    testing_support::TestFolder folder;
    data::KsiazkaTel book;
    book.addLocal(contact("Jan", "Kowalski", "601234567", "komórkowy"));
    book.addLocal(contact("Anna", "Nowak", "222333444", "praca"));
    book.filter("kow");  // the window shows only Kowalski
    data::HistoriaRozmow missed;
    data::HistoriaRozmow received;
    data::HistoriaRozmow dialled;
    DataDirectory directory(book, {missed, received, dialled}, folder.path(),
                            [] { return std::string("X"); });

    const std::optional<telephony::CallerId> anna = directory.lookup("222333444", true);
    ASSERT_TRUE(anna);
    EXPECT_EQ(anna->lastName, "Nowak");
    EXPECT_EQ(anna->label, "praca");
    EXPECT_EQ(book.viewCount(), 1);  // the window's view is left alone
    EXPECT_FALSE(directory.lookup("999", true));
}

}  // namespace
}  // namespace app
