#include "data/Ustawienia_numerow.h"

#include "common/CallTime.h"
#include "common/FileIo.h"
#include "common/TaggedFile.h"
#include "data/Numer_normalny.h"

namespace data {

namespace {

constexpr std::uint32_t kTagCountryCode = 1;
constexpr std::size_t kMaxFileSize = 64 * 1024;

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

UstawieniaNumerow::UstawieniaNumerow(std::filesystem::path appFolder)
    : file_(std::move(appFolder) / kFileName), homeCountryCode_(kDefaultCountryCode)
{
}

bool UstawieniaNumerow::load()
{
    const common::ReadResult file = common::readFile(file_, kMaxFileSize);
    if (file.status == common::ReadStatus::Missing) {
        return true;
    }
    if (file.ok() && loadBytes(file.data)) {
        return true;
    }
    damaged_.report(file_, common::localNow());
    return false;
}

bool UstawieniaNumerow::loadBytes(std::string_view bytes)
{
    common::TaggedReader in(bytes);
    for (;;) {
        switch (in.next()) {
            case common::TaggedReader::Item::End:
                return true;
            case common::TaggedReader::Item::Truncated:
                return false;
            default:
                break;
        }
        if (in.tag() == kTagCountryCode && !setHomeCountryCode(in.value())) {
            return false;
        }
    }
}

bool UstawieniaNumerow::save() const
{
    return common::writeFileAtomic(file_, toBytes());
}

std::string UstawieniaNumerow::toBytes() const
{
    common::TaggedWriter out;
    out.field(kTagCountryCode, homeCountryCode_);
    return out.take();
}

bool UstawieniaNumerow::acceptsCountryCode(std::string_view code)
{
    UstawieniaNumerow probe{std::filesystem::path{}};
    return probe.setHomeCountryCode(code);
}

bool UstawieniaNumerow::setHomeCountryCode(std::string_view code)
{
    code = trimmed(code);
    if (code.starts_with('+')) {
        code.remove_prefix(1);
    }
    if (!validCountryCode(code)) {
        return false;
    }
    homeCountryCode_ = std::string(code);
    return true;
}

}  // namespace data
