#pragma once
// What the phone book's windows share at the Qt edge: UTF-8 to QString and back, a rule's
// message shown in the program's message box, and the "Zawsze na wierzchu" setting.
#include <QString>
#include <Qt>
#include <functional>
#include <string>
#include <string_view>

#include "data/Komunikat.h"

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui::kit {
class TFormMessageBox;
}

namespace data::forms {

inline QString qs(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ss(const QString& text)
{
    return text.toStdString();
}

// The message box flags of a message's icon.
unsigned iconFlags(KomunikatIcon icon);

// Opens the message window-modal over `parent` (deleted when closed); `buttons` as the
// message box flags choose them (OK alone unless told). The answer comes through its
// `answered` signal.
ui::kit::TFormMessageBox* showKomunikat(QWidget* parent, const Komunikat& message, unsigned buttons = 0);

// Puts a window into the topmost band, or out of it, before it is shown.
void keepOnTop(QWidget* window, bool onTop);

// Enter or Return in `edit` runs `action` and goes no further: in a dialog it would press the
// default button as well.
void onEnter(QLineEdit* edit, std::function<void()> action);

// The row of OK and Anuluj at a window's bottom right; OK is the default button.
QHBoxLayout* okCancelRow(QPushButton* ok, QPushButton* cancel);

// Where the windows read "Zawsze na wierzchu" when they open (the program's configuration);
// off until set.
void setStayOnTop(std::function<bool()> setting);
// Opens a dialog without waiting, modal as told, in or out of the topmost band as the
// setting says.
void openDialog(QDialog* dialog, Qt::WindowModality modality);

}  // namespace data::forms
