#include "ui/kit/DigitsFilter.h"

#include <QLineEdit>

namespace ui::kit {

QString digitsOnly(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            out.append(c);
        }
    }
    return out;
}

void installDigitsOnly(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit](const QString& text) {
        const QString filtered = digitsOnly(text);
        if (filtered == text) {
            return;
        }
        const int cursor = digitsOnly(text.left(edit->cursorPosition())).size();
        edit->setText(filtered);
        edit->setCursorPosition(cursor);
    });
}

}  // namespace ui::kit
