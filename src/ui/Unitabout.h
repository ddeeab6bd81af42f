#pragma once
// "O programie": the program's name, its version, the exchange's firmware version (or that no
// exchange was found) and the maker's address.
#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPushButton;

namespace ui {

// The text under the name: our version, the exchange's ("%i.%i", empty when none is known),
// then the address block.
QString aboutText(const std::string& pbxVersion);

class TFormAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFormAbout(QWidget* parent = nullptr);
    // Fills the text for the exchange version now known and opens the box.
    void openWith(const std::string& pbxVersion);

    QLabel* Label;
    QPushButton* ButtonOk;

private:
    QLabel* Label1;
};

}  // namespace ui
