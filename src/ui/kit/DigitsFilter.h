#pragma once
// Fields that take only a number: every character that is not a decimal digit is removed as
// soon as the text changes, whether it was typed or pasted.
#include <QString>

class QLineEdit;

namespace ui::kit {

QString digitsOnly(const QString& text);
// Applies digitsOnly() to `edit` on every change, keeping the cursor after the same digits.
void installDigitsOnly(QLineEdit* edit);

}  // namespace ui::kit
