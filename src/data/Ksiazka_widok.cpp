#include "data/Ksiazka_widok.h"

#include <mutex>

#include "common/Utf8.h"
#include "data/Ksiazka_state.h"
#include "data/Ksiazka_tel.h"

namespace data {

KsiazkaWidok::KsiazkaWidok(const KsiazkaTel& book)
    : book_(book), rows_(std::make_unique<book_detail::ViewRows>())
{
    const std::lock_guard lock(book_.mutex_);
    generation_ = book_.s_->generation;
}

KsiazkaWidok::~KsiazkaWidok() = default;

void KsiazkaWidok::ensureCurrent() const
{
    if (generation_ != book_.s_->generation) {
        rows_->build(book_.s_->entries);
        generation_ = book_.s_->generation;
    }
}

void KsiazkaWidok::showAll()
{
    const std::lock_guard lock(book_.mutex_);
    rows_->showAll();
    rows_->build(book_.s_->entries);
    generation_ = book_.s_->generation;
}

void KsiazkaWidok::filter(std::string_view text)
{
    const std::lock_guard lock(book_.mutex_);
    rows_->setFilter(book_.s_->entries, std::string(common::utf8::truncate(text, KsiazkaTel::kFilterMax)),
                     generation_ == book_.s_->generation);
    generation_ = book_.s_->generation;
}

void KsiazkaWidok::restrictTo(bool internal)
{
    const std::lock_guard lock(book_.mutex_);
    rows_->showAll();
    (internal ? rows_->internalOnly : rows_->externalOnly) = true;
    rows_->build(book_.s_->entries);
    generation_ = book_.s_->generation;
}

void KsiazkaWidok::showInternalOnly()
{
    restrictTo(true);
}

void KsiazkaWidok::showExternalOnly()
{
    restrictTo(false);
}

bool KsiazkaWidok::isInternalOnly() const
{
    return rows_->internalOnly && !rows_->externalOnly;
}

bool KsiazkaWidok::isExternalOnly() const
{
    return rows_->externalOnly && !rows_->internalOnly;
}

std::string KsiazkaWidok::filterText() const
{
    return rows_->filterText;
}

int KsiazkaWidok::count() const
{
    const std::lock_guard lock(book_.mutex_);
    ensureCurrent();
    return rows_->size(book_.s_->entries);
}

std::optional<Kontakt> KsiazkaWidok::entry(int row) const
{
    const std::lock_guard lock(book_.mutex_);
    ensureCurrent();
    const book_detail::Entry* e = rows_->at(book_.s_->entries, row);
    return e != nullptr ? std::optional<Kontakt>(e->c) : std::nullopt;
}

int KsiazkaWidok::findLastNamePrefix(std::string_view text) const
{
    const std::lock_guard lock(book_.mutex_);
    ensureCurrent();
    return rows_->findPrefix(book_.s_->entries, text, &Kontakt::lastName);
}

int KsiazkaWidok::findFirstNamePrefix(std::string_view text) const
{
    const std::lock_guard lock(book_.mutex_);
    ensureCurrent();
    return rows_->findPrefix(book_.s_->entries, text, &Kontakt::firstName);
}

int KsiazkaWidok::rowOf(const Kontakt& contact) const
{
    const std::lock_guard lock(book_.mutex_);
    ensureCurrent();
    const book_detail::Entries& entries = book_.s_->entries;
    const auto same = [&](const Kontakt& c) {
        if (contact.localId != 0) {
            return c.localId == contact.localId;
        }
        // The server may send one id twice; the names tell the two apart as far as they can.
        return contact.globalId != 0 && c.globalId == contact.globalId && c.firstName == contact.firstName &&
               c.lastName == contact.lastName && c.company == contact.company;
    };
    const int n = rows_->size(entries);
    for (int row = 0; row < n; ++row) {
        if (same(rows_->at(entries, row)->c)) {
            return row;
        }
    }
    return -1;
}

std::uint64_t KsiazkaWidok::generation() const
{
    const std::lock_guard lock(book_.mutex_);
    return generation_;
}

}  // namespace data
