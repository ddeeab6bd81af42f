#include "data/Ksiazka_file.h"

#include <array>
#include <climits>
#include <utility>

#include "data/Tagged_records.h"

namespace data {

namespace {

enum Tag : std::uint32_t {
    kFirstName = 1,
    kLastName = 2,
    kCompany = 3,
    kEmail = 4,
    kNumber = 5,
    kDescription = 6,
    kNextId = 7,
    kLocalId = 8
};

// Reader limits in bytes, by tag (index 0 unused): a stored text may fill its whole
// field without a terminator.
constexpr std::array<std::uint32_t, 9> kTagLimit = {0, 21, 31, 61, 61, 32, 32, 4, 4};

// The contact being read and the number slot its last tag 5 filled.
class ContactInProgress {
public:
    bool open() const { return open_; }

    void start(const std::function<void(Kontakt&&)>& sink)
    {
        finish(sink);
        open_ = true;
    }

    // Hands the contact over when it holds anything.
    void finish(const std::function<void(Kontakt&&)>& sink)
    {
        if (!open_) {
            return;
        }
        while (!c_.numbers.empty() && c_.numbers.back().number.empty()) {
            c_.numbers.pop_back();
        }
        if (filled_ && c_.hasContent()) {
            c_.computeFlags();
            sink(std::move(c_));
        }
        if (filled_) {
            c_ = Kontakt{};  // a bare record start leaves nothing to clear
        }
        slot_ = -1;
        open_ = false;
        filled_ = false;
    }

    // An empty tag 5: the slot is taken, nothing is read.
    void skipNumber() { ++slot_; }

    // A known field of length 1 or more (fewer bytes when the file ends inside it).
    void take(std::uint32_t tag, std::string_view value, std::uint32_t valueU32)
    {
        filled_ = true;
        switch (tag) {
            case kFirstName:
                c_.firstName = textFromField(value, Kontakt::kFirstNameMax);
                break;
            case kLastName:
                c_.lastName = textFromField(value, Kontakt::kLastNameMax);
                break;
            case kCompany:
                c_.company = textFromField(value, Kontakt::kCompanyMax);
                break;
            case kEmail:
                c_.email = textFromField(value, Kontakt::kEmailMax);
                break;
            case kNumber:
                // Beyond 15 numbers the rest (and their descriptions) are dropped.
                ++slot_;
                if (slot_ < static_cast<int>(Kontakt::kMaxNumbers)) {
                    c_.setNumber(static_cast<std::size_t>(slot_), textFromField(value, Kontakt::kNumberMax),
                                 {});
                }
                break;
            case kDescription:
                // A description before the contact's first number has no slot: dropped.
                if (slot_ >= 0 && slot_ < static_cast<int>(Kontakt::kMaxNumbers)) {
                    const auto s = static_cast<std::size_t>(slot_);
                    c_.setNumber(s, c_.number(s), textFromField(value, Kontakt::kDescriptionMax));
                }
                break;
            case kLocalId:
                c_.localId = static_cast<std::int32_t>(valueU32);
                break;
            default:
                break;
        }
    }

private:
    Kontakt c_;
    int slot_ = -1;
    bool open_ = false;
    bool filled_ = false;
};

}  // namespace

BookFileWriter::BookFileWriter(std::int32_t nextId, std::size_t expectedContacts)
{
    out_.reserve(64 + expectedContacts * 96);
    out_.u32(kNextId, static_cast<std::uint32_t>(nextId));
}

void BookFileWriter::add(const Kontakt& c)
{
    if (c.isGlobal()) {
        return;
    }
    out_.recordStart();
    out_.u32(kLocalId, static_cast<std::uint32_t>(c.localId));
    putTextField(out_, kFirstName, c.firstName);
    putTextField(out_, kLastName, c.lastName);
    putTextField(out_, kCompany, c.company);
    putTextField(out_, kEmail, c.email);
    for (const Numer& n : c.numbers) {
        if (!n.number.empty()) {
            putTextField(out_, kNumber, n.number);
            putTextField(out_, kDescription, n.description);
        }
    }
}

BookFileResult readBookFile(std::string_view bytes, const std::function<void(Kontakt&&)>& sink)
{
    BookFileResult result;
    ContactInProgress contact;
    RecordReader in(bytes);
    for (RecordReader::Item item = in.next(); item != RecordReader::Item::End; item = in.next()) {
        if (item == RecordReader::Item::RecordStart) {
            contact.start(sink);
            continue;
        }
        const std::uint32_t tag = in.tag();
        if (tag == 0 || tag >= kTagLimit.size()) {
            // Unknown: skipped. The book's lengths are signed, and a negative one skips
            // nothing, so the fields after it are still read.
            if (in.length() > static_cast<std::uint32_t>(INT32_MAX)) {
                in.unreadValue();
            }
            continue;
        }
        if (in.length() > kTagLimit[tag] || (tag != kNextId && !contact.open())) {
            result.ok = false;
            break;
        }
        if (in.length() == 0) {
            if (tag == kNumber) {
                contact.skipNumber();
            }
        } else if (tag == kNextId) {
            result.hasNextId = true;
            result.nextId = static_cast<std::int32_t>(in.valueU32());
        } else {
            contact.take(tag, in.value(), in.valueU32());
        }
    }
    contact.finish(sink);
    return result;
}

}  // namespace data
