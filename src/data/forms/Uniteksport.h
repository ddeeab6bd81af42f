#pragma once
// "Eksport kontaktów": which contacts (local, from the global book, or all) and which format
// (vCard 3.0 or CSV); OK asks where to write and says how it went.
#include <QDialog>
#include <filesystem>
#include <functional>

#include "data/Eksport.h"

class QPushButton;
class QRadioButton;

namespace data::forms {

class TFormEksport : public QDialog {
    Q_OBJECT
public:
    // Where to write: a file dialog unless a test says otherwise. Empty: cancelled.
    using FileChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& filter,
                                              const QString& suggested)>;

    explicit TFormEksport(const KsiazkaTel& book, QWidget* parent = nullptr);

    void openWindow();
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    EksportZakres range() const;
    EksportFormat format() const;

    QRadioButton* RBLokalne;
    QRadioButton* RBGlobalne;
    QRadioButton* RBWszystkie;
    QRadioButton* RBVcard;
    QRadioButton* RBCsv;
    QPushButton* ButtonOk;
    QPushButton* ButtonAnuluj;

signals:
    void reported(const QString& text);

private:
    void ButtonOkClick();

    const KsiazkaTel& book_;
    FileChooser chooseFile_;
};

}  // namespace data::forms
