#pragma once
// "Wybór obsługiwanej centrali": the exchanges answering on the network, and the name of the
// one this telephone serves. The window is made once and reused; its list follows the
// discovery also while it is hidden.
#include <QDialog>
#include <QString>

#include "pbx/Lista_urzadzen.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QFrame;

namespace ui::kit {
class TFormMessageBox;
}

namespace pbx::forms {

class DeviceListModel;

// Characters an exchange name may hold.
inline constexpr char kAllowedNameChars[] = "1234567890-ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr int kNameChars = 16;

// The name as OK takes it: ASCII letters in upper case; other characters stay as typed.
QString upperAsciiName(const QString& text);
bool nameAllowed(const QString& upperName);

class TFormNazwaCentrali : public QDialog {
    Q_OBJECT
public:
    explicit TFormNazwaCentrali(const Lista_urzadzen& list, QWidget* parent = nullptr);
    ~TFormNazwaCentrali() override;

    // Opens the window window-modal with `currentName` (the configured name) in the edit
    // field, selected; `finished` tells the outcome and name() the accepted name.
    void openFor(const QString& currentName);
    QString name() const;

    // The device list changed: rows follow it; an entry named exactly as the edit becomes
    // the selected row.
    void refresh();

    // Controls, for the main window's tests.
    QTableView* DrawGrid;
    QPushButton* ButtonCopy;
    QLineEdit* EditNazwaCentrali;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    ui::kit::TFormMessageBox* errorBox() const { return errorBox_; }

private:
    void ButtonCopyClick();
    void ButtonOkClick();
    int selectedEntry() const;

    const Lista_urzadzen& list_;
    DeviceListModel* model_;
    QLabel* Label1;
    QLabel* Label2;
    QFrame* Bevel1;
    ui::kit::TFormMessageBox* errorBox_;
};

}  // namespace pbx::forms
