#pragma once
// The entry of every widget test program: the offscreen platform, a private temporary home for
// settings, data and the runtime folder (the user's own are never touched), one QApplication
// for the whole run.
#include <QString>

namespace guitest {

// The temporary folder this test program uses as its home.
QString home();

}  // namespace guitest
