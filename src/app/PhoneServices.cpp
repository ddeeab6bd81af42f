#include "app/PhoneServices.h"

namespace app {

void PhoneServices::startGlobalBook()
{
    if (book_.start) {
        book_.start();
    }
}

void PhoneServices::stopGlobalBook()
{
    if (book_.stop) {
        book_.stop();
    }
}

}  // namespace app
