#pragma once
// "Debug": the raw exchange frames of a "/debug" run, as text and bytes, for whoever services
// the exchange.
#include <QWidget>
#include <string>
#include <vector>

class QPlainTextEdit;
class QStatusBar;

namespace ui {

class TFormDebug : public QWidget {
    Q_OBJECT
public:
    explicit TFormDebug(QWidget* parent = nullptr);

    // Appends the lines (UTF-8) and shows the window.
    void append(const std::vector<std::string>& lines);
    void clear();

    QPlainTextEdit* Memo;
    QStatusBar* StatusBar1;
};

}  // namespace ui
